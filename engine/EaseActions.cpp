/*
 * Wraps an action and bends its progress through a curve before passing it on, while the duration
 * stays that of the inner action. EaseAction does the shared work: update asks ease, which each
 * subclass supplies, and clone and reverse use copyAround to get a new object of the same subclass
 * around another inner action. An ease starts, stops and owns a reference to its inner action, so
 * that action should not be run separately.
 */
#include "engine/EaseActions.h"

#include "engine/Easing.h"

namespace engine {

namespace {
// Valid periods and rates only: a zero would divide by zero in the curves.
float positive(float value, float fallback) {
    // Zero and negative values fall back, and so does NaN, since every comparison with it is
    // false.
    return value > 0 ? value : fallback;
}

template <class T> T* wrap(T* ease, ActionInterval* inner) {
    // The ease is already built when the null check is made, which is why the constructor and
    // destructor accept a null inner action.
    return autoreleasedOrNull(ease, inner != nullptr);
}
} // namespace

EaseAction::EaseAction(ActionInterval* inner)
    : ActionInterval(inner != nullptr ? inner->getDuration() : 0), inner_(inner) {
    if (inner_ != nullptr) {
        inner_->retain();
    }
}

EaseAction::~EaseAction() {
    if (inner_ != nullptr) {
        inner_->release();
    }
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

float EaseAction::easedProgress(float progress) const {
    // Reversing plays the same curve backwards, not the same curve again. For a curve that squares
    // progress, the mirrored value at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The reversed inner action
    // then stands at 1 - 0.4375 = 0.5625, just where the forward one was at 0.75.
    return mirrored_ ? 1 - ease(1 - progress) : ease(progress);
}

void EaseAction::update(float progress) {
    // The result may lie outside 0 to 1 for elastic curves, so inner actions have to cope with
    // such progress.
    inner_->update(easedProgress(progress));
}

EaseAction* EaseAction::clone() const {
    EaseAction* copy = copyAround(inner_->clone());
    // copyAround sets up only the curve and its parameter, so without this line the copy of a
    // reversed ease would run unmirrored.
    copy->mirrored_ = mirrored_;
    return finishCopy(copy);
}

EaseAction* EaseAction::reverse() const {
    ActionInterval* back = inner_->reverse();
    if (back == nullptr) {
        return nullptr;
    }
    EaseAction* copy = copyAround(back);
    // Flipped rather than set, so reversing twice gives the original curve again.
    copy->mirrored_ = !mirrored_;
    return finishCopy(copy);
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    // The rate is checked once here; copyAround can then pass rate_ on unchecked.
    return wrap(new EaseIn(inner, positive(rate, 1)), inner);
}

float EaseIn::ease(float progress) const {
    return easing::powerIn(progress, rate_);
}

EaseAction* EaseIn::copyAround(ActionInterval* inner) const {
    return new EaseIn(inner, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return wrap(new EaseOut(inner, positive(rate, 1)), inner);
}

float EaseOut::ease(float progress) const {
    return easing::powerOut(progress, rate_);
}

EaseAction* EaseOut::copyAround(ActionInterval* inner) const {
    return new EaseOut(inner, rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return wrap(new EaseInOut(inner, positive(rate, 1)), inner);
}

float EaseInOut::ease(float progress) const {
    return easing::powerInOut(progress, rate_);
}

EaseAction* EaseInOut::copyAround(ActionInterval* inner) const {
    return new EaseInOut(inner, rate_);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) {
    // A period that is not positive becomes 0.3, as in the other elastic eases.
    return wrap(new EaseElasticIn(inner, positive(period, 0.3f)), inner);
}

float EaseElasticIn::ease(float progress) const {
    return easing::elasticIn(progress, period_);
}

EaseAction* EaseElasticIn::copyAround(ActionInterval* inner) const {
    return new EaseElasticIn(inner, period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return wrap(new EaseElasticOut(inner, positive(period, 0.3f)), inner);
}

float EaseElasticOut::ease(float progress) const {
    return easing::elasticOut(progress, period_);
}

EaseAction* EaseElasticOut::copyAround(ActionInterval* inner) const {
    return new EaseElasticOut(inner, period_);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return wrap(new EaseElasticInOut(inner, positive(period, 0.3f)), inner);
}

float EaseElasticInOut::ease(float progress) const {
    return easing::elasticInOut(progress, period_);
}

EaseAction* EaseElasticInOut::copyAround(ActionInterval* inner) const {
    return new EaseElasticInOut(inner, period_);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
    return wrap(new EaseBounceOut(inner), inner);
}

float EaseBounceOut::ease(float progress) const {
    return easing::bounceOut(progress);
}

// There is no rate or period to carry over; clone and reverse set the mirroring on the result.
EaseAction* EaseBounceOut::copyAround(ActionInterval* inner) const {
    return new EaseBounceOut(inner);
}

} // namespace engine
