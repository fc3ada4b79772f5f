#pragma once

#include "engine/Layer.h"

#include <functional>

class TimerView;

namespace engine {
class Label;
}

// The overlay of a time-challenge run: the clock at the top, the level counter (such as
// 1/5) near the bottom and the big 3-2-1 before each level.
class TimeChallengeView : public engine::Layer {
public:
    static constexpr int Z_ORDER = 1011;

    static TimeChallengeView* create();
    bool init() override;

    // Slides the counter out, and for n >= 0 in again reading "n/total"; n = -1 only out.
    void prepareRoundumber(int n, int total);
    // Shows the clock and counts 3, 2, 1; `done` runs 3 s after the call.
    void getReady(bool animated, const std::function<void()>& done);
    // Clears the countdown, hides and resets the clock; `done` runs 0.3 s later.
    void reset(bool animated, const std::function<void()>& done);

    virtual TimerView* getTimer() { return timer_; }
    virtual void setTimer(TimerView* timer) { timer_ = timer; }
    engine::Label* getCountdownLabel() { return countdown_; }
    engine::Label* getCounterLabel() { return counter_; }

private:
    TimeChallengeView() = default;

    TimerView* timer_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::Label* counter_ = nullptr;
};
