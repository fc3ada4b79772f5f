/*
 * Cuts shapes whose texture coordinates run past 0..1 into one piece per texture copy and shifts
 * each piece's coordinates back into that range. appendRepeatedQuad computes the corners of each
 * copy through a QuadMap and refuses quads that do not fit that method. appendRepeatedTriangle
 * clips a triangle against each cell of its bounding box in texture space. Both count the cells
 * before cutting, keep nothing between calls and only add to the end of out.
 */
#include "engine/RepeatTiling.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The difference is taken in int, so it may be negative: 200 to 100 at t 0.25 gives 175. With t in
// 0..1 the result fits the cast.
uint8_t roundedMix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

Vertex mix(const Vertex& from, const Vertex& to, float t) {
    return {from.x + (to.x - from.x) * t,
            from.y + (to.y - from.y) * t,
            from.u + (to.u - from.u) * t,
            from.v + (to.v - from.v) * t,
            {roundedMix(from.color.r, to.color.r, t), roundedMix(from.color.g, to.color.g, t),
             roundedMix(from.color.b, to.color.b, t), roundedMix(from.color.a, to.color.a, t)}};
}

// Keeps the part of the polygon where sign * (coordinate - limit) >= 0 (one clipping edge).
std::vector<Vertex> clipAgainst(const std::vector<Vertex>& polygon, bool onU, float limit,
                                float sign) {
    std::vector<Vertex> kept;
    // Walks the edges in order, the modulo closing the last one back to the first corner. Corners
    // on the limit count as inside. For limit 1 and sign -1, an edge from u 0.5 to 1.5 has here
    // 0.5 and there -0.5, so t is 0.5 and the cut lands on u 1. A cut needs one negative distance
    // and one that is not, so the divisor is not zero.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& current = polygon[i];
        const Vertex& next = polygon[(i + 1) % polygon.size()];
        const float here = sign * ((onU ? current.u : current.v) - limit);
        const float there = sign * ((onU ? next.u : next.v) - limit);
        if (here >= 0) {
            kept.push_back(current);
        }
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
    // Clipping a triangle leaves a convex shape, so a fan from its first corner covers it: five
    // corners give three triangles. Fewer than three corners, as for a cell the triangle misses,
    // append nothing.
    for (size_t i = 2; i < piece.size(); ++i) {
        out.push_back(piece[0]);
        out.push_back(piece[i - 1]);
        out.push_back(piece[i]);
    }
}

// Counted in double, so huge spans give a large number to compare with the limit instead of
// overflowing an int. From 0.25 to 2.5 is three columns; 2 to 2 still counts as one.
double cellCount(float minU, float maxU, float minV, float maxV) {
    const double columns = std::max(1.0, std::ceil(maxU) - std::floor(double{minU}));
    const double rows = std::max(1.0, std::ceil(maxV) - std::floor(double{minV}));
    return columns * rows;
}

// Texture coordinates are this close to equal when a sprite's edges run along the
// texture's axes.
constexpr float COORDINATE_SLACK = 1e-6f;

// Corners 0 and 3 are opposite, as are 1 and 2; in a parallelogram both pairs have the same sum.
// Colours must match exactly, while positions and coordinates get a small slack.
bool isParallelogram(const Vertex corners[4]) {
    const auto holds = [&](auto value, float slack) {
        return std::fabs(static_cast<float>(value(corners[0]) + value(corners[3])) -
                         static_cast<float>(value(corners[1]) + value(corners[2]))) <= slack;
    };
    return holds([](const Vertex& c) { return c.x; }, 1e-3f) &&
           holds([](const Vertex& c) { return c.y; }, 1e-3f) &&
           holds([](const Vertex& c) { return c.u; }, COORDINATE_SLACK) &&
           holds([](const Vertex& c) { return c.v; }, COORDINATE_SLACK) &&
           holds([](const Vertex& c) { return int{c.color.r}; }, 0) &&
           holds([](const Vertex& c) { return int{c.color.g}; }, 0) &&
           holds([](const Vertex& c) { return int{c.color.b}; }, 0) &&
           holds([](const Vertex& c) { return int{c.color.a}; }, 0);
}

// The quad as an affine map from texture coordinates to the rest of a vertex.
class QuadMap {
public:
    QuadMap(const Vertex corners[4], int alongU, int alongV)
        : origin_(corners[0]), alongU_(corners[alongU]), alongV_(corners[alongV]) {}

