#pragma once

#include "engine/Layer.h"

#include <functional>
#include <vector>

namespace engine {
class Sprite;
}

// A three-dot waiting indicator that screens lay over themselves while they wait for the
// server. The dots pulse in turn; every completed round is reported to the caller.
class LoadingLayer : public engine::Layer {
public:
    static constexpr int FIRST_DOT_TAG = 10;
    static constexpr int DOT_COUNT = 3;
    static constexpr int CYCLES = 100;

    static LoadingLayer* create();
    ~LoadingLayer() override;

    // Shows the dots and starts pulsing; `cycleEnded` gets the number of rounds so far.
    void runAnimation(const std::function<void(int)>& cycleEnded);
    // Animated: the dots fade out and then `done` is called. Otherwise they go at once
    // and `done` is not called.
    void stopAnimation(bool animated, const std::function<void()>& done);
    int getCycleCount() const { return cycleCount_; }
    const std::vector<engine::Sprite*>& getDots() const { return dots_; }

    // A dark full-size backdrop, made on first use.
    engine::Sprite* getBackground();
    void setBackground(engine::Sprite* background);

protected:
    LoadingLayer() = default;

private:
    engine::Sprite* makeDot(int index, float diameter);
    void pulse(engine::Sprite* dot, int index, const std::function<void(int)>& cycleEnded);
    void clearDots();

    int cycleCount_ = 0;
    std::vector<engine::Sprite*> dots_;
    engine::Sprite* background_ = nullptr;
};
