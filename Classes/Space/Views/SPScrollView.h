#pragma once

#include "engine/Size.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

class SPScrollViewContainerDelegate;
class SPScrollViewEventsDelegate;

namespace engine {
class Event;
class Touch;
class TouchListener;
} // namespace engine

namespace SPSCROLLVIEW {
enum DIRECTION : int { DIRECTION_VERTICAL = 0, DIRECTION_HORIZONTAL = 1 };
}

// A clipped rectangle that shows a larger container and lets the player drag it along one
// axis, with inertia after a flick, rubber-band resistance past either end and an eased
// return. Touches and inertia move an invisible tracking point (where the container would
// be without resistance); the container follows it. The container's top-left corner sits
// on the view's top-left corner when scrolled to the top (vertical) or the left end.
class SPScrollView : public engine::Sprite {
public:
    static SPScrollView* createWithSize(const engine::Size& size);
    ~SPScrollView() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    engine::Vec2 getPrevContainerPoint() const { return prevContainerPoint_; }
    engine::Vec2 getScrollSpeed() const { return scrollSpeed_; }
    SPSCROLLVIEW::DIRECTION getDirection() const { return direction_; }
    void setDirection(SPSCROLLVIEW::DIRECTION direction) { direction_ = direction; }
    engine::Sprite* getContainer();
    bool getDisableContentUpdate() const { return disableContentUpdate_; }
    void setDisableContentUpdate(bool disable);
    bool getIsTouching() const { return isTouching_; }
    bool getTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    float getTimePrevious() const { return timePrevious_; }
    float getTimeCurrent() const { return timeCurrent_; }
    engine::Size getScreenSize() const { return screenSize_; }
    engine::Vec2 getInertionPoint() const { return inertia_; }
    void setInertionPoint(engine::Vec2 inertia);
    engine::Vec2 getDraggBeginContainerPoint() const { return dragBeginContainerPoint_; }
    float getPreviousPointDelta() const { return previousPointDelta_; }
    bool getTapDetected() const { return tapDetected_; }
    void setTapDetected(bool detected) { tapDetected_ = detected; }
    SPScrollViewEventsDelegate* getScrollViewEventsDelegate() const { return eventsDelegate_; }
    void setScrollViewEventsDelegate(SPScrollViewEventsDelegate* delegate) {
        eventsDelegate_ = delegate;
    }
    SPScrollViewContainerDelegate* getScollViewContainerDelegate() const {
        return containerDelegate_;
    }
    void setScollViewContainerDelegate(SPScrollViewContainerDelegate* delegate) {
        containerDelegate_ = delegate;
    }

    // Sizes below the view's are raised to it, so a short content cannot scroll.
    void setContainerSize(engine::Size size);
    // Places the container from this point with resistance past the ends.
    void setContainerPosition(engine::Vec2 point);
    void scrollToTop();
    void scrollToHeight(float y);
    // Where the container would be without resistance.
    engine::Vec2 getTrackingPoint() const;
    void moveTrackingPointBy(engine::Vec2 delta);

    float getMaxLeft() const { return 0; }
    float getMaxRight() const;
    float getMaxTop() const;
    float getMaxBottom() const;
    bool isDraggingTop() const;
    bool isDraggingBottom() const;
    bool isDraggingLeft() const;
    bool isDraggingRight() const;
    bool startedDraggingFromMaxTop() const;
    bool startedDraggingFromMaxBottom() const;
    bool startedDraggingFromMaxLeft() const;
    bool startedDraggingFromMaxRight() const;
    bool isDirectionVertical() const { return direction_ == SPSCROLLVIEW::DIRECTION_VERTICAL; }
    bool isDirectionHorizontal() const { return direction_ == SPSCROLLVIEW::DIRECTION_HORIZONTAL; }

    // Whether a node of the container (a cell), taken as its bounding-box size around its
    // position, reaches into the view.
    bool reachesIntoView(const engine::Node* node) const;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    static float Clamp01(float x);
    static float Lerp(float a, float b, float t);
    static float EaseIn(float a, float b, float t, float power);
    static float EaseOut(float a, float b, float t, float power);

    void onEnter() override;
    void update(float dt) override;
    using engine::Sprite::visit;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               engine::InheritedTint inherited) override;

protected:
    SPScrollView() = default;
    bool initWithSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewRect_.size; }

private:
    bool isPastAnEndOfTheAxis() const;
    float& inertiaOnTheAxis();
    void returnToTheEnd(float dt);
    void decayInertia();
    bool hasInvisibleAncestor() const;
    void keepThisFrame();

    engine::TouchListener* listener_ = nullptr;
    engine::Rect viewRect_;
    bool clipping_ = true;
    engine::Vec2 prevContainerPoint_;
    engine::Vec2 scrollSpeed_;
    SPSCROLLVIEW::DIRECTION direction_ = SPSCROLLVIEW::DIRECTION_VERTICAL;
    engine::Sprite* container_ = nullptr;
    engine::Sprite* trackingPoint_ = nullptr;
    bool disableContentUpdate_ = false;
    bool isTouching_ = false;
    bool touchEnabled_ = true;
    float timePrevious_ = 0;
    float timeCurrent_ = 0;
    engine::Size screenSize_;
    engine::Vec2 inertia_;
    engine::Vec2 dragBeginContainerPoint_;
    float previousPointDelta_ = 0;
    bool tapDetected_ = false;
    SPScrollViewEventsDelegate* eventsDelegate_ = nullptr;
    SPScrollViewContainerDelegate* containerDelegate_ = nullptr;
};
