/*
 * Maps rectangles and combines, inverts and builds affine transforms. In a product the right-hand
 * transform acts on a point first.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Rect AffineTransform::apply(const Rect& rect) const {
    Vec2 corners[4] = {
        apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
        apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float left = corners[0].x, right = corners[0].x;
    float bottom = corners[0].y, top = corners[0].y;
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

AffineTransform AffineTransform::operator*(const AffineTransform& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float determinant = a * d - b * c;
    // A map that flattens the plane has no inverse; the identity is returned in its place.
    if (determinant == 0) {
        return IDENTITY;
    }
    float inv = 1 / determinant;
    // The offset is mapped back too: scaling by 2 with tx 10 inverts to scaling by 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // At 90 degrees the point (1, 0) goes to (0, -1), which is clockwise with y upward.
    return {cosine, -sine, sine, cosine, 0, 0};
}

} // namespace engine
