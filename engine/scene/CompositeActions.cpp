/*
 * Builds larger actions out of smaller ones: in a row, side by side, or repeated. A container
 * retains its children, starts and stops them itself, and turns its own progress into a time from
 * which it works out each child's progress. A child may run a call-back that stops the whole
 * container, which clears target_, so the loops check target_ again before they go on. Clones and
 * reverses are built from new children, so running actions are not shared between copies.
 */
#include "engine/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bounds the work of one step: with an action of 0.001 seconds and a frame of 1 second, 100 rounds
// run and the time left stays in the action's elapsed time for the next step.
constexpr int MAX_ROUNDS_PER_STEP = 100;

// Retains each action it keeps; releaseAll in the container's destructor gives these references
// back.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            action->retain();
            kept.push_back(action);
        }
    }
    return kept;
}

float longest(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        duration = std::max(duration, action->getDuration());
    }
    return duration;
}

float total(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    for (FiniteTimeAction* action : actions) {
        duration += action->getDuration();
    }
    return duration;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        action->release();
    }
    actions.clear();
}

// The copies are autoreleased, so they must go straight to a container, whose constructor retains
// them.
std::vector<FiniteTimeAction*> clones(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions) {
        copies.push_back(action->clone());
    }
    return copies;
}

} // namespace

Delay* Delay::create(float duration) {
    return autoreleasedOrNull(new Delay(duration), true);
}

Delay* Delay::clone() const {
    return finishCopy(new Delay(getDuration()));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleasedOrNull(new Sequence(actions), true);
}

// ends_ holds the running sum of the durations, the time at which each action is over: durations
// 1, 2 and 0.5 give ends 1, 3 and 3.5.
Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(0), actions_(withoutNulls(actions)) {
    double end = 0;
    for (FiniteTimeAction* action : actions_) {
        end += action->getDuration();
        ends_.push_back(end);
    }
    setDuration(total(actions_));
}

Sequence::~Sequence() {
    releaseAll(actions_);
}

// Starts no child yet. Each one starts when its turn comes, so it reads the node's state as the
// actions before it left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    started_.assign(actions_.size(), false);
    finished_ = 0;
    current_ = 0;
}

// Stops only the children that were started. startWithTarget must have run before, as it gives
// started_ its size.
void Sequence::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (started_[i]) {
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// The first action whose end lies ahead of `time`, else the last one.
size_t Sequence::indexAt(double time) const {
    // An action is over once time is within the tolerance of its end. With ends 1, 1 and 3, time 1
    // gives index 2, and update then finishes the action of no duration at index 1 on the way.
    for (size_t i = 0; i < ends_.size(); ++i) {
        if (time < ends_[i] - ACTION_TIME_TOLERANCE) {
            return i;
        }
    }
    return ends_.size() - 1;
}

// Progress of one child at a time of the whole sequence. With durations 1 and 2, time 2 lies 1
// second into the second action, so (2 - (3 - 2)) / 2 gives 0.5. A child without duration has no
// such ratio and gets 0 or 1.
float Sequence::localProgress(size_t index, double time) const {
    double duration = actions_[index]->getDuration();
    bool reached = time >= ends_[index] - ACTION_TIME_TOLERANCE;
    if (duration <= 0) {
        return reached ? 1.0f : 0.0f;
    }
    double local = (time - (ends_[index] - duration)) / duration;
    if (index + 1 < actions_.size()) {
        return static_cast<float>(std::min(local, 1.0));
    }
    // The last action reaches 1 at the end and may overshoot under an elastic ease.
    return static_cast<float>(reached ? std::max(local, 1.0) : local);
}

// A child starts once per run of the sequence, so going back and forward again keeps the start
// values it first read.
void Sequence::ensureStarted(size_t index) {
    if (!started_[index]) {
        started_[index] = true;
        actions_[index]->startWithTarget(target_);
    }
}

// Finishes every action that the time has passed before it updates the current one, so a long
// frame skips none. With durations 1, 2 and 0.5, a jump from the start to time 3.2 starts and
// completes the first two, then starts the third at 0.4.
void Sequence::update(float progress) {
    if (actions_.empty() || target_ == nullptr) {
        return;
    }
    double time = static_cast<double>(progress) * getDuration();
    size_t index = indexAt(time);
    // Going back (a bouncing ease): undo the later actions, latest first.
    for (size_t later = current_; later > index; --later) {
        if (started_[later]) {
            actions_[later]->update(0);
        }
    }
    // Lowered after going back, so the actions between are brought to their end again on the way
    // forward. Instant actions among them do not repeat, as they happen once per start.
    finished_ = std::min(finished_, index);
    for (; finished_ < index; ++finished_) {
        ensureStarted(finished_);
        actions_[finished_]->update(1);
        // The action just finished may have stopped this sequence; starting the next would hand it
        // a null target.
        if (target_ == nullptr) {
            return;
        }
    }
    ensureStarted(index);
    actions_[index]->update(localProgress(index, time));
    current_ = index;
}

Sequence* Sequence::clone() const {
    auto* copy = new Sequence(clones(actions_));
    return finishCopy(copy);
}

// Reverses each child and runs them last to first. One child without a reverse makes the whole
// result null; those already made are autoreleased and need no clean-up here.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto action = actions_.rbegin(); action != actions_.rend(); ++action) {
        FiniteTimeAction* back = (*action)->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return finishCopy(new Sequence(reversed));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleasedOrNull(new Spawn(actions), true);
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(0), actions_(withoutNulls(actions)) {
    setDuration(longest(actions_));
}

Spawn::~Spawn() {
    releaseAll(actions_);
}

// All children start together, so each reads the node's state before any of them has changed it
// through update.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (FiniteTimeAction* action : actions_) {
        action->stop();
    }
    ActionInterval::stop();
}

