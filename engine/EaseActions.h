/*
 * Declares interval actions that wrap another interval action and bend the progress it receives.
 * The base class holds the inner action and the mirrored flag, while each subclass supplies only
 * its curve through ease and a way to rebuild its own kind through copyAround. Constructors are
 * not public, so callers obtain instances from the static create functions. Curve parameters have
 * no setters and stay as given at construction.
 */
#pragma once

#include "engine/Action.h"

namespace engine {

// Runs an inner action with its progress passed through an easing curve. Reversed, it
// runs the reversed inner action along the mirrored curve (1 - f(1 - t)), so that the
// motion retraces the original exactly.
class EaseAction : public ActionInterval {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    EaseAction* clone() const override;
    EaseAction* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The curve this ease applies, mirroring included.
    float easedProgress(float progress) const;

protected:
    explicit EaseAction(ActionInterval* inner);
    // The forward curve only. The mirrored form is derived from it: for t^2 at 0.25 the forward
    // curve gives 0.0625 and the mirrored one 1 - 0.75^2 = 0.4375.
    virtual float ease(float progress) const = 0;
    // A new (not autoreleased) ease of the same kind and parameters around `inner`.
    virtual EaseAction* copyAround(ActionInterval* inner) const = 0;

private:
    ActionInterval* inner_;
    // Private, so a subclass's copyAround cannot set it on the copy; base class code that calls
    // copyAround has to carry the flag over itself.
    bool mirrored_ = false;
};

// Speeds up: t^rate.
class EaseIn : public EaseAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    EaseIn(ActionInterval* inner, float rate) : EaseAction(inner), rate_(rate) {}
    // 1 leaves progress unchanged and larger values start more slowly: with 2, half the time gives
    // a quarter of the motion.
    float rate_;
};

// Slows down: t^(1/rate).
class EaseOut : public EaseAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    EaseOut(ActionInterval* inner, float rate) : EaseAction(inner), rate_(rate) {}
    float rate_;
};

class EaseInOut : public EaseAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    EaseInOut(ActionInterval* inner, float rate) : EaseAction(inner), rate_(rate) {}
    float rate_;
};

// Elastic curves leave the 0 to 1 range on the way, so the inner action must cope with progress
// below 0 or above 1.
class EaseElasticIn : public EaseAction {
public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    EaseElasticIn(ActionInterval* inner, float period) : EaseAction(inner), period_(period) {}
    // Length of one oscillation as a share of the run: 0.3 fits a little over three swings into
    // it.
    float period_;
};

class EaseElasticOut : public EaseAction {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    EaseElasticOut(ActionInterval* inner, float period) : EaseAction(inner), period_(period) {}
    float period_;
};

class EaseElasticInOut : public EaseAction {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    EaseElasticInOut(ActionInterval* inner, float period) : EaseAction(inner), period_(period) {}
    float period_;
};

class EaseBounceOut : public EaseAction {
public:
    static EaseBounceOut* create(ActionInterval* inner);

protected:
    float ease(float progress) const override;
    EaseAction* copyAround(ActionInterval* inner) const override;

private:
    explicit EaseBounceOut(ActionInterval* inner) : EaseAction(inner) {}
};

} // namespace engine
