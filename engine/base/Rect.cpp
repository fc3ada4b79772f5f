/*
 * Compares rectangles edge by edge, with the far edges recomputed from origin and size on each
 * call. No method reorders the edges, so width and height are expected not to be negative.
 */
#include "engine/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(Vec2 point) const {
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& other) const {
    float left = std::max(getMinX(), other.getMinX());
    float right = std::min(getMaxX(), other.getMaxX());
    float bottom = std::max(getMinY(), other.getMinY());
    float top = std::min(getMaxY(), other.getMaxY());
    // Strict comparisons let touching rectangles through: x spans 0 to 10 and 10 to 15 give left =
    // right = 10, a zero-width overlap placed at the shared edge.
    if (right < left || top < bottom) {
        return Rect::ZERO;
    }
    return {left, bottom, right - left, top - bottom};
}

Rect Rect::unionWithRect(const Rect& other) const {
    float left = std::min(getMinX(), other.getMinX());
    float right = std::max(getMaxX(), other.getMaxX());
    float bottom = std::min(getMinY(), other.getMinY());
    float top = std::max(getMaxY(), other.getMaxY());
    return {left, bottom, right - left, top - bottom};
}

} // namespace engine
