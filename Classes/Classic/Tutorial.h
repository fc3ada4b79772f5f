#pragma once

#include "Board/LumLayer.h"
#include "Core/Level.h"

#include <memory>

class BoardLayer;
class LCompleteLayer;

namespace engine {
class Label;
class Scene;
class Sprite;
} // namespace engine

// The first screen of a fresh installation: one designed puzzle with a marker on the tile
// to turn. Once solved, the completion overlay shows without buttons and the next tap opens
// the classic game over a main menu that plays its intro when the player comes back.
class Tutorial : public LumLayer {
public:
    static constexpr int CODE_SHOW_LEVEL = 3;
    static constexpr int CODE_SOLVED = 6;
    static constexpr int OVERLAY_TAG = 8;
    // While a child with this tag exists, touches wait.
    static constexpr int BUSY_CHILD_TAG = 15;
    static constexpr int MARKED_COLUMN = 1;
    static constexpr int MARKED_ROW = 0;

    static engine::Scene* createScene();
    static Tutorial* create();
    bool init() override;

    BoardLayer* getBoard();
    void didReceiveCallback(engine::Ref* sender, int code);

    engine::Sprite* getMarker() const { return marker_; }
    engine::Label* getMarkerLabel() const { return markerLabel_; }
    LCompleteLayer* getCompleteLayer() const;
    int getTapCount() const { return tapCount_; }

protected:
    Tutorial() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void addMarker();
    void applyLevelColors();
    void showSolved();
    void addContinueLabel();
    void openClassicGame();
    bool touchOnBoard(engine::Vec2 location);

    BoardLayer* board_ = nullptr;
    std::unique_ptr<Level> level_;
    engine::Sprite* marker_ = nullptr;
    engine::Label* markerLabel_ = nullptr;
    int tapCount_ = 0;
    bool leaving_ = false;
};
