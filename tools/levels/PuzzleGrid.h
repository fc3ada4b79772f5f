#pragma once

#include "Core/LoopTypes.h"

#include <rapidjson/document.h>
#include <vector>

namespace leveltools {

// The cells of a level as the board lays them out: row-major, empty where no record is.
struct PuzzleGrid {
    int columns = 0;
    int rows = 0;
    std::vector<LOOP_TILE> types;

    PuzzleGrid() = default;
    PuzzleGrid(int columns, int rows);
    // Built the way the board builds a level: size from the largest address, first record wins.
    static PuzzleGrid fromLevelValue(const rapidjson::Value& level);

    int cellCount() const { return columns * rows; }
    int indexOf(ColumnRow address) const { return address.row * columns + address.column; }
    ColumnRow addressOf(int index) const { return {index % columns, index / columns}; }
    bool contains(ColumnRow address) const;
    LOOP_TILE typeAt(ColumnRow address) const { return types[indexOf(address)]; }
};

// Whether the board is solved with each cell turned by the given degrees (row-major): every
// open side meets an open side of its neighbour.
bool isSolvedWith(const PuzzleGrid& grid, const std::vector<int>& rotations);

} // namespace leveltools
