/*
 * Forwards start, stop and update to a retained inner action and bends only the progress on the
 * way, so the duration stays that of the inner action.
 */
#include "engine/EaseActions.h"

namespace engine {

EaseAction::EaseAction(ActionInterval* inner)
    : ActionInterval(inner != nullptr ? inner->getDuration() : 0), inner_(inner) {
    // CurveEase::create constructs the ease before it tests for null, so construction and
    // destruction must cope with a null inner action; the other methods need a real one.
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
    // With a curve of t squared, progress 0.25 gives 0.0625 directly and 1 - 0.75 * 0.75 = 0.4375
    // mirrored.
    return mirrored_ ? 1 - ease(1 - progress) : ease(progress);
}

void EaseAction::update(float progress) {
    inner_->update(easedProgress(progress));
}

EaseAction* EaseAction::clone() const {
    EaseAction* copy = copyAround(inner_->clone());
    copy->mirrored_ = mirrored_;
    return finishCopy(copy);
}

EaseAction* EaseAction::reverse() const {
    ActionInterval* back = inner_->reverse();
    if (back == nullptr) {
        return nullptr;
    }
    EaseAction* copy = copyAround(back);
    // Toggled rather than set, so reversing twice restores the first curve.
    copy->mirrored_ = !mirrored_;
    return finishCopy(copy);
}

} // namespace engine
