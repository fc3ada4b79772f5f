/*
 * Turns frame times into progress: an interval adds up dt and passes its share of the duration to
 * update, while an instant runs execute on the first progress of at least 1 after a start.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double duration = getDuration();
    // A zero duration also ends here, so the division below is never by zero.
    if (elapsed_ + ACTION_TIME_TOLERANCE >= duration) {
        update(1);
    } else {
        update(static_cast<float>(elapsed_ / duration));
    }
}

bool ActionInterval::isDone() const {
    return elapsed_ + ACTION_TIME_TOLERANCE >= getDuration();
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
}

void ActionInstant::update(float progress) {
    if (done_ || progress < 1) {
        return;
    }
    done_ = true;
    execute();
}

} // namespace engine
