/*
 * Cuts a triangle whose texture coordinates run over several repeats of a texture into triangles
 * that each stay within one repeat. The range of the coordinates gives a grid of whole-number
 * cells; the triangle is clipped to each cell in turn, shifted into 0..1 and appended to the
 * caller's list. Position and colour are interpolated along with the coordinates at each cut.
 */
#include "engine/RepeatTiling.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest value instead of cutting off: from 10 to 20 at 0.25 is 12.5, which gives
// 13.
uint8_t mixChannel(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

Vertex mix(const Vertex& from, const Vertex& to, float t) {
    return {from.x + (to.x - from.x) * t,
            from.y + (to.y - from.y) * t,
            from.u + (to.u - from.u) * t,
            from.v + (to.v - from.v) * t,
            {mixChannel(from.color.r, to.color.r, t), mixChannel(from.color.g, to.color.g, t),
             mixChannel(from.color.b, to.color.b, t), mixChannel(from.color.a, to.color.a, t)}};
}

// Keeps the part of the polygon where sign * (coordinate - limit) >= 0 (one clipping edge).
std::vector<Vertex> clipAgainst(const std::vector<Vertex>& polygon, bool onU, float limit,
                                float sign) {
    std::vector<Vertex> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& current = polygon[i];
        // Wraps round to close the outline. An empty polygon never gets here, so the remainder is
        // not taken by zero.
        const Vertex& next = polygon[(i + 1) % polygon.size()];
        const float here = sign * ((onU ? current.u : current.v) - limit);
        const float there = sign * ((onU ? next.u : next.v) - limit);
        if (here >= 0) {
            kept.push_back(current);
        }
        // The edge crosses the limit. From u 0.5 to 1.5 with limit 1 and sign 1, `here` is -0.5
        // and `there` 0.5, so the cut is at -0.5 / -1 = 0.5. One side is negative and the other is
        // not, so the divisor cannot be zero.
        if ((here >= 0) != (there >= 0)) {
            kept.push_back(mix(current, next, here / (here - there)));
        }
    }
    return kept;
}

void appendCell(const std::vector<Vertex>& triangle, int column, int row,
                std::vector<Vertex>& out) {
    std::vector<Vertex> piece = clipAgainst(triangle, true, static_cast<float>(column), 1);
    piece = clipAgainst(piece, true, static_cast<float>(column + 1), -1);
    piece = clipAgainst(piece, false, static_cast<float>(row), 1);
    piece = clipAgainst(piece, false, static_cast<float>(row + 1), -1);
    // Cuts land a rounding error past the cell's edges; SDL refuses coordinates outside 0..1.
    for (Vertex& corner : piece) {
        corner.u = std::clamp(corner.u - static_cast<float>(column), 0.0f, 1.0f);
        corner.v = std::clamp(corner.v - static_cast<float>(row), 0.0f, 1.0f);
    }
    // Clipping leaves the piece convex, so a fan from its first corner covers it: five corners
    // give three triangles. Fewer than three, as in a cell the triangle misses, add nothing.
    for (size_t i = 2; i < piece.size(); ++i) {
        out.push_back(piece[0]);
        out.push_back(piece[i - 1]);
        out.push_back(piece[i]);
    }
}

} // namespace

void appendRepeatedTriangle(const Vertex& first, const Vertex& second, const Vertex& third,
                            std::vector<Vertex>& out, int maxCells) {
    const std::vector<Vertex> triangle{first, second, third};
    for (const Vertex& corner : triangle) {
        // With a NaN or infinite coordinate there is no grid to build, and nothing is appended.
        if (!std::isfinite(corner.u) || !std::isfinite(corner.v)) {
            return;
        }
    }
    const auto [minU, maxU] = std::minmax({first.u, second.u, third.u});
    const auto [minV, maxV] = std::minmax({first.v, second.v, third.v});
    // For u from 0.5 to 2.25 this is 3 - 0 = 3 columns. At least 1, because a constant u of 2
    // would give 0. Counted in double, so that a huge range does not overflow an int before the
    // comparison.
    const double columns = std::max(1.0, std::ceil(maxU) - std::floor(double{minU}));
    const double rows = std::max(1.0, std::ceil(maxV) - std::floor(double{minV}));
    const double cells = columns * rows;
    if (cells > maxCells) {
        // Too many cells: the triangle is appended whole, with its coordinates unchanged.
        out.insert(out.end(), triangle.begin(), triangle.end());
        return;
    }
    const int firstColumn = static_cast<int>(std::floor(minU));
    // A cell spans its number to the next, so a range ending at exactly 2 has column 1 as its
    // last. The max keeps one column when all u are the same whole number.
    const int lastColumn = std::max(firstColumn, static_cast<int>(std::ceil(maxU)) - 1);
    const int firstRow = static_cast<int>(std::floor(minV));
    const int lastRow = std::max(firstRow, static_cast<int>(std::ceil(maxV)) - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            appendCell(triangle, column, row, out);
        }
    }
}

} // namespace engine
