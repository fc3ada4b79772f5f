/*
 * Checks that a triangle whose texture coordinates run past 0..1 is cut into pieces that each
 * sample a single copy of the texture. The helper tiledQuad builds a quad, hands its two triangles
 * one after the other to engine::appendRepeatedTriangle and returns the joined output, a flat list
 * in which three vertices in a row form a triangle. The tests then look at that list: the area it
 * covers, the range of its coordinates, the colours at a cut, and two inputs that are not cut.
 */
#include "engine/RepeatTiling.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Vertex;

namespace {

// Half the absolute cross product of two edges, so the winding of a piece does not matter and
// pieces cannot cancel each other in a sum.
float area(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// A quad of width x height points at (left, bottom) whose texture coordinates run over
// `repeatsU` x `repeatsV` copies.
std::vector<Vertex> tiledQuad(float repeatsU, float repeatsV, float width = 30, float height = 20,
                              float left = 0, float bottom = 0) {
    const engine::Color4B white = engine::Color4B::WHITE;
    const float right = left + width;
    const float top = bottom + height;
    // v runs downwards: the bottom corners get repeatsV and the top ones 0. QUAD_INDICES picks
    // from this order of corners, so reordering them changes the triangles.
    const Vertex corners[4] = {{left, bottom, 0, repeatsV, white},
                               {right, bottom, repeatsU, repeatsV, white},
                               {left, top, 0, 0, white},
                               {right, top, repeatsU, 0, white}};
    std::vector<Vertex> pieces;
    // Six indices make two triangles; the second call appends behind the pieces of the first.
    for (size_t i = 0; i < 6; i += 3) {
        engine::appendRepeatedTriangle(corners[engine::QUAD_INDICES[i]],
                                       corners[engine::QUAD_INDICES[i + 1]],
                                       corners[engine::QUAD_INDICES[i + 2]], pieces);
    }
    return pieces;
}

} // namespace

TEST(RepeatTiling, PiecesCoverTheQuadWithCoordinatesInsideTheTexture) {
    const std::vector<Vertex> pieces = tiledQuad(3, 2);
    ASSERT_EQ(pieces.size() % 3, 0u);
    float covered = 0;
    for (size_t i = 0; i < pieces.size(); i += 3) {
        covered += area(pieces[i], pieces[i + 1], pieces[i + 2]);
    }
    // A gap lowers the sum below 600 and an overlap raises it.
    EXPECT_NEAR(covered, 30 * 20, 1e-3);
    for (const Vertex& corner : pieces) {
        // Each copy spans 10 x 10 points: the position inside it matches the coordinates.
        const float insideX = std::fmod(corner.x, 10.0f);
        // With 3 copies over 30 points, x = 14 lies 4 points into its copy and needs u = 0.4. At a
        // cut such as x = 10 the remainder is 0, but the piece on the left ends there with u = 1;
        // the second comparison accepts that.
        const float expectedU = corner.u * 10;
        EXPECT_TRUE(std::fabs(insideX - expectedU) < 1e-3 ||
                    std::fabs(insideX + 10 - expectedU) < 1e-3)
            << corner.x << " " << corner.u;
    }
}

// SDL refuses a whole call when one coordinate lies outside 0..1, even by a rounding error.
TEST(RepeatTiling, CoordinatesStayInsideTheTextureExactly) {
    const std::vector<std::vector<Vertex>> quads{
        tiledQuad(3, 2), tiledQuad(1, 6, 240, 1440, 240, -80),
        tiledQuad(4, 6, 960, 1440, -120, -80), tiledQuad(2.5f, 3.7f, 33.3f, 17.1f, 0.3f, 0.7f)};
    for (const std::vector<Vertex>& pieces : quads) {
        // An empty list would pass the loop below without checking anything.
        ASSERT_FALSE(pieces.empty());
        for (const Vertex& corner : pieces) {
            EXPECT_GE(corner.u, 0.0f);
            EXPECT_LE(corner.u, 1.0f);
            EXPECT_GE(corner.v, 0.0f);
            EXPECT_LE(corner.v, 1.0f);
        }
    }
}

TEST(RepeatTiling, ColoursAreInterpolatedAtTheCuts) {
    // From a to b, u goes from 0 to 2 over 20 points, so the cut at u = 1 falls at x = 10. That is
    // halfway, where each channel has half of b's value: 200 gives 100 and 250 gives 125.
    const Vertex a{0, 0, 0, 0, {0, 0, 0, 0}};
    const Vertex b{20, 0, 2, 0, {200, 100, 50, 250}};
    const Vertex c{0, 10, 0, 0.5f, {0, 0, 0, 0}};
    std::vector<Vertex> pieces;
    engine::appendRepeatedTriangle(a, b, c, pieces);
    // Without this flag a result that has no vertex at (10, 0) would pass.
    bool foundCut = false;
    for (const Vertex& corner : pieces) {
        if (std::fabs(corner.x - 10) < 1e-4 && std::fabs(corner.y) < 1e-4) {
            foundCut = true;
            EXPECT_EQ(corner.color, (engine::Color4B{100, 50, 25, 125}));
        }
    }
    EXPECT_TRUE(foundCut);
}

TEST(RepeatTiling, TooManyCopiesOrBrokenCoordinatesAreNotCut) {
    std::vector<Vertex> pieces;
    const Vertex a{0, 0, 0, 0, engine::Color4B::WHITE};
    // u spans ten million copies; the triangle comes back whole, as three vertices, instead of one
    // piece per copy.
    const Vertex far{1, 0, 1e7f, 0, engine::Color4B::WHITE};
    const Vertex c{0, 1, 0, 1, engine::Color4B::WHITE};
    engine::appendRepeatedTriangle(a, far, c, pieces);
    EXPECT_EQ(pieces.size(), 3u);
    pieces.clear();
    // Unlike the oversized coordinate above, one that is not a number makes the call append
    // nothing.
    const Vertex broken{1, 0, NAN, 0, engine::Color4B::WHITE};
    engine::appendRepeatedTriangle(a, broken, c, pieces);
    EXPECT_TRUE(pieces.empty());
}
