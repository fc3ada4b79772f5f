/*
 * Moves a node along a path given as an offset from its start. MoveBy::update() places the node
 * for the whole family, while subclasses supply the shape through offsetAt(). The "To" variants
 * keep an absolute target and turn it into a relative one in startWithTarget(), so the same action
 * can start from different places.
 */
#include "engine/MoveActions.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleasedOrNull(new MoveBy(duration, delta), true);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    previous_ = start_;
}

void MoveBy::update(float progress) {
    if (target_ == nullptr) {
        return;
    }
    // Whatever moved the node since the last update shifts the path.
    start_ += target_->getPosition() - previous_;
    // Example: a move by 100 from 0 stands at 50 at half time. If other code adds 10, start_
    // becomes 10, and progress 0.6 gives 70.
    Vec2 position = start_ + offsetAt(progress);
    target_->setPosition(position);
    previous_ = position;
}

MoveBy* MoveBy::clone() const {
    return finishCopy(new MoveBy(getDuration(), delta_));
}

MoveBy* MoveBy::reverse() const {
    return finishCopy(new MoveBy(getDuration(), -delta_));
}

MoveTo* MoveTo::create(float duration, Vec2 destination) {
    return autoreleasedOrNull(new MoveTo(duration, destination), true);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is fixed at the start, so a node shifted by other code during the move ends
    // beside the destination by that shift.
    delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    // Copies end_, not delta_, which depends on where this action last started.
    return finishCopy(new MoveTo(getDuration(), end_));
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleasedOrNull(new JumpBy(duration, delta, height, jumps), true);
}

Vec2 JumpBy::offsetAt(float progress) const {
    // Progress within the current hop, from 0 up to 1. At progress 1 it wraps to 0, so the node
    // lands without lift.
    float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    // A parabola with its peak at mid-hop: with height 80 and 2 jumps, progress 0.25 gives hop 0.5
    // and lift 80, and progress 0.125 gives hop 0.25 and lift 60.
    float lift = height_ * 4 * hop * (1 - hop);
    return {delta_.x * progress, delta_.y * progress + lift};
}

JumpBy* JumpBy::clone() const {
    return finishCopy(new JumpBy(getDuration(), delta_, height_, jumps_));
}

JumpBy* JumpBy::reverse() const {
    // Only the travel is negated; the hops still go up.
    return finishCopy(new JumpBy(getDuration(), -delta_, height_, jumps_));
}

JumpTo* JumpTo::create(float duration, Vec2 destination, float height, int jumps) {
    return autoreleasedOrNull(new JumpTo(duration, destination, height, jumps), true);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const {
    return finishCopy(new JumpTo(getDuration(), end_, height_, jumps_));
}

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
    return autoreleasedOrNull(new BezierBy(duration, path), true);
}

Vec2 BezierBy::offsetAt(float t) const {
    float u = 1 - t;
    // The cubic Bernstein form with its first term left out, as the path starts at offset zero. At
    // t 0.5 the weights are 0.375, 0.375 and 0.125.
    return path_.control1 * (3 * u * u * t) + path_.control2 * (3 * u * t * t) +
           path_.end * (t * t * t);
}

BezierBy* BezierBy::clone() const {
    return finishCopy(new BezierBy(getDuration(), path_));
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, measured from its old end, so the control points swap.
    // Controls (0, 100) and (100, 100) with end (100, 0) become (0, 100), (-100, 100) and (-100,
    // 0).
    BezierPath back{path_.control2 - path_.end, path_.control1 - path_.end, -path_.end};
    return finishCopy(new BezierBy(getDuration(), back));
}

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
    return autoreleasedOrNull(new BezierTo(duration, path), true);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 start = target->getPosition();
    // Computed from absolute_ at each start, because path_ holds the offsets of the previous run.
    path_ = {absolute_.control1 - start, absolute_.control2 - start, absolute_.end - start};
    delta_ = path_.end;
}

BezierTo* BezierTo::clone() const {
    return finishCopy(new BezierTo(getDuration(), absolute_));
}

} // namespace engine