// Each child runs on its own clock. With durations 1 and 4, progress 0.5 is time 2: the first gets
// 1 and the second 0.5. A child without duration gets 1 on the first update.
void Spawn::update(float progress) {
    if (target_ == nullptr) {
        return;
    }
    double time = static_cast<double>(progress) * getDuration();
    for (FiniteTimeAction* action : actions_) {
        if (target_ == nullptr) {
            return;
        }
        double duration = action->getDuration();
        if (duration <= 0 || time >= duration - ACTION_TIME_TOLERANCE) {
            // Shorter actions rest at their end; the longest may overshoot with an ease.
            action->update(duration < getDuration() ? 1 : std::max(progress, 1.0f));
        } else {
            action->update(static_cast<float>(time / duration));
        }
    }
}

Spawn* Spawn::clone() const {
    return finishCopy(new Spawn(clones(actions_)));
}

// Shorter actions are delayed so that each one ends where it started.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        // With durations 1 and 4, the short action ran from 0 to 1, so its reverse waits 3 seconds
        // and runs from 3 to 4.
        float wait = getDuration() - action->getDuration();
        reversed.push_back(wait > 0 ? Sequence::create({Delay::create(wait), back}) : back);
    }
    return finishCopy(new Spawn(reversed));
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat(action, times);
    return autoreleasedOrNull(repeat, action != nullptr);
}

// Accepts a null action because create builds the object before it checks the argument; the
// destructor does the same.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action != nullptr ? action->getDuration() * static_cast<float>(times) : 0),
      action_(action), times_(times) {
    if (action_ != nullptr) {
        action_->retain();
    }
}

Repeat::~Repeat() {
    if (action_ != nullptr) {
        action_->release();
    }
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With no rounds to run the child is never started, and update and stop leave it alone too.
    if (times_ > 0) {
        action_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // After the last round update has already stopped the child, so it is stopped here only while
    // rounds remain.
    if (completed_ < times_) {
        action_->stop();
    }
    ActionInterval::stop();
}

// Completes the rounds that the time has passed, then updates the one under way. For 3 rounds of
// 0.5 seconds, progress 0.8 is time 1.2: two rounds are finished and the third gets (1.2 - 1.0) /
// 0.5, or 0.4.
void Repeat::update(float progress) {
    if (times_ == 0 || target_ == nullptr) {
        return;
    }
    double once = action_->getDuration();
    double time = static_cast<double>(progress) * getDuration();
    unsigned reached = times_;
    // Without a duration there is nothing to divide by, so all rounds run in one update; this also
    // means once is above zero wherever a round is left over below.
    if (once > 0 && progress < 1) {
        double rounds = std::floor((time + ACTION_TIME_TOLERANCE) / once);
        reached = static_cast<unsigned>(std::clamp(rounds, 0.0, static_cast<double>(times_)));
    }
    while (completed_ < reached) {
        action_->update(1);
        if (target_ == nullptr) {
            return;
        }
        // Each round is a full stop and start, so the child reads the node's state afresh and an
        // instant action can happen again.
        action_->stop();
        ++completed_;
        if (completed_ < times_) {
            action_->startWithTarget(target_);
        }
    }
    if (completed_ < times_) {
        double local = (time - completed_ * once) / once;
        // completed_ does not go down when an ease falls back, so an earlier time holds the
        // current round at its start.
        action_->update(static_cast<float>(std::max(local, 0.0)));
    }
}

Repeat* Repeat::clone() const {
    return finishCopy(new Repeat(action_->clone(), times_));
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = action_->reverse();
    return back == nullptr ? nullptr : finishCopy(new Repeat(back, times_));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever(action);
    return autoreleasedOrNull(repeat, action != nullptr);
}

RepeatForever::RepeatForever(ActionInterval* action) : action_(action) {
    if (action_ != nullptr) {
        action_->retain();
    }
}

RepeatForever::~RepeatForever() {
    if (action_ != nullptr) {
        action_->release();
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    action_->step(dt);
    // Whole rounds that fit in a long frame run too, up to a bound.
    for (int round = 0; round < MAX_ROUNDS_PER_STEP && target_ != nullptr && action_->isDone();
         ++round) {
        double duration = action_->getDuration();
        double over = action_->getElapsed() - duration;
        action_->stop();
        action_->startWithTarget(target_);
        // An action without duration is done again as soon as it steps, so it runs one round per
        // step instead of going round up to the bound.
        if (duration <= 0 || over <= ACTION_TIME_TOLERANCE) {
            return;
        }
        action_->step(static_cast<float>(over));
    }
}

void RepeatForever::update(float progress) {
    action_->update(progress);
}

RepeatForever* RepeatForever::clone() const {
    return finishCopy(new RepeatForever(action_->clone()));
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = action_->reverse();
    return back == nullptr ? nullptr : finishCopy(new RepeatForever(back));
}

} // namespace engine