    Vertex at(float u, float v) const {
        // The divisors are not zero because appendRepeatedQuad picks neighbours that differ from
        // the origin on their axis. With u going from 0 to 2 and x from 100 to 300, u 1 gives s
        // 0.5 and x 200. Mirrored coordinates work too, as both signs flip.
        const float s = (u - origin_.u) / (alongU_.u - origin_.u);
        const float t = (v - origin_.v) / (alongV_.v - origin_.v);
        const auto channel = [&](uint8_t base, uint8_t towardsU, uint8_t towardsV) {
            const float value = base + (towardsU - base) * s + (towardsV - base) * t;
            return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        };
        const Color4B& o = origin_.color;
        const Color4B& a = alongU_.color;
        const Color4B& b = alongV_.color;
        return {origin_.x + (alongU_.x - origin_.x) * s + (alongV_.x - origin_.x) * t,
                origin_.y + (alongU_.y - origin_.y) * s + (alongV_.y - origin_.y) * t,
                u,
                v,
                {channel(o.r, a.r, b.r), channel(o.g, a.g, b.g), channel(o.b, a.b, b.b),
                 channel(o.a, a.a, b.a)}};
    }

private:
    Vertex origin_;
    Vertex alongU_;
    Vertex alongV_;
};

void appendCellQuad(const Vertex corners[4], const QuadMap& map, float minU, float maxU, float minV,
                    float maxV, int column, int row, std::vector<Vertex>& out) {
    const float lowU = std::max(minU, static_cast<float>(column));
    const float highU = std::min(maxU, static_cast<float>(column + 1));
    const float lowV = std::max(minV, static_cast<float>(row));
    const float highV = std::min(maxV, static_cast<float>(row + 1));
    if (highU <= lowU || highV <= lowV) {
        return;
    }
    const float middleU = (minU + maxU) / 2;
    const float middleV = (minV + maxV) / 2;
    for (int i = 0; i < 4; ++i) {
        // Each corner takes the end of the cell that matches its own side of the whole quad, which
        // keeps the corner order even when mirrored. With u from 0 to 2.5, column 2 spans 2 to
        // 2.5; positions are computed from those values, and only then does the shift make them 0
        // to 0.5.
        Vertex corner =
            map.at(corners[i].u > middleU ? highU : lowU, corners[i].v > middleV ? highV : lowV);
        corner.u = std::clamp(corner.u - static_cast<float>(column), 0.0f, 1.0f);
        corner.v = std::clamp(corner.v - static_cast<float>(row), 0.0f, 1.0f);
        out.push_back(corner);
    }
}

} // namespace

bool appendRepeatedQuad(const Vertex corners[4], std::vector<Vertex>& out, int maxCells) {
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].u) || !std::isfinite(corners[i].v)) {
            return false;
        }
    }
    const auto flatIn = [&](int corner, bool onU) {
        const float change =
            onU ? corners[corner].u - corners[0].u : corners[corner].v - corners[0].v;
        return std::fabs(change) <= COORDINATE_SLACK;
    };
    int alongU = 0;
    // One of corners 1 and 2 must move along u alone and the other along v alone. A quad with no
    // extent on an axis fits neither case and is refused.
    if (flatIn(1, false) && flatIn(2, true) && !flatIn(1, true) && !flatIn(2, false)) {
        alongU = 1;
    } else if (flatIn(2, false) && flatIn(1, true) && !flatIn(2, true) && !flatIn(1, false)) {
        alongU = 2;
    }
    if (alongU == 0 || !isParallelogram(corners)) {
        return false;
    }
    const auto [minU, maxU] = std::minmax(corners[0].u, corners[3].u);
    const auto [minV, maxV] = std::minmax(corners[0].v, corners[3].v);
    if (cellCount(minU, maxU, minV, maxV) > maxCells) {
        out.insert(out.end(), corners, corners + 4);
        return true;
    }
    const QuadMap map(corners, alongU, 3 - alongU);
    // A quad ending exactly on a whole number gets no empty extra copy: a maximum of 2 ends at
    // column 1, 2.5 at column 2.
    const int lastColumn = static_cast<int>(std::ceil(maxU)) - 1;
    const int lastRow = static_cast<int>(std::ceil(maxV)) - 1;
    for (int row = static_cast<int>(std::floor(minV)); row <= lastRow; ++row) {
        for (int column = static_cast<int>(std::floor(minU)); column <= lastColumn; ++column) {
            appendCellQuad(corners, map, minU, maxU, minV, maxV, column, row, out);
        }
    }
    return true;
}

void appendRepeatedTriangle(const Vertex& first, const Vertex& second, const Vertex& third,
                            std::vector<Vertex>& out, int maxCells) {
    const std::vector<Vertex> triangle{first, second, third};
    for (const Vertex& corner : triangle) {
        if (!std::isfinite(corner.u) || !std::isfinite(corner.v)) {
            return;
        }
    }
    const auto [minU, maxU] = std::minmax({first.u, second.u, third.u});
    const auto [minV, maxV] = std::minmax({first.v, second.v, third.v});
    if (cellCount(minU, maxU, minV, maxV) > maxCells) {
        out.insert(out.end(), triangle.begin(), triangle.end());
        return;
    }
    const int firstColumn = static_cast<int>(std::floor(minU));
    // When all three corners share u 2, ceil minus one gives 1, below the first column 2; the max
    // keeps that one cell in the loop.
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
