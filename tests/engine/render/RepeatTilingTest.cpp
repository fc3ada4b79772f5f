/*
 * Checks how triangles and quads whose texture coordinates run over several copies are cut into
 * pieces that each stay within one copy. The triangle function takes three corners and appends
 * three vertices per piece; the quad function appends four per cell and returns whether it took
 * the quad on. Both append to the vector they are given, so results add up across calls. The tests
 * compare the pieces with the uncut shape by area, coordinates and interpolated colour, then turn
 * to input that is passed on whole or refused.
 */
#include "engine/RepeatTiling.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using engine::Vertex;

namespace {

// Half the cross product of two edges. The absolute value makes the result independent of the
// order in which the corners run.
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
    // Corners go bottom left, bottom right, top left, top right, the order QUAD_INDICES refers to.
    // v is 0 at the top and repeatsV at the bottom.
    const Vertex corners[4] = {{left, bottom, 0, repeatsV, white},
                               {right, bottom, repeatsU, repeatsV, white},
                               {left, top, 0, 0, white},
                               {right, top, repeatsU, 0, white}};
    std::vector<Vertex> pieces;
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
        // Lost pieces would make the sum smaller than the quad's 600 square points, and
        // overlapping ones would make it larger.
        covered += area(pieces[i], pieces[i + 1], pieces[i + 2]);
    }
    EXPECT_NEAR(covered, 30 * 20, 1e-3);
    for (const Vertex& corner : pieces) {
        // Each copy spans 10 x 10 points: the position inside it matches the coordinates.
        const float insideX = std::fmod(corner.x, 10.0f);
        const float expectedU = corner.u * 10;
        // A corner on a cut belongs to the end of one copy or the start of the next. At x 20 the
        // remainder is 0, which fits u 0 directly and u 1 only after adding 10.
        EXPECT_TRUE(std::fabs(insideX - expectedU) < 1e-3 ||
                    std::fabs(insideX + 10 - expectedU) < 1e-3)
            << corner.x << " " << corner.u;
    }
}

// SDL refuses a whole call when one coordinate lies outside 0..1, even by a rounding error.
TEST(RepeatTiling, CoordinatesStayInsideTheTextureExactly) {
    // The sizes vary on purpose: whole copies, quads that start at negative positions, and
    // fractions such as 33.3 points over 2.5 copies, where the cuts do not fall on exact floats.
    const std::vector<std::vector<Vertex>> quads{
        tiledQuad(3, 2), tiledQuad(1, 6, 240, 1440, 240, -80),
        tiledQuad(4, 6, 960, 1440, -120, -80), tiledQuad(2.5f, 3.7f, 33.3f, 17.1f, 0.3f, 0.7f)};
    for (const std::vector<Vertex>& pieces : quads) {
        ASSERT_FALSE(pieces.empty());
        for (const Vertex& corner : pieces) {
            // No tolerance here, unlike in the other tests: 1.0000001 already counts as outside.
            EXPECT_GE(corner.u, 0.0f);
            EXPECT_LE(corner.u, 1.0f);
            EXPECT_GE(corner.v, 0.0f);
            EXPECT_LE(corner.v, 1.0f);
        }
    }
}

TEST(RepeatTiling, ColoursAreInterpolatedAtTheCuts) {
    const Vertex a{0, 0, 0, 0, {0, 0, 0, 0}};
    // u runs from 0 to 2 over 20 points, so the cut at u 1 falls on x 10, half way from a to b,
    // where each colour channel is half of b's: 200 becomes 100 and 250 becomes 125.
    const Vertex b{20, 0, 2, 0, {200, 100, 50, 250}};
    const Vertex c{0, 10, 0, 0.5f, {0, 0, 0, 0}};
    std::vector<Vertex> pieces;
    engine::appendRepeatedTriangle(a, b, c, pieces);
    bool foundCut = false;
    for (const Vertex& corner : pieces) {
        if (std::fabs(corner.x - 10) < 1e-4 && std::fabs(corner.y) < 1e-4) {
            foundCut = true;
            EXPECT_EQ(corner.color, (engine::Color4B{100, 50, 25, 125}));
        }
    }
    // Without this the test would pass when no vertex lies at the cut, as the colour check would
    // not run.
    EXPECT_TRUE(foundCut);
}

TEST(RepeatTiling, TooManyCopiesOrBrokenCoordinatesAreNotCut) {
    std::vector<Vertex> pieces;
    const Vertex a{0, 0, 0, 0, engine::Color4B::WHITE};
    const Vertex far{1, 0, 1e7f, 0, engine::Color4B::WHITE};
    const Vertex c{0, 1, 0, 1, engine::Color4B::WHITE};
    // Ten million copies along u are too many to cut, so the triangle comes through as its own
    // three vertices.
    engine::appendRepeatedTriangle(a, far, c, pieces);
    EXPECT_EQ(pieces.size(), 3u);
    // The function appends, so the three vertices from before have to go first.
    pieces.clear();
    const Vertex broken{1, 0, NAN, 0, engine::Color4B::WHITE};
    // With NaN as a coordinate nothing is appended at all, not even the uncut triangle.
    engine::appendRepeatedTriangle(a, broken, c, pieces);
    EXPECT_TRUE(pieces.empty());
}

