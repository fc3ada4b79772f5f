#pragma once

#include "engine/Action.h"
#include "engine/Easing.h"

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
    virtual float ease(float progress) const = 0;
    // A new (not autoreleased) ease of the same kind and parameters around `inner`.
    virtual EaseAction* copyAround(ActionInterval* inner) const = 0;

private:
    ActionInterval* inner_;
    bool mirrored_ = false;
};

// An ease whose curve is one function of the progress and a parameter (a rate or a period);
// a parameter that is not positive is taken as the fallback, given in tenths (clang 14 takes
// no float template arguments).
template <float (*Curve)(float, float), int FallbackTenths> class CurveEase : public EaseAction {
public:
    static constexpr float Fallback = FallbackTenths / 10.0f;

    static CurveEase* create(ActionInterval* inner, float parameter = Fallback) {
        return autoreleasedOrNull(new CurveEase(inner, parameter > 0 ? parameter : Fallback),
                                  inner != nullptr);
    }

protected:
    float ease(float progress) const override { return Curve(progress, parameter_); }
    EaseAction* copyAround(ActionInterval* inner) const override {
        return new CurveEase(inner, parameter_);
    }

private:
    CurveEase(ActionInterval* inner, float parameter) : EaseAction(inner), parameter_(parameter) {}
    float parameter_;
};

namespace easing {
inline float bounceOutCurve(float t, float /*unused*/) {
    return bounceOut(t);
}
} // namespace easing

// Speeds up: t^rate.
using EaseIn = CurveEase<easing::powerIn, 10>;
// Slows down: t^(1/rate).
using EaseOut = CurveEase<easing::powerOut, 10>;
using EaseInOut = CurveEase<easing::powerInOut, 10>;
using EaseElasticIn = CurveEase<easing::elasticIn, 3>;
using EaseElasticOut = CurveEase<easing::elasticOut, 3>;
using EaseElasticInOut = CurveEase<easing::elasticInOut, 3>;
using EaseBounceOut = CurveEase<easing::bounceOutCurve, 10>;

} // namespace engine
