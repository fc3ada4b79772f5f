#pragma once

#include "engine/Vec2.h"

#include <functional>

namespace engine {
class Event;
class Node;
class Touch;
class TouchListener;
} // namespace engine

// A touch recogniser bound to one node: it claims touches (swallowing them, asked in
// drawing order), reports begin, move and end, recognises one swipe per touch and reports
// a tap at the end of a touch that made no swipe. The node (or an object that lives as long)
// owns it; while a callback runs the node is kept alive until the end of the frame, so a
// callback may remove it.
class SPGesture {
public:
    // Engine coordinates: y grows upward.
    enum direction : int {
        DIRECTION_RIGHT = 1,
        DIRECTION_LEFT = 2,
        DIRECTION_UP = 3,
        DIRECTION_DOWN = 4,
    };

    using SwipeCallback = std::function<void(direction)>;
    using TapCallback = std::function<void(engine::Vec2)>;
    using BeginCallback = std::function<bool(engine::Touch*, engine::Event*)>;
    using TouchCallback = std::function<void(engine::Touch*, engine::Event*)>;

    explicit SPGesture(engine::Node* node);
    ~SPGesture();
    SPGesture(const SPGesture&) = delete;
    SPGesture& operator=(const SPGesture&) = delete;

    void setBeginCallback(BeginCallback callback) { began_ = std::move(callback); }
    void setMovedCallback(TouchCallback callback) { moved_ = std::move(callback); }
    void setEndCallback(TouchCallback callback) { ended_ = std::move(callback); }
    void setTouchDownCallback(TapCallback callback) { tapped_ = std::move(callback); }
    void setSwipeCallBack(SwipeCallback callback) { swiped_ = std::move(callback); }
    void setMaxSwipeDistance(float distance) { maxSwipeDistance_ = distance; }
    float getMaxSwipeDistance() const { return maxSwipeDistance_; }
    float getDidMoveFromBeginDistance() const { return moveDistance_; }

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void reportSwipe(engine::Vec2 start, engine::Vec2 current);
    void keepNodeThisFrame();

    bool swipeArmed_ = false;
    SwipeCallback swiped_;
    TapCallback tapped_;
    TouchCallback moved_;
    BeginCallback began_;
    TouchCallback ended_;
    float maxSwipeDistance_ = 0;
    float moveDistance_ = 0;
    engine::Node* node_;
    engine::TouchListener* listener_ = nullptr;
};
