/*
 * Computes easing curves as stateless functions, with the power curves sharing signedPower and the
 * elastic ones a decaying sine.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

// Keeps odd symmetry so progress below 0 (from an outer elastic ease) stays a number.
float signedPower(float t, float exponent) {
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
    // first.
    return t < 0 ? -std::pow(-t, exponent) : std::pow(t, exponent);
}
} // namespace

float powerIn(float t, float rate) {
    return signedPower(t, rate);
}

float powerOut(float t, float rate) {
    return signedPower(t, 1 / rate);
}

float powerInOut(float t, float rate) {
    t *= 2;
    if (t < 1) {
        return 0.5f * signedPower(t, rate);
    }
    // For t = 0.75 and rate 2, t has become 1.5 and the result is 1 - 0.5 * 0.25 = 0.875.
    return 1 - 0.5f * signedPower(2 - t, rate);
}

float elasticIn(float t, float period) {
    // The formula can leave a remainder of up to about 0.001 at t = 0, so the ends are returned
    // exactly.
    if (t == 0 || t == 1) {
        return t;
    }
    float shift = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - shift) * TWO_PI / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    // A quarter period makes the sine -1 at t = 0, so the curve starts from 0.
    float shift = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * TWO_PI / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) {
        return t;
    }
    float shift = period / 4;
    t = t * 2 - 1;
    if (t < 0) {
        return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - shift) * TWO_PI / period);
    }
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * TWO_PI / period) * 0.5f + 1;
}

float bounceOut(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    if (t < 2 / 2.75f) {
        // Each later branch measures t from the low point of its arc. At t = 2 / 2.75 the offset
        // is 0.5 / 2.75, which gives 0.25 + 0.75 = 1, where the next arc begins.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

} // namespace engine::easing
