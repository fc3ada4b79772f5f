/*
 * Builds a row-major grid of tile types from a parsed level and checks whether given rotations
 * leave no open side unmatched. Types and rotations share the same cell index, so both must keep
 * the same order and length.
 */
#include "PuzzleGrid.h"

#include "Core/Level.h"

namespace leveltools {

PuzzleGrid::PuzzleGrid(int columns, int rows)
    : columns(columns), rows(rows), types(static_cast<size_t>(columns * rows), LOOP_TILE_EMPTY) {}

PuzzleGrid PuzzleGrid::fromLevelValue(const rapidjson::Value& value) {
    const Level level(0, value);
    const ColumnRow largest = level.getColumnAndRowSize();
    // The largest address is zero-based: column 2, row 2 makes a 3 by 3 grid.
    PuzzleGrid grid(largest.column + 1, largest.row + 1);
    for (int index = 0; index < grid.cellCount(); ++index) {
        const auto tile = level.getTileFor(grid.addressOf(index));
        // Addresses without a tile keep the LOOP_TILE_EMPTY set by the constructor.
        if (tile != nullptr) {
            grid.types[index] = tile->getType();
        }
    }
    return grid;
}

bool PuzzleGrid::contains(ColumnRow address) const {
    return address.column >= 0 && address.column < columns && address.row >= 0 &&
           address.row < rows;
}

bool isSolvedWith(const PuzzleGrid& grid, const std::vector<int>& rotations) {
    if (rotations.size() != grid.types.size()) {
        return false;
    }
    // Degrees become quarter turns here, so 270 is passed as 3.
    auto maskAt = [&](int index) { return openSideMask(grid.types[index], rotations[index] / 90); };
    for (int index = 0; index < grid.cellCount(); ++index) {
        const ColumnRow address = grid.addressOf(index);
        for (int side = 0; side < SIDE_COUNT; ++side) {
            if ((maskAt(index) & (1u << side)) == 0) {
                continue;
            }
            const ColumnRow next = neighbourAddress(address, static_cast<SIDES>(side));
            const unsigned facing = 1u << oppositeSide(static_cast<SIDES>(side));
            // The bounds test must come first: in a grid 3 wide, column 3 of row 0 would index
            // cell 3, the start of row 1.
            if (!grid.contains(next) || (maskAt(grid.indexOf(next)) & facing) == 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace leveltools
