/*
 * Recognises quads that can be drawn as plain pixel rectangles and works out the rectangle, so
 * they need no general triangle drawing. alignQuad takes textured quads of one colour, shadeRect
 * untextured ones with at most a two-colour gradient. Both rely on uprightEdges for the shape and
 * coverPixels for the pixels; alignQuad goes on to check how the texture lies. A quad that fails a
 * check gives nullopt. Nothing is kept between calls.
 */
#include "engine/AlignedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Transforms leave rounding errors far below these, in target pixels and in texels.
constexpr float POSITION_SLACK = 1e-3f;
constexpr float TEXEL_SLACK = 1e-3f;

bool near(float a, float b, float slack) {
    return std::fabs(a - b) <= slack;
}

// The slack keeps a rounding error from costing a pixel: 9.9995 becomes 10, while 9.99 still
// becomes 9.
int pixelEdge(float coordinate) {
    return static_cast<int>(std::floor(coordinate + POSITION_SLACK));
}

// The edges from corner 0 to corners 1 and 2: which one runs along x and which along y.
struct UprightEdges {
    int alongX;
    int alongY;
};

std::optional<UprightEdges> uprightEdges(const Vertex corners[4]) {
    // Infinite or NaN positions are refused first, since pixelEdge could not convert them to int.
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) {
            return std::nullopt;
        }
    }
    // Opposite corners of a parallelogram have equal sums. With the two upright edges found below,
    // this makes the quad a rectangle and fixes corner 3.
    if (!near(corners[0].x + corners[3].x, corners[1].x + corners[2].x, POSITION_SLACK) ||
        !near(corners[0].y + corners[3].y, corners[1].y + corners[2].y, POSITION_SLACK)) {
        return std::nullopt;
    }
    // Corners (0,0), (10,0), (0,5), (10,5) match {1, 2}. Turned a quarter, (0,0), (0,10), (-5,0),
    // (-5,10) match {2, 1}.
    for (const UprightEdges edges : {UprightEdges{1, 2}, UprightEdges{2, 1}}) {
        const Vertex& x = corners[edges.alongX];
        const Vertex& y = corners[edges.alongY];
        // The last two tests demand edges of some length, which orientationOf relies on when it
        // divides by them.
        if (near(x.y, corners[0].y, POSITION_SLACK) && near(y.x, corners[0].x, POSITION_SLACK) &&
            !near(x.x, corners[0].x, POSITION_SLACK) && !near(y.y, corners[0].y, POSITION_SLACK)) {
            return edges;
        }
    }
    return std::nullopt;
}

// The whole pixels between the corners' extremes; false when that is none.
bool coverPixels(const Vertex corners[4], int& left, int& top, int& width, int& height) {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // The right and bottom edges are exclusive. From 0.4 to 3.6 the edges are 0 and 3, so columns
    // 0 to 2 are covered; from 0.2 to 0.8 both are 0 and the quad is refused.
    left = pixelEdge(minX);
    top = pixelEdge(minY);
    width = pixelEdge(maxX) - left;
    height = pixelEdge(maxY) - top;
    return width > 0 && height > 0;
}

// A whole texel range from `from` to `to` (either way round) inside 0..limit.
bool wholeTexels(float from, float to, int limit, int& start, int& length) {
    // The direction is dropped here, as orientationOf records it: from 32 to 16 gives start 16 and
    // length 16, just like 16 to 32.
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    start = static_cast<int>(std::lround(low));
    const int end = static_cast<int>(std::lround(high));
    length = end - start;
    return near(low, static_cast<float>(start), TEXEL_SLACK) &&
           near(high, static_cast<float>(end), TEXEL_SLACK) && start >= 0 && end <= limit &&
           length > 0;
}

std::optional<QuadOrientation> orientationOf(const Vertex corners[4], UprightEdges edges,
                                             float texelsWide, float texelsHigh) {
    const Vertex& origin = corners[0];
    const Vertex& x = corners[edges.alongX];
    const Vertex& y = corners[edges.alongY];
    // Texels per target pixel along each axis. Dividing by the signed edge makes the result
    // independent of the side corner 0 is on: with 64 texels, u falling from 0.5 to 0 while x
    // falls from 32 to 0 gives -32 / -32 = 1, which is not reversed.
    const float uAlongX = (x.u - origin.u) * texelsWide / (x.x - origin.x);
    const float vAlongX = (x.v - origin.v) * texelsHigh / (x.x - origin.x);
    const float uAlongY = (y.u - origin.u) * texelsWide / (y.y - origin.y);
    const float vAlongY = (y.v - origin.v) * texelsHigh / (y.y - origin.y);
    QuadOrientation orientation;
    // Each texture axis has to follow a single target axis, so one pair of slopes must vanish; a
    // texture turned by another angle leaves neither pair at zero.
    if (near(vAlongX, 0, TEXEL_SLACK) && near(uAlongY, 0, TEXEL_SLACK)) {
        orientation.reversesU = uAlongX < 0;
        orientation.reversesV = vAlongY < 0;
    } else if (near(uAlongX, 0, TEXEL_SLACK) && near(vAlongY, 0, TEXEL_SLACK)) {
        orientation.swapsAxes = true;
        orientation.reversesU = uAlongY < 0;
        orientation.reversesV = vAlongX < 0;
    } else {
        return std::nullopt;
    }
    return orientation;
}

