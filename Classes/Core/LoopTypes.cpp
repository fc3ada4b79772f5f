/*
 * Answers which shape, picture and open sides a tile type has, from one constant table indexed by
 * the type's numeric value. The look-ups check the index and read a row; openSidesAtRest goes on
 * from the shape to a fixed side list, and openSideMask turns that list into bits for a rotation.
 * tileTypeFor searches the same table the other way round. The side arithmetic relies on the sides
 * being numbered clockwise from 0.
 */
#include "Core/LoopTypes.h"

#include <array>

namespace {

struct TypeInfo {
    LoopShape shape;
    int shapeSet;
    int pictureNumber;
};

constexpr int TYPE_TABLE_SIZE = 18;

// Row n describes the type with value n, so the rows must keep their order. Rows 5 to 7 are the
// types without a shape, and the first set starts with the line where the other two start with the
// corner.
constexpr std::array<TypeInfo, TYPE_TABLE_SIZE> TYPE_TABLE = {{
    {LoopShape::Line, 0, 4},
    {LoopShape::Corner, 0, 5},
    {LoopShape::Cross, 0, 1},
    {LoopShape::Tee, 0, 2},
    {LoopShape::End, 0, 3},
    {LoopShape::None, -1, 0},
    {LoopShape::None, -1, 0},
    {LoopShape::None, -1, 0},
    {LoopShape::Corner, 1, 6},
    {LoopShape::Line, 1, 7},
    {LoopShape::Cross, 1, 8},
    {LoopShape::Tee, 1, 9},
    {LoopShape::End, 1, 10},
    {LoopShape::Corner, 2, 11},
    {LoopShape::Line, 2, 12},
    {LoopShape::Cross, 2, 13},
    {LoopShape::Tee, 2, 14},
    {LoopShape::End, 2, 15},
}};

constexpr SIDES LINE_SIDES[] = {SIDE_LEFT, SIDE_RIGHT};
constexpr SIDES CORNER_SIDES[] = {SIDE_LEFT, SIDE_TOP};
constexpr SIDES CROSS_SIDES[] = {SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM};
constexpr SIDES TEE_SIDES[] = {SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM};
constexpr SIDES END_SIDES[] = {SIDE_RIGHT};

int positiveModulo(int value, int divisor) {
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

SIDES oppositeSide(SIDES side) {
    return sideTurnedClockwise(side, 2);
}

SIDES sideTurnedClockwise(SIDES side, int quarterTurns) {
    // Reducing the turns before adding keeps the sum small for large counts. The top side (0)
    // turned by -1 gives -1, which becomes 3, the left side.
    return static_cast<SIDES>(
        positiveModulo(static_cast<int>(side) + quarterTurns % SIDE_COUNT, SIDE_COUNT));
}

ColumnRow neighbourAddress(ColumnRow address, SIDES side) {
    switch (side) {
    case SIDE_TOP:
        return {address.column, address.row - 1};
    case SIDE_RIGHT:
        return {address.column + 1, address.row};
    case SIDE_BOTTOM:
        return {address.column, address.row + 1};
    case SIDE_LEFT:
        return {address.column - 1, address.row};
    }
    return address;
}

bool isTableTileType(int type) {
    return type >= 0 && type < TYPE_TABLE_SIZE;
}

LoopShape shapeOf(LOOP_TILE type) {
    return isTableTileType(type) ? TYPE_TABLE[type].shape : LoopShape::None;
}

int shapeSetOf(LOOP_TILE type) {
    return isTableTileType(type) ? TYPE_TABLE[type].shapeSet : -1;
}

int pictureNumberFor(LOOP_TILE type) {
    return isTableTileType(type) ? TYPE_TABLE[type].pictureNumber : 0;
}

std::span<const SIDES> openSidesAtRest(LOOP_TILE type) {
    switch (shapeOf(type)) {
    case LoopShape::Line:
        return LINE_SIDES;
    case LoopShape::Corner:
        return CORNER_SIDES;
    case LoopShape::Cross:
        return CROSS_SIDES;
    case LoopShape::Tee:
        return TEE_SIDES;
    case LoopShape::End:
        return END_SIDES;
    case LoopShape::None:
        break;
    }
    return {};
}

unsigned openSideMask(LOOP_TILE type, int quarterTurns) {
    unsigned mask = 0;
    // A corner at rest opens left (3) and top (0); one quarter turn carries them to 0 and 1, so
    // the mask is 1 + 2 = 3.
    for (SIDES side : openSidesAtRest(type)) {
        mask |= 1u << sideTurnedClockwise(side, quarterTurns);
    }
    return mask;
}

LOOP_TILE tileTypeFor(LoopShape shape, int shapeSet) {
    if (shape == LoopShape::None || shapeSet < 0 || shapeSet >= SHAPE_SET_COUNT) {
        return LOOP_TILE_EMPTY;
    }
    for (int type = 0; type < TYPE_TABLE_SIZE; ++type) {
        if (TYPE_TABLE[type].shape == shape && TYPE_TABLE[type].shapeSet == shapeSet) {
            return static_cast<LOOP_TILE>(type);
        }
    }
    return LOOP_TILE_EMPTY;
}
