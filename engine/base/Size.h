#pragma once

#include "engine/Vec2.h"

namespace engine {

// A width and a height in points (or pixels where a name says so).
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 toVec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

} // namespace engine
