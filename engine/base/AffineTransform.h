#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    Vec2 apply(Vec2 point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // The axis-aligned bounds of the mapped rectangle.
    Rect apply(const Rect& rect) const;

    // This transform applied after `inner`: result(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const;
    AffineTransform inverse() const;

    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Clockwise on screen by `degrees` (the y axis grows upward).
    static AffineTransform rotationClockwise(float degrees);

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace engine