// The same equal-sums test as for the positions, but in texels. It lets alignQuad judge the
// texture range by corners 0 and 3 alone.
bool isParallelogramInTexture(const Vertex corners[4], float texelsWide, float texelsHigh) {
    return near((corners[0].u + corners[3].u) * texelsWide,
                (corners[1].u + corners[2].u) * texelsWide, TEXEL_SLACK) &&
           near((corners[0].v + corners[3].v) * texelsHigh,
                (corners[1].v + corners[2].v) * texelsHigh, TEXEL_SLACK);
}

uint8_t mixChannel(uint8_t from, uint8_t to, float t) {
    // SDL's rasteriser truncates its interpolated colours.
    const float value = from + (to - from) * t;
    return static_cast<uint8_t>(std::clamp(std::floor(value + 1e-3f), 0.0f, 255.0f));
}

} // namespace

bool AlignedQuad::isPlainCopy() const {
    return orientation.isUpright() && sourceWidth == width && sourceHeight == height &&
           color == Color4B::WHITE;
}

Color4B ShadedRect::colorAt(int offset) const {
    const int span = alongY ? height : width;
    // Samples at pixel centres: over 4 rows from 0 to 200, t is 0.125, 0.375, 0.625 and 0.875,
    // giving 25, 75, 125 and 175. The span must not be zero, which coverPixels ensures for
    // rectangles from shadeRect.
    const float t = (static_cast<float>(offset) + 0.5f) / static_cast<float>(span);
    return {mixChannel(first.r, last.r, t), mixChannel(first.g, last.g, t),
            mixChannel(first.b, last.b, t), mixChannel(first.a, last.a, t)};
}

std::optional<AlignedQuad> alignQuad(const Vertex corners[4], int texelsWide, int texelsHigh) {
    const std::optional<UprightEdges> edges = uprightEdges(corners);
    if (!edges || texelsWide <= 0 || texelsHigh <= 0) {
        return std::nullopt;
    }
    for (int i = 1; i < 4; ++i) {
        if (corners[i].color != corners[0].color) {
            return std::nullopt;
        }
    }
    const auto wide = static_cast<float>(texelsWide);
    const auto high = static_cast<float>(texelsHigh);
    if (!isParallelogramInTexture(corners, wide, high)) {
        return std::nullopt;
    }
    const std::optional<QuadOrientation> orientation = orientationOf(corners, *edges, wide, high);
    AlignedQuad quad;
    // Corners 0 and 3 are opposite, so their u and v span the whole source piece in every
    // orientation. A failure part way leaves `quad` half filled, but it is then thrown away.
    if (!orientation || !coverPixels(corners, quad.left, quad.top, quad.width, quad.height) ||
        !wholeTexels(corners[0].u * wide, corners[3].u * wide, texelsWide, quad.sourceX,
                     quad.sourceWidth) ||
        !wholeTexels(corners[0].v * high, corners[3].v * high, texelsHigh, quad.sourceY,
                     quad.sourceHeight)) {
        return std::nullopt;
    }
    quad.orientation = *orientation;
    quad.color = corners[0].color;
    return quad;
}

std::optional<ShadedRect> shadeRect(const Vertex corners[4]) {
    ShadedRect rect;
    if (!uprightEdges(corners) ||
        !coverPixels(corners, rect.left, rect.top, rect.width, rect.height)) {
        return std::nullopt;
    }
    // Sorted by position: top-left, top-right, bottom-left, bottom-right.
    const Vertex* sorted[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
    // Heights within the slack count as one row, so 5.0004 and 5 are ordered by x and not by their
    // rounding error.
    std::sort(sorted, sorted + 4, [](const Vertex* a, const Vertex* b) {
        return near(a->y, b->y, POSITION_SLACK) ? a->x < b->x : a->y < b->y;
    });
    const Color4B topLeft = sorted[0]->color;
    const Color4B topRight = sorted[1]->color;
    const Color4B bottomLeft = sorted[2]->color;
    const Color4B bottomRight = sorted[3]->color;
    // A quad of one colour also ends here, with `first` equal to `last`. Colours that change along
    // both axes match neither case and are refused.
    if (topLeft == topRight && bottomLeft == bottomRight) {
        rect.alongY = true;
        rect.first = topLeft;
        rect.last = bottomLeft;
    } else if (topLeft == bottomLeft && topRight == bottomRight) {
        rect.alongY = false;
        rect.first = topLeft;
        rect.last = topRight;
    } else {
        return std::nullopt;
    }
    return rect;
}

} // namespace engine
