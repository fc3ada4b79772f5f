/*
 * Keeps a time in seconds and rewrites the label whenever it changes. run schedules updateTime at
 * an interval chosen by the type, and each tick moves time_ up or down. A new type takes full
 * effect through reset, which loads its starting time, followed by run, which picks its interval;
 * setTimerType alone does neither. Showing and hiding only scale the sprite and do not touch the
 * ticking.
 */
#include "Challenge/TimerView.h"

#include "Core/GameConstants.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"

#include <cmath>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* TIMER_KEY = "timer_tick";
constexpr const char* CLOCK_FONT = lumora::DISPLAY_FONT;
constexpr float CLOCK_FONT_SIZE = 40;
constexpr float CLOCK_SCALE = 2;
constexpr uint8_t CLOCK_OPACITY = 170;
constexpr float SHOW_SECONDS = 0.7f;
constexpr float SHOW_PERIOD = 1.4f;
constexpr float SMOOTH_TICK = 1.0f / 60;
constexpr int COUNT_UP = 0;
constexpr int WHOLE_SECONDS = 2;

float startingTime(int type) {
    switch (type) {
    case 1:
        return 60;
    case WHOLE_SECONDS:
        return 3;
    default:
        return 0;
    }
}

} // namespace

TimerView* TimerView::createWithSize(const Size& size) {
    auto* view = new TimerView();
    if (!view->init()) {
        // Deleted directly, since the view has not been handed to autorelease yet.
        delete view;
        return nullptr;
    }
    view->setTextureRect(Rect(0, 0, size.width, size.height));
    view->setOpacity(0);
    view->autorelease();
    // Made after the size is set, because the label is centred on it once, when it is created.
    view->getTimeLabel();
    return view;
}

Label* TimerView::getTimeLabel() {
    if (timeLabel_ == nullptr) {
        timeLabel_ =
            Label::create("00:00:00", CLOCK_FONT,
                          SpaceDirector::getInstance()->getScaledFontSize(CLOCK_FONT_SIZE));
        timeLabel_->setScale(CLOCK_SCALE);
        timeLabel_->setAnchorPoint(Vec2(0, 0));
        timeLabel_->setOpacity(CLOCK_OPACITY);
        timeLabel_->setColor(Color3B::WHITE);
        const Size size = getContentSize();
        const Size text = timeLabel_->getContentSize();
        // The anchor is the lower left corner, so the scaled text is centred by hand: in a width
        // of 400, a text 100 wide at scale 2 starts at 200 - 100 = 100. The left edge then stays
        // put as the digits change.
        timeLabel_->setPosition(Vec2(size.width / 2 - text.width * CLOCK_SCALE / 2,
                                     size.height / 2 - text.height * CLOCK_SCALE / 2));
        addChild(timeLabel_);
    }
    return timeLabel_;
}

// Negative times read as zero, and so does NaN, for which the comparison is false.
std::string TimerView::timeToTimer(float seconds) {
    // Whole hundredths first, so the three fields always agree; the small allowance keeps a
    // float such as 59.87 (really 59.8699989) from reading 86 hundredths.
    const double clamped = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    const long hundredthsTotal = static_cast<long>(std::floor(clamped * 100 + 1e-3));
    const long wholeSeconds = hundredthsTotal / 100;
    char text[32];
    // For 75.5 s there are 7550 hundredths and 75 whole seconds, which gives "01:15:50". At 3600 s
    // the minutes wrap to 00.
    std::snprintf(text, sizeof text, "%02li:%02li:%02li", (wholeSeconds / 60) % 60,
                  wholeSeconds % 60, hundredthsTotal % 100);
    return text;
}

void TimerView::setTime(float time) {
    time_ = time;
    showTime();
}

void TimerView::showTime() {
    getTimeLabel()->setString(timeToTimer(time_));
}

void TimerView::run() {
    running_ = true;
    timeUpdate_ = timerType_ == WHOLE_SECONDS ? 1.0f : SMOOTH_TICK;
    // Removes an earlier tick first, so that calling run twice does not leave two, and a changed
    // interval is taken up.
    unschedule(TIMER_KEY);
    schedule([this](float dt) { updateTime(dt); }, timeUpdate_, TIMER_KEY);
}

void TimerView::stop() {
    running_ = false;
    unschedule(TIMER_KEY);
}

void TimerView::reset() {
    stop();
    setTime(startingTime(timerType_));
}

void TimerView::updateTime(float dt) {
    if (timerType_ == COUNT_UP) {
        time_ += dt;
    } else {
        // Whole-second clocks subtract exactly 1 whatever the real interval was, so a late tick of
        // 1.02 s still goes from 3 to 2.
        time_ -= timerType_ == WHOLE_SECONDS ? 1.0f : dt;
        if (time_ <= 0) {
            // Clamped before the callback, which therefore sees 0. The label is redrawn after it,
            // so a time set in the callback is the one shown.
            time_ = 0;
            if (timeIsUp_) {
                timeIsUp_(this);
            }
        }
    }
    showTime();
}

void TimerView::show(bool animated, const std::function<void()>& done) {
    scaleTo(1, animated, done);
}

void TimerView::hide(bool animated, const std::function<void()>& done) {
    scaleTo(0, animated, done);
}

void TimerView::scaleTo(float scale, bool animated, const std::function<void()>& done) {
    auto finish = [done] {
        if (done) {
            done();
        }
    };
    // Here `done` runs before the call returns; when animated it runs 0.7 s later.
    if (!animated) {
        setScale(scale);
        finish();
        return;
    }
    ActionInterval* move = ScaleTo::create(SHOW_SECONDS, scale);
    // The casts give both branches of the conditional one common type.
    ActionInterval* eased =
        scale > 0 ? static_cast<ActionInterval*>(EaseElasticOut::create(move, SHOW_PERIOD))
                  : static_cast<ActionInterval*>(EaseElasticIn::create(move, SHOW_PERIOD));
    runAction(Sequence::create({eased, CallFunction::create(finish)}));
}
