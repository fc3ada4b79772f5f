#pragma once

#include "BoardLayer.h"
#include "Level.h"

#include "engine/Layer.h"

#include <memory>

namespace engine {
class Scene;
class Touch;
} // namespace engine

// The first screen until the loading screen exists: the classic level at
// "presentLevelIndex" on a board whose tiles turn when tapped. A solved board takes the
// completed style and its solved position, and says so in the log.
class ClassicBoardLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static ClassicBoardLayer* create();
    bool init() override;

    BoardLayer* getBoard() const { return board_; }
    bool isSolved() const { return solved_; }

private:
    ClassicBoardLayer() = default;

    bool onTouchBegan(engine::Touch* touch);
    void didReceiveCallback(int code);

    BoardLayer* board_ = nullptr;
    std::unique_ptr<Level> level_;
    bool solved_ = false;
};
