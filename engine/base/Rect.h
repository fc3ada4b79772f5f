#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin is the lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(Vec2 originValue, Size sizeValue) : origin(originValue), size(sizeValue) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr bool operator==(const Rect&) const = default;

    // Edges count as inside.
    bool containsPoint(Vec2 point) const;
    bool intersectsRect(const Rect& other) const;
    // The overlap of both; a zero rectangle when they do not overlap.
    Rect intersection(const Rect& other) const;
    Rect unionWithRect(const Rect& other) const;

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

} // namespace engine
