#pragma once

#include <span>

// Sides of a tile, clockwise from the top.
enum SIDES : int { SIDE_TOP = 0, SIDE_RIGHT = 1, SIDE_BOTTOM = 2, SIDE_LEFT = 3 };

constexpr int SIDE_COUNT = 4;

SIDES oppositeSide(SIDES side);
// The side a clockwise quarter turn (or several) carries the given side to.
SIDES sideTurnedClockwise(SIDES side, int quarterTurns = 1);

// A board address; row 0 is the top row.
struct ColumnRow {
    int column = 0;
    int row = 0;

    friend bool operator==(const ColumnRow&, const ColumnRow&) = default;
};

// The address next to the given one on a side (it may lie off the board).
ColumnRow neighbourAddress(ColumnRow address, SIDES side);

// Stored levels rely on these exact values; the three shape sets differ only in pictures.
enum LOOP_TILE : int {
    LOOP_TILE_NOT_SET = -1,
    LOOP_TILE_LINE = 0,
    LOOP_TILE_CORNER = 1,
    LOOP_TILE_CROSS = 2,
    LOOP_TILE_TEE = 3,
    LOOP_TILE_END = 4,
    LOOP_TILE_EMPTY = 5,
    LOOP_TILE_ERASER = 6,
    LOOP_TILE_NONE = 7,
    LOOP_TILE_CORNER_B = 8,
    LOOP_TILE_LINE_B = 9,
    LOOP_TILE_CROSS_B = 10,
    LOOP_TILE_TEE_B = 11,
    LOOP_TILE_END_B = 12,
    LOOP_TILE_CORNER_C = 13,
    LOOP_TILE_LINE_C = 14,
    LOOP_TILE_CROSS_C = 15,
    LOOP_TILE_TEE_C = 16,
    LOOP_TILE_END_C = 17,
};

enum LUM_LOOP_TILE_STYLE : int {
    LOOP_TILE_STYLE_PLAY = 0,
    LOOP_TILE_STYLE_SOLVED = 1,
    LOOP_TILE_STYLE_COMPLETED = 2,
};

// The shape a type draws, whatever its set.
enum class LoopShape { None, Line, Corner, Cross, Tee, End };

constexpr int SHAPE_SET_COUNT = 3;

// Whether the value is one of the types 0 to 17.
bool isTableTileType(int type);

// Open sides at rotation 0, in the order a tile adds its connectors; empty for types without a
// shape and for values outside the table.
std::span<const SIDES> openSidesAtRest(LOOP_TILE type);

// Open sides after the given clockwise quarter turns, as a bit mask (bit s is side s).
unsigned openSideMask(LOOP_TILE type, int quarterTurns);

// The number in the type's picture name, or 0 for types without a picture.
int pictureNumberFor(LOOP_TILE type);

LoopShape shapeOf(LOOP_TILE type);
// 0, 1 or 2 for the three sets of shapes; -1 for types without a shape.
int shapeSetOf(LOOP_TILE type);
// The type drawing a shape in a set; LOOP_TILE_EMPTY for LoopShape::None or a set out of range.
LOOP_TILE tileTypeFor(LoopShape shape, int shapeSet);
