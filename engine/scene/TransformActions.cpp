/*
 * Scales and rotates a node over time. Each action records the target's value when it starts, and
 * update computes the new value from that record, not from the previous step, so rounding errors
 * do not add up and changes made to the same property meanwhile are overwritten. Clones copy the
 * settings, not the recorded start.
 */
#include "engine/TransformActions.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleasedOrNull(new ScaleTo(duration, scaleX, scaleY), true);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (target_ == nullptr) {
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * progress);
    target_->setScaleY(startY_ + (endY_ - startY_) * progress);
}

ScaleTo* ScaleTo::clone() const {
    return finishCopy(new ScaleTo(getDuration(), endX_, endY_));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleasedOrNull(new ScaleBy(duration, factorX, factorY), true);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end depends on the scale found at the start, so it can only be computed after ScaleTo
    // has recorded that; ScaleTo's update then does the rest.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const {
    // Passes the factors, as endX_ and endY_ hold the result for one start only.
    return finishCopy(new ScaleBy(getDuration(), factorX_, factorY_));
}

ScaleBy* ScaleBy::reverse() const {
    return finishCopy(new ScaleBy(getDuration(), 1 / factorX_, 1 / factorY_));
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleasedOrNull(new RotateTo(duration, degrees), true);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // Takes the shorter way round: from 350 to 10 the difference is -340, which becomes 20, so the
    // rotation runs from 350 to 370. Exactly 180 either way is kept.
    turn_ = std::fmod(end_ - start_, 360.0f);
    if (turn_ > 180) {
        turn_ -= 360;
    } else if (turn_ < -180) {
        turn_ += 360;
    }
}

void RotateTo::update(float progress) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + turn_ * progress);
    }
}

RotateTo* RotateTo::clone() const {
    return finishCopy(new RotateTo(getDuration(), end_));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleasedOrNull(new RotateBy(duration, degrees), true);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Neither the start nor the turn is reduced to one circle, unlike in RotateTo, so 720 degrees
    // makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + turn_ * progress);
    }
}

RotateBy* RotateBy::clone() const {
    return finishCopy(new RotateBy(getDuration(), turn_));
}

RotateBy* RotateBy::reverse() const {
    return finishCopy(new RotateBy(getDuration(), -turn_));
}

} // namespace engine
