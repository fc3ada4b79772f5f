/*
 * Builds small boards from text and checks when PuzzleBoard counts them as solved, how turns move
 * a cell's open sides, and what happens off the board. A board is solved when no open side is left
 * facing an edge, an empty cell or a closed side, so a board without lines is solved too.
 */
#include "Core/PuzzleBoard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A board from rows of cells, each "type:turns" or "." for an empty cell.
PuzzleBoard boardOf(const std::vector<std::vector<std::string>>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // no shorter.
    PuzzleBoard board(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int row = 0; row < board.getRows(); ++row) {
        for (int column = 0; column < board.getColumns(); ++column) {
            const std::string& cell = rows[row][column];
            if (cell != ".") {
                const auto colon = cell.find(':');
                // The number before the colon is the raw LOOP_TILE value and the one after it the
                // quarter turns given to place.
                board.place({column, row}, static_cast<LOOP_TILE>(std::stoi(cell.substr(0, colon))),
                            std::stoi(cell.substr(colon + 1)));
            }
        }
    }
    return board;
}

} // namespace

TEST(PuzzleBoard, SolvedWhenEveryOpenSideMeetsAnOpenSide) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        bool solved;
    };
    // At rest a corner (1) opens left and top, an end (4) right, a line (0) left and right.
    const std::vector<Case> cases = {
        {"ring of four corners", {{"1:2", "1:3"}, {"1:1", "1:0"}}, true},
        {"ring with one corner off", {{"1:2", "1:3"}, {"1:1", "1:1"}}, false},
        {"every cell empty", {{".", "."}, {".", "."}}, true},
        {"end pointing off the top", {{"4:3"}}, false},
        {"two ends facing", {{"4:1"}, {"4:3"}}, true},
        {"end, corner and end", {{"4:0", "1:3"}, {".", "4:3"}}, true},
        {"end facing an empty cell", {{"4:0", "."}}, false},
        {"sets mix freely", {{"12:0", "4:2"}}, true},
        {"line through the bottom edge", {{"4:1"}, {"0:1"}}, false},
        {"full round counts as rest", {{"4:4", "4:6"}}, true},
    };
    // In the solved ring the top left corner, turned twice, opens right and bottom; its right
    // neighbour, turned three times, opens bottom and left. The lower two open top and right, then
    // left and top, so each opening meets another.
    for (const Case& c : cases) {
        EXPECT_EQ(boardOf(c.rows).isSolved(), c.solved) << c.name;
    }
}

TEST(PuzzleBoard, TurnsMoveTheOpenSidesAndStayInOneRound) {
    PuzzleBoard board = boardOf({{"1:0"}});
    EXPECT_EQ(board.cellAt({0, 0}).sides, (1u << SIDE_LEFT) | (1u << SIDE_TOP));
    board.turn({0, 0});
    EXPECT_EQ(board.cellAt({0, 0}).sides, (1u << SIDE_TOP) | (1u << SIDE_RIGHT));
    // One turn is already made, so seven more complete two rounds and the count returns to 0.
    board.turn({0, 0}, 7);
    EXPECT_EQ(board.cellAt({0, 0}).quarterTurns, 0);
    EXPECT_EQ(board.cellAt({0, 0}).sides, (1u << SIDE_LEFT) | (1u << SIDE_TOP));
    board.place({0, 0}, LOOP_TILE_CORNER, -1);
    EXPECT_EQ(board.cellAt({0, 0}).quarterTurns, 3);
}

TEST(PuzzleBoard, OffTheBoardReadsEmptyAndIgnoresChanges) {
    PuzzleBoard board(2, 1);
    // One address lies left of the 2 by 1 board, one just past its last column and one just past
    // its last row.
    for (const ColumnRow& address : {ColumnRow{-1, 0}, ColumnRow{2, 0}, ColumnRow{0, 1}}) {
        board.place(address, LOOP_TILE_CROSS);
        board.turn(address);
        EXPECT_FALSE(board.contains(address));
        EXPECT_EQ(board.cellAt(address).type, LOOP_TILE_EMPTY);
    }
    // A cross stored in any cell would have an opening over an edge, so this also shows that the
    // three places had no effect.
    EXPECT_TRUE(board.isSolved());
    EXPECT_TRUE(PuzzleBoard(0, 5).isSolved());
    // A board with no columns gives up its rows as well.
    EXPECT_EQ(PuzzleBoard(0, 5).getRows(), 0);
}
