/*
 * Declares one-shot actions that act through a protected execute() hook. Constructors are private,
 * so instances come from create(), clone() or reverse().
 */
#pragma once

#include "engine/Action.h"

#include <functional>

namespace engine {

// Calls a function once.
class CallFunction : public ActionInstant {
public:
    static CallFunction* create(std::function<void()> function);
    CallFunction* clone() const override;
    // A call has no opposite, so the reverse calls the same function again.
    CallFunction* reverse() const override { return clone(); }

protected:
    void execute() override;

private:
    explicit CallFunction(std::function<void()> function) : function_(std::move(function)) {}

    std::function<void()> function_;
};

// Makes the target visible; its reverse is a Hide with the same tag.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void execute() override;

private:
    Show() = default;
};

// Makes the target invisible; its reverse is a Show with the same tag.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void execute() override;

private:
    Hide() = default;
};

// Removes the node from its parent, with cleanup unless asked otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    // A removal cannot be undone here, so the reverse removes as well.
    RemoveSelf* reverse() const override { return clone(); }

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    // Passed on to Node::removeFromParent().
    bool cleanup_;
};

} // namespace engine
