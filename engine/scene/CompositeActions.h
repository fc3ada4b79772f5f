#pragma once

#include "engine/Action.h"

#include <cstddef>
#include <vector>

namespace engine {

// Does nothing for its duration.
class Delay : public ActionInterval {
public:
    static Delay* create(float duration);
    void update(float) override {}
    Delay* clone() const override;
    Delay* reverse() const override { return clone(); }

private:
    explicit Delay(float duration) : ActionInterval(duration) {}
};

// Runs actions one after the other. Each starts when the one before it ends (so an
// action towards a target value takes its start value then), and an instant action
// happens on the frame its time is reached. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Sequence* clone() const override;
    // Null when one of the actions cannot be reversed.
    Sequence* reverse() const override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    size_t indexAt(double time) const;
    float localProgress(size_t index, double time) const;
    void ensureStarted(size_t index);

    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> ends_;
    std::vector<bool> started_;
    size_t finished_ = 0; // actions before this index have been brought to their end
    size_t current_ = 0;
};

// Runs actions together; it lasts as long as the longest. Null entries are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> actions_;
};

// Runs an action `times` times in a row, restarting it each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* action_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Restarts an action each time it ends, carrying over the time left in the frame. Never
// done; stop it or clean up its node.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return action_; }

private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* action_;
};

} // namespace engine
