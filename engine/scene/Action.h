#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Seconds by which an accumulated frame time may fall short of a due time and still
// count as reached (frame steps are floats).
inline constexpr double ACTION_TIME_TOLERANCE = 1e-5;

// Something that changes a node over time. Run it with Node::runAction; the director's
// action manager steps it every frame until it is done or stopped.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, autoreleased copy that has not started; it keeps the tag.
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased, or null when there is none
    // (actions towards an absolute value cannot be reversed).
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state at `progress`, 0 at the start and 1 at the end; eases may pass
    // values outside [0, 1].
    virtual void update(float progress) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    // The node it was started on, kept after stop.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    template <class T> T* finishCopy(T* copy) const {
        copy->tag_ = tag_;
        copy->autorelease();
        return copy;
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

// An action with a known duration, the kind sequences and spawns combine.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void setDuration(float duration) { duration_ = duration < 0 ? 0 : duration; }

private:
    float duration_;
};

// An action that runs over its duration; `update` receives elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
};

// An action that happens at once, on its first step (or when a sequence reaches it). It
// happens at most once per start.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

} // namespace engine
