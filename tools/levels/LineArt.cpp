/*
 * Turns a text drawing into a side mask and a shape set for each cell, then hands both arrays to
 * designFromMasks. The first pass records every join on both cells it touches, so a cell's mask
 * may gain bits before or after its own mark is read. Only once that pass is complete can the
 * second one compare marks with joins.
 */
#include "LineArt.h"

#include <algorithm>

namespace leveltools {

namespace {

// Lines may differ in length, so a position outside the text reads as a space, which means an
// empty cell or no join.
char at(const std::vector<std::string>& lines, int x, int y) {
    if (y < 0 || y >= static_cast<int>(lines.size()) || x < 0 ||
        x >= static_cast<int>(lines[y].size())) {
        return ' ';
    }
    return lines[y][x];
}

int setOfCell(char c) {
    switch (c) {
    case 'o':
    case 'a':
        return 0;
    case 'b':
        return 1;
    case 'c':
        return 2;
    default:
        return -1;
    }
}

bool isEmptyCell(char c) {
    return c == ' ' || c == '.';
}

bool isOpenEdge(char c) {
    return c == '-' || c == '|';
}

} // namespace

std::optional<Design> readLineArt(const std::vector<std::string>& lines, std::string* error) {
    size_t width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, line.size());
    }
    // Rounding up keeps a trailing cell: 5 characters give 3 columns, while 4 give 2 and leave the
    // last character as an edge position.
    const int columns = static_cast<int>(width + 1) / 2;
    const int rows = static_cast<int>(lines.size() + 1) / 2;
    if (columns == 0 || rows == 0) {
        *error = "empty drawing";
        return std::nullopt;
    }
    const PuzzleBoard grid(columns, rows);
    std::vector<unsigned> masks(grid.cellCount(), 0);
    std::vector<int> sets(grid.cellCount(), -1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = grid.indexOf({column, row});
            const char cell = at(lines, 2 * column, 2 * row);
            sets[index] = setOfCell(cell);
            // A set of -1 covers empty and unknown marks alike, so the character itself has to
            // tell them apart.
            if (sets[index] < 0 && !isEmptyCell(cell)) {
                *error = std::string("unknown cell mark '") + cell + "'";
                return std::nullopt;
            }
            if (isOpenEdge(at(lines, 2 * column + 1, 2 * row))) {
                masks[index] |= 1u << SIDE_RIGHT;
                if (column + 1 < columns) {
                    masks[index + 1] |= 1u << SIDE_LEFT;
                }
            }
            if (isOpenEdge(at(lines, 2 * column, 2 * row + 1))) {
                masks[index] |= 1u << SIDE_BOTTOM;
                if (row + 1 < rows) {
                    masks[index + columns] |= 1u << SIDE_TOP;
                }
            }
        }
    }
    for (int index = 0; index < grid.cellCount(); ++index) {
        const ColumnRow cell = grid.addressOf(index);
        // An edge drawn past the last cell has nothing to join: "o-" gives one column whose right
        // side is open.
        const bool leavesBoard =
            ((masks[index] >> SIDE_RIGHT & 1u) && cell.column + 1 == columns) ||
            ((masks[index] >> SIDE_BOTTOM & 1u) && cell.row + 1 == rows);
        // A tile needs at least one join and an empty cell must have none, so a lone 'o' is
        // rejected.
        if (leavesBoard || (sets[index] < 0) != (masks[index] == 0)) {
            *error = "line and cell disagree at column " + std::to_string(cell.column) + ", row " +
                     std::to_string(cell.row);
            return std::nullopt;
        }
    }
    return designFromMasks(columns, rows, masks, sets);
}

} // namespace leveltools
