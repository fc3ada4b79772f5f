#pragma once

#include "Core/Level.h"
#include "Core/LoopTypes.h"

#include <vector>

// A board as the puzzle sees it: each cell's tile type, its clockwise quarter turns and the
// open sides they give, row-major. Cells off the board read as empty.
class PuzzleBoard {
public:
    struct Cell {
        LOOP_TILE type = LOOP_TILE_EMPTY;
        // As placed (a tile turned a full round may say 4); turns keep it in 0 to 3.
        int quarterTurns = 0;
        // Bit s set when side s is open.
        unsigned sides = 0;
    };

    PuzzleBoard() = default;
    // Every cell empty.
    PuzzleBoard(int columns, int rows);
    // Every cell empty, at the new size; keeps the storage it has.
    void reset(int columns, int rows);
    // The cells of a level as a board lays them out, every tile at rest: the size from the
    // largest address, the first record at an address wins.
    static PuzzleBoard atRest(const Level& level);

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    bool contains(ColumnRow address) const;
    const Cell& cellAt(ColumnRow address) const;
    // Row-major.
    const std::vector<Cell>& getCells() const { return cells_; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    int indexOf(ColumnRow address) const { return address.row * columns_ + address.column; }
    ColumnRow addressOf(int index) const { return {index % columns_, index / columns_}; }

    void place(ColumnRow address, LOOP_TILE type, int quarterTurns = 0);
    void turn(ColumnRow address, int quarterTurns = 1);
    // Every open side meets an open side of its neighbour; none points off the board.
    bool isSolved() const;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Cell> cells_;
};
