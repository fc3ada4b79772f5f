#pragma once

#include "Board/LumLayer.h"
#include "Core/Level.h"

#include <memory>
#include <string>

class BoardLayer;
class LCompleteLayer;
class LumButton;

namespace engine {
class Scene;
}

// A bare play screen for one level given as level text, with a back and a replay button;
// the developer tools open it. Solving it counts as completing the classic level at
// "presentLevelIndex".
class FastPlayLevel : public LumLayer {
public:
    static constexpr int CODE_START_LEVEL = 2;
    static constexpr int CODE_SHOW_LEVEL = 3;
    static constexpr int CODE_SOLVED = 6;
    static constexpr int OVERLAY_TAG = 8;
    // While a child with this tag exists, touches wait.
    static constexpr int BUSY_CHILD_TAG = 15;

    static engine::Scene* createScene();
    static engine::Scene* createSceneWithLevelDataString(const std::string& text);
    static FastPlayLevel* create();
    bool init() override;

    BoardLayer* getBoard();
    void loadLevelWithDataString(const std::string& text);
    void backButtonPressed();
    void restartButtonPressed();
    void didReceiveCallback(engine::Ref* sender, int code);

    const std::string& getLevelDataString() const { return levelText_; }
    LCompleteLayer* getCompleteLayer() const;
    LumButton* getBackButton() const { return backButton_; }
    LumButton* getReplayButton() const { return replayButton_; }

protected:
    FastPlayLevel() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void addButtons();
    void applyShuffledColors();
    void showSolved();
    bool touchOnBoard(engine::Vec2 location);

    BoardLayer* board_ = nullptr;
    std::unique_ptr<Level> level_;
    std::string levelText_;
    LumButton* backButton_ = nullptr;
    LumButton* replayButton_ = nullptr;
};
