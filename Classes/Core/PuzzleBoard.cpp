/*
 * Holds a grid of cells in a flat row-major array and decides whether its lines all close. Cell
 * contents are written through place, which derives the open-side mask from type and turns; atRest
 * and turn call it, so the mask stays in step and isSolved needs to read nothing else. Addresses
 * off the board are ignored on writing and read as one shared empty cell.
 */
#include "Core/PuzzleBoard.h"

namespace {

const PuzzleBoard::Cell OFF_BOARD;

constexpr unsigned bit(SIDES side) {
    return 1u << side;
}

int normalisedTurns(int quarterTurns) {
    return ((quarterTurns % SIDE_COUNT) + SIDE_COUNT) % SIDE_COUNT;
}

} // namespace

PuzzleBoard::PuzzleBoard(int columns, int rows) {
    reset(columns, rows);
}

void PuzzleBoard::reset(int columns, int rows) {
    // One size that is not positive makes both 0, so a 5 by 0 board has no cells, and isSolved
    // returns true for it without touching the array.
    const bool some = columns > 0 && rows > 0;
    columns_ = some ? columns : 0;
    rows_ = some ? rows : 0;
    cells_.assign(static_cast<size_t>(columns_) * rows_, Cell{});
}

PuzzleBoard PuzzleBoard::atRest(const Level& level) {
    const ColumnRow largest = level.getColumnAndRowSize();
    PuzzleBoard board(largest.column + 1, largest.row + 1);
    for (int index = 0; index < board.cellCount(); ++index) {
        const ColumnRow address = board.addressOf(index);
        if (const auto tile = level.getTileFor(address)) {
            board.place(address, tile->getType());
        }
    }
    return board;
}

bool PuzzleBoard::contains(ColumnRow address) const {
    return address.column >= 0 && address.column < columns_ && address.row >= 0 &&
           address.row < rows_;
}

const PuzzleBoard::Cell& PuzzleBoard::cellAt(ColumnRow address) const {
    return contains(address) ? cells_[indexOf(address)] : OFF_BOARD;
}

void PuzzleBoard::place(ColumnRow address, LOOP_TILE type, int quarterTurns) {
    if (!contains(address)) {
        return;
    }
    Cell& cell = cells_[indexOf(address)];
    cell.type = type;
    // A count of 4 is stored as 4 while its mask is that of 0 turns; -1 is stored as 3.
    cell.quarterTurns = quarterTurns < 0 ? normalisedTurns(quarterTurns) : quarterTurns;
    cell.sides = openSideMask(type, normalisedTurns(quarterTurns));
}

void PuzzleBoard::turn(ColumnRow address, int quarterTurns) {
    if (contains(address)) {
        const Cell& cell = cells_[indexOf(address)];
        // The turned count is reduced to 0 to 3, so a cell placed with 4 turns and turned once
        // holds 1.
        place(address, cell.type, normalisedTurns(cell.quarterTurns + quarterTurns));
    }
}

bool PuzzleBoard::isSolved() const {
    // Each shared edge is checked once, from the cell left of it or above it; the outer edges
    // must be closed.
    for (int row = 0; row < rows_; ++row) {
        const Cell* line = &cells_[static_cast<size_t>(row) * columns_];
        if ((line[0].sides & bit(SIDE_LEFT)) != 0 ||
            (line[columns_ - 1].sides & bit(SIDE_RIGHT)) != 0) {
            return false;
        }
        for (int column = 0; column + 1 < columns_; ++column) {
            if (((line[column].sides >> SIDE_RIGHT) & 1u) !=
                ((line[column + 1].sides >> SIDE_LEFT) & 1u)) {
                return false;
            }
        }
        const bool lastRow = row + 1 == rows_;
        for (int column = 0; column < columns_; ++column) {
            const unsigned down = (line[column].sides >> SIDE_BOTTOM) & 1u;
            // The cell below lies columns_ entries further on. The last row has none, so 0 stands
            // in and an open bottom side there fails the comparison.
            const unsigned below = lastRow ? 0u : (line[column + columns_].sides >> SIDE_TOP) & 1u;
            if ((row == 0 && (line[column].sides & bit(SIDE_TOP)) != 0) || down != below) {
                return false;
            }
        }
    }
    return true;
}
