/*
 * Checks the functions that describe loop tiles on their own, without a board. Side turns and
 * neighbour addresses come first, then a table pins each listed type to its resting sides,
 * picture, shape and set, and the last tests feed in values outside that table and masks of turned
 * tiles. Sides run clockwise as left, top, right, bottom, and the mask expectations rest on that
 * order.
 */
#include "Core/LoopTypes.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies the sides into a vector so that EXPECT_EQ compares them element by element; the order in
// which openSidesAtRest lists them therefore counts as well.
std::vector<SIDES> sidesOf(LOOP_TILE type) {
    const auto sides = openSidesAtRest(type);
    return {sides.begin(), sides.end()};
}

} // namespace

TEST(LoopTypes, SidesTurnAndOppose) {
    EXPECT_EQ(oppositeSide(SIDE_TOP), SIDE_BOTTOM);
    EXPECT_EQ(oppositeSide(SIDE_LEFT), SIDE_RIGHT);
    EXPECT_EQ(sideTurnedClockwise(SIDE_LEFT), SIDE_TOP);
    // Five quarter turns leave one after a full round, so top goes to right. A negative count
    // turns back, from top to left.
    EXPECT_EQ(sideTurnedClockwise(SIDE_TOP, 5), SIDE_RIGHT);
    EXPECT_EQ(sideTurnedClockwise(SIDE_TOP, -1), SIDE_LEFT);
}

TEST(LoopTypes, NeighbourAddressesFollowTheSides) {
    const ColumnRow cell{3, 4};
    // Rows grow downwards: the cell above row 4 is row 3, and the one below is row 5.
    EXPECT_EQ(neighbourAddress(cell, SIDE_TOP), (ColumnRow{3, 3}));
    EXPECT_EQ(neighbourAddress(cell, SIDE_RIGHT), (ColumnRow{4, 4}));
    EXPECT_EQ(neighbourAddress(cell, SIDE_BOTTOM), (ColumnRow{3, 5}));
    EXPECT_EQ(neighbourAddress(cell, SIDE_LEFT), (ColumnRow{2, 4}));
}

TEST(LoopTypes, TypeTableGivesSidesPicturesShapesAndSets) {
    struct Row {
        LOOP_TILE type;
        std::vector<SIDES> sides;
        int picture;
        LoopShape shape;
        int set;
    };
    const std::vector<Row> table = {
        {LOOP_TILE_LINE, {SIDE_LEFT, SIDE_RIGHT}, 4, LoopShape::Line, 0},
        {LOOP_TILE_CORNER, {SIDE_LEFT, SIDE_TOP}, 5, LoopShape::Corner, 0},
        {LOOP_TILE_CROSS, {SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM}, 1, LoopShape::Cross, 0},
        {LOOP_TILE_TEE, {SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM}, 2, LoopShape::Tee, 0},
        {LOOP_TILE_END, {SIDE_RIGHT}, 3, LoopShape::End, 0},
        {LOOP_TILE_EMPTY, {}, 0, LoopShape::None, -1},
        {LOOP_TILE_ERASER, {}, 0, LoopShape::None, -1},
        {LOOP_TILE_NONE, {}, 0, LoopShape::None, -1},
        {LOOP_TILE_CORNER_B, {SIDE_LEFT, SIDE_TOP}, 6, LoopShape::Corner, 1},
        {LOOP_TILE_LINE_B, {SIDE_LEFT, SIDE_RIGHT}, 7, LoopShape::Line, 1},
        {LOOP_TILE_CROSS_B, {SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM}, 8, LoopShape::Cross, 1},
        {LOOP_TILE_TEE_B, {SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM}, 9, LoopShape::Tee, 1},
        {LOOP_TILE_END_B, {SIDE_RIGHT}, 10, LoopShape::End, 1},
        {LOOP_TILE_CORNER_C, {SIDE_LEFT, SIDE_TOP}, 11, LoopShape::Corner, 2},
        {LOOP_TILE_LINE_C, {SIDE_LEFT, SIDE_RIGHT}, 12, LoopShape::Line, 2},
        {LOOP_TILE_CROSS_C,
         {SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM},
         13,
         LoopShape::Cross,
         2},
        {LOOP_TILE_TEE_C, {SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM}, 14, LoopShape::Tee, 2},
        {LOOP_TILE_END_C, {SIDE_RIGHT}, 15, LoopShape::End, 2},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.type);
        EXPECT_TRUE(isTableTileType(row.type));
        EXPECT_EQ(sidesOf(row.type), row.sides);
        EXPECT_EQ(pictureNumberFor(row.type), row.picture);
        EXPECT_EQ(shapeOf(row.type), row.shape);
        EXPECT_EQ(shapeSetOf(row.type), row.set);
        // tileTypeFor must undo shapeOf and shapeSetOf, but only for types with a set. Three types
        // share shape None and set -1, so that pair leads back to no single type.
        if (row.set >= 0) {
            EXPECT_EQ(tileTypeFor(row.shape, row.set), row.type);
        }
    }
}

TEST(LoopTypes, ValuesOutsideTheTableHaveNoShape) {
    for (int value : {-1, 18, 100, -7}) {
        const auto type = static_cast<LOOP_TILE>(value);
        EXPECT_FALSE(isTableTileType(value));
        EXPECT_TRUE(openSidesAtRest(type).empty());
        EXPECT_EQ(openSideMask(type, 1), 0u);
        EXPECT_EQ(pictureNumberFor(type), 0);
        EXPECT_EQ(shapeSetOf(type), -1);
    }
    // The sets run from 0 to 2, so set 3 has no tiles; shape None has none in set 0 either. Both
    // lookups answer with the empty type.
    EXPECT_EQ(tileTypeFor(LoopShape::Line, 3), LOOP_TILE_EMPTY);
    EXPECT_EQ(tileTypeFor(LoopShape::None, 0), LOOP_TILE_EMPTY);
}

TEST(LoopTypes, MaskFollowsClockwiseTurns) {
    // Each side owns the bit at its enumerator's value, so a mask holds a set of sides whatever
    // their order.
    const unsigned top = 1u << SIDE_TOP, right = 1u << SIDE_RIGHT, bottom = 1u << SIDE_BOTTOM,
                   left = 1u << SIDE_LEFT;
    EXPECT_EQ(openSideMask(LOOP_TILE_CORNER, 0), left | top);
    EXPECT_EQ(openSideMask(LOOP_TILE_CORNER, 1), top | right);
    // A corner opens left and top. Two turns take left to right and top to bottom.
    EXPECT_EQ(openSideMask(LOOP_TILE_CORNER_C, 2), right | bottom);
    EXPECT_EQ(openSideMask(LOOP_TILE_END_B, 3), top);
    EXPECT_EQ(openSideMask(LOOP_TILE_LINE, 2), left | right);
    // Five turns act as one: left goes to top, right to bottom and bottom to left.
    EXPECT_EQ(openSideMask(LOOP_TILE_TEE, 5), left | top | bottom);
}
