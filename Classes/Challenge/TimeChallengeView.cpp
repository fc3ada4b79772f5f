/*
 * Lays out the clock, the countdown and the level counter, and drives them with actions. The
 * countdown's steps run on its own label, the counter's slide on another and reset's callback on
 * the layer, so stopping one leaves the others alone. getReady shows the clock but does not run
 * it; that is left to the caller, for instance in `done`.
 */
#include "Challenge/TimeChallengeView.h"

#include "Challenge/TimerView.h"
#include "Core/GameConstants.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr int COUNTDOWN_TAG = 1;
constexpr int RESET_TAG = 2;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float SLIDE_PERIOD = 1.4f;
constexpr float COUNTER_HEIGHT = 0.15f;

Label* labelOf(float size) {
    return Label::create("", lumora::DISPLAY_FONT,
                         SpaceDirector::getInstance()->getScaledFontSize(size));
}

void runLater(Node* node, float delay, const std::function<void()>& what, int tag) {
    Action* action = Sequence::create({Delay::create(delay), CallFunction::create(what)});
    action->setTag(tag);
    node->runAction(action);
}

} // namespace

TimeChallengeView* TimeChallengeView::create() {
    auto* view = new TimeChallengeView();
    return autoreleasedOrNull(view, view->init());
}

bool TimeChallengeView::init() {
    if (!Layer::init()) {
        return false;
    }
    const Size size = getContentSize();
    timer_ = TimerView::createWithSize(Size(size.width, size.height / 4));
    timer_->setPosition(Vec2(size.width / 2, size.height * 0.9f));
    // Invisible at scale 0 until getReady calls show, which scales it to 1.
    timer_->setScale(0);
    addChild(timer_, 9999);

    countdown_ = labelOf(120);
    countdown_->setScale(2);
    countdown_->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(countdown_);

    counter_ = labelOf(50);
    counter_->setPosition(Vec2(size.width * 1.5f, size.height * COUNTER_HEIGHT));
    addChild(counter_);
    return true;
}

void TimeChallengeView::prepareRoundumber(int n, int total) {
    // Ends a slide still under way, so that two moves do not pull at the same label.
    counter_->stopAllActions();
    const Size size = getContentSize();
    const float y = size.height * COUNTER_HEIGHT;
    FiniteTimeAction* out = EaseElasticIn::create(
        MoveTo::create(SLIDE_SECONDS, Vec2(-0.1f * size.width, y)), SLIDE_PERIOD);
    if (n == -1) {
        counter_->runAction(out);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", n, total);
    // The callback runs after this function has returned, so it captures a string instead of the
    // local array.
    const std::string counterText = text;
    counter_->runAction(Sequence::create(
        {out, CallFunction::create([this, counterText, size, y] {
             counter_->setString(counterText);
             // The text comes first because the position depends on its new width: on a screen
             // 1000 wide, a text 80 wide is centred at 1040, just past the right edge.
             counter_->setPosition(Vec2(size.width + counter_->getContentSize().width / 2, y));
         }),
         EaseElasticOut::create(MoveTo::create(SLIDE_SECONDS, Vec2(size.width / 2, y)),
                                SLIDE_PERIOD)}));
}

void TimeChallengeView::getReady(bool animated, const std::function<void()>& done) {
    timer_->show(animated, {});
    // Drops the steps of an earlier countdown, along with its `done`.
    countdown_->stopAllActions();
    countdown_->setString("3");
    // The three steps are separate actions started together, so each delay counts from this call
    // and not from the step before.
    runLater(
        countdown_, 1, [this] { countdown_->setString("2"); }, COUNTDOWN_TAG);
    runLater(
        countdown_, 2, [this] { countdown_->setString("1"); }, COUNTDOWN_TAG);
    runLater(
        countdown_, 3,
        [this, done] {
            countdown_->setString("");
            if (done) {
                done();
            }
        },
        COUNTDOWN_TAG);
}

void TimeChallengeView::reset(bool animated, const std::function<void()>& done) {
    // A countdown cut off here never runs the `done` given to getReady.
    countdown_->stopAllActions();
    countdown_->setString("");
    timer_->hide(animated, {});
    timer_->reset();
    // When animated, the clock takes 0.7 s to shrink, so `done` comes while it is still closing.
    runLater(
        this, 0.3f,
        [done] {
            if (done) {
                done();
            }
        },
        RESET_TAG);
}