namespace {

// The reference to an array of four keeps the corner count in the type. cut receives the
// function's answer, which is also true for a quad that was accepted but passed on whole.
std::vector<Vertex> cutQuad(const Vertex (&corners)[4], bool& cut) {
    std::vector<Vertex> cells;
    cut = engine::appendRepeatedQuad(corners, cells);
    return cells;
}

} // namespace

TEST(RepeatTiling, SpriteQuadsAreCutIntoOneQuadPerCopy) {
    const engine::Color4B white = engine::Color4B::WHITE;
    // 30 x 20 points over 3 x 2 copies, as a sprite hands its corners over.
    const Vertex corners[4] = {
        {0, 0, 0, 2, white}, {30, 0, 3, 2, white}, {0, 20, 0, 0, white}, {30, 20, 3, 0, white}};
    bool cut = false;
    const std::vector<Vertex> cells = cutQuad(corners, cut);
    ASSERT_TRUE(cut);
    // 3 x 2 copies make six cells of four corners each.
    ASSERT_EQ(cells.size(), 6u * 4);
    for (size_t i = 0; i < cells.size(); i += 4) {
        const Vertex* cell = &cells[i];
        EXPECT_NEAR(cell[1].x - cell[0].x, 10, 1e-4) << "one copy wide";
        EXPECT_NEAR(cell[2].y - cell[0].y, 10, 1e-4) << "one copy high";
        EXPECT_NEAR(std::fmod(cell[0].x, 10.0f), 0, 1e-4);
        for (int k = 0; k < 4; ++k) {
            // Each corner keeps its side of the copy.
            EXPECT_EQ(cell[k].u, corners[k].u == 0 ? 0.0f : 1.0f);
            EXPECT_EQ(cell[k].v, corners[k].v == 0 ? 0.0f : 1.0f);
        }
    }
}

TEST(RepeatTiling, TurnedAndPartialCopiesAndColoursFollowTheQuad) {
    const engine::Color4B dark{0, 0, 0, 255};
    const engine::Color4B light{200, 100, 50, 255};
    // A quarter turn: u runs along y. 1.5 copies along u over 30 points, 2.5 along v over 50.
    const Vertex corners[4] = {{0, 50, 0, 2.5f, dark},
                               {0, 20, 1.5f, 2.5f, dark},
                               {50, 50, 0, 0, light},
                               {50, 20, 1.5f, 0, light}};
    bool cut = false;
    const std::vector<Vertex> cells = cutQuad(corners, cut);
    ASSERT_TRUE(cut);
    // Partial copies count as cells: 1.5 rounds up to 2 and 2.5 to 3, which makes six.
    ASSERT_EQ(cells.size(), 6u * 4);
    float covered = 0;
    for (size_t i = 0; i < cells.size(); i += 4) {
        const Vertex* cell = &cells[i];
        // In this turned quad the edge from corner 0 to 1 runs along y and the one from 0 to 2
        // along x, so their product is the cell's area.
        covered += std::fabs((cell[1].y - cell[0].y) * (cell[2].x - cell[0].x));
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(cell[k].u, 0.0f);
            EXPECT_LE(cell[k].u, 1.0f);
            EXPECT_GE(cell[k].v, 0.0f);
            EXPECT_LE(cell[k].v, 1.0f);
            // Colour runs from dark at x 0 to light at x 50.
            EXPECT_NEAR(cell[k].color.r, 200 * cell[k].x / 50, 1);
        }
    }
    EXPECT_NEAR(covered, 30 * 50, 1e-2);
    // u ends at 1.5, so the last cell along it has to stop at 0.5 instead of stretching to a full
    // copy.
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const Vertex& c) {
        return std::fabs(c.u - 0.5f) < 1e-5;
    })) << "the half copy";
}

TEST(RepeatTiling, OtherQuadsAreNotCutAsQuads) {
    const engine::Color4B white = engine::Color4B::WHITE;
    // The top edge is 20 points wide and the bottom edge 30, so the sides are not parallel.
    const Vertex trapezoid[4] = {
        {0, 0, 0, 2, white}, {30, 0, 3, 2, white}, {5, 20, 0, 0, white}, {25, 20, 3, 0, white}};
    // Along the bottom edge both u and v change, so the lines between copies do not run parallel
    // to the sides.
    const Vertex textureTurnedInside[4] = {
        {0, 0, 0, 2, white}, {30, 0, 3, 3, white}, {0, 20, 0, 0, white}, {30, 20, 3, 1, white}};
    // One black corner against three white ones is not an even run of colour across the quad,
    // unlike dark to light along one direction.
    const Vertex unevenColours[4] = {{0, 0, 0, 2, engine::Color4B::BLACK},
                                     {30, 0, 3, 2, white},
                                     {0, 20, 0, 0, white},
                                     {30, 20, 3, 0, white}};
    for (const auto* corners : {&trapezoid, &textureTurnedInside, &unevenColours}) {
        bool cut = true;
        EXPECT_TRUE(cutQuad(*corners, cut).empty());
        EXPECT_FALSE(cut);
    }
    // 1e5 copies each way would make 1e10 cells. The quad is accepted, so the answer is true, but
    // its four corners are handed on as they are.
    const Vertex tooMany[4] = {{0, 0, 0, 1e5f, white},
                               {30, 0, 1e5f, 1e5f, white},
                               {0, 20, 0, 0, white},
                               {30, 20, 1e5f, 0, white}};
    bool cut = false;
    EXPECT_EQ(cutQuad(tooMany, cut).size(), 4u) << "passed on uncut";
    EXPECT_TRUE(cut);
}
