#pragma once

#include "engine/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}

// A clock label that counts up (type 0), down from 60 (type 1) or down from 3 in whole
// seconds (type 2), on a transparent sprite of a given size.
class TimerView : public engine::Sprite {
public:
    using TimeIsUp = std::function<void(TimerView*)>;

    static TimerView* createWithSize(const engine::Size& size);

    void run();
    void stop();
    // Stops and sets the type's starting time.
    void reset();
    void updateTime(float dt);
    // Scales to 1 or to 0, elastically when animated, then runs `done`.
    void show(bool animated, const std::function<void()>& done);
    void hide(bool animated, const std::function<void()>& done);

    // "MM:SS:HH", hundredths from the fraction of a second; whole hours are not shown.
    static std::string timeToTimer(float seconds);

    virtual bool getRunning() { return running_; }
    virtual void setRunning(bool running) { running_ = running; }
    virtual float getTime() { return time_; }
    virtual void setTime(float time);
    virtual int getTimerType() { return timerType_; }
    virtual void setTimerType(int type) { timerType_ = type; }
    virtual float getTimeUpdate() { return timeUpdate_; }
    virtual void setTimeUpdate(float interval) { timeUpdate_ = interval; }
    virtual engine::Label* getTimeLabel();
    virtual TimeIsUp getTimeIsUp() { return timeIsUp_; }
    virtual void setTimeIsUp(TimeIsUp callback) { timeIsUp_ = std::move(callback); }

private:
    TimerView() = default;

    void showTime();
    void scaleTo(float scale, bool animated, const std::function<void()>& done);

    bool running_ = false;
    float time_ = 0;
    int timerType_ = 0;
    float timeUpdate_ = 0;
    engine::Label* timeLabel_ = nullptr;
    TimeIsUp timeIsUp_;
};
