/*
 * Checks the solver's counts, turns and effort figures on boards small enough to reason out by
 * hand, and against an independent count on random ones. The hand-made boards come from gridOf,
 * which lays a list of tile types out row by row. The reference count walks the cells in the same
 * order and shares no search code with the solver, so agreement between the two means something.
 * Wherever a board has a solution and its turns are checked, isSolvedWith tests the reported
 * rotations separately from the count. Random boards come from seeded generators, so the rounds
 * repeat from run to run.
 */
#include "LevelSolver.h"
#include "BoardDesigner.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <vector>

using namespace leveltools;

namespace {

// The list is read in row-major order: with two columns, types[2] lands at column 0, row 1.
PuzzleBoard gridOf(int columns, int rows, const std::vector<int>& types) {
    PuzzleBoard grid(columns, rows);
    for (size_t i = 0; i < types.size(); ++i) {
        grid.place(grid.addressOf(i), static_cast<LOOP_TILE>(types[i]));
    }
    return grid;
}

// Plain backtracking in row-major order over the distinct open-side sets of every cell, each
// checked against the cells above and to the left and against the board's edge.
int countByBacktracking(const PuzzleBoard& grid, std::vector<unsigned>& chosen, int cell) {
    // Every cell has passed its checks by now, including those against the right and bottom edges,
    // so this path is one full solution.
    if (cell == grid.cellCount()) {
        return 1;
    }
    const ColumnRow at = grid.addressOf(cell);
    // A mask holds one bit per side, at the position given by the side's SIDES value.
    auto open = [](unsigned mask, SIDES side) { return (mask >> side & 1u) != 0; };
    std::vector<unsigned> tried;
    int count = 0;
    for (int turns = 0; turns < 4; ++turns) {
        const unsigned mask = openSideMask(grid.getCells()[cell].type, turns);
        // Turns that leave the same sides open count as one choice. A line has two distinct masks
        // over its four turns and a cross has one; without this a line would double the count.
        if (std::find(tried.begin(), tried.end(), mask) != tried.end()) {
            continue;
        }
        tried.push_back(mask);
        const bool left = at.column > 0 && open(chosen[cell - 1], SIDE_RIGHT);
        const bool top = at.row > 0 && open(chosen[cell - grid.getColumns()], SIDE_BOTTOM);
        // Sides must match both ways: an open side needs an open neighbour and a closed one a
        // closed neighbour. In column 0 and row 0, left and top are false, so the board's edge
        // acts as a closed neighbour. The right and bottom sides are checked later by the cells
        // they touch, except on the last column and row, where no such cell exists.
        if (open(mask, SIDE_LEFT) != left || open(mask, SIDE_TOP) != top ||
            (at.column == grid.getColumns() - 1 && open(mask, SIDE_RIGHT)) ||
            (at.row == grid.getRows() - 1 && open(mask, SIDE_BOTTOM))) {
            continue;
        }
        // No undo is needed after the recursive call, because deeper cells read only entries
        // before their own and the next mask overwrites this one.
        chosen[cell] = mask;
        count += countByBacktracking(grid, chosen, cell + 1);
    }
    return count;
}

// The zeros are placeholders: a cell's entry is written before the cells to its right and below
// read it.
int referenceCount(const PuzzleBoard& grid) {
    std::vector<unsigned> chosen(grid.cellCount(), 0);
    return countByBacktracking(grid, chosen, 0);
}

// Types 6 and 7 are absent from the table, and 3, 4 and 12 stand in it twice, which gives each of
// them two of the 19 places.
LOOP_TILE randomType(DesignRandom& random) {
    static const int types[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 4, 12, 3};
    return static_cast<LOOP_TILE>(types[random.between(0, std::size(types) - 1)]);
}

} // namespace

TEST(LevelSolver, CountsSmallBoardsUpToTurnsThatDoNotMatter) {
    // These must stay constants with constant initialisers: the braced int lists below would
    // otherwise reject the unsigned values as narrowing.
    const unsigned C = LOOP_TILE_CORNER, E = LOOP_TILE_END, L = LOOP_TILE_LINE, X = LOOP_TILE_CROSS,
                   T = LOOP_TILE_TEE, N = LOOP_TILE_EMPTY;
    struct Case {
        const char* name;
        PuzzleBoard grid;
        int solutions;
    };
    const std::vector<Case> cases = {
        {"square of corners", gridOf(2, 2, {C, C, C, C}), 1},
        {"two facing stubs", gridOf(2, 1, {E, E}), 1},
        {"stub, line and stub: the line's half turn is the same", gridOf(3, 1, {E, L, E}), 1},
        {"four stubs pair up two ways", gridOf(2, 2, {E, E, E, E}), 2},
        {"one stub has nowhere to go", gridOf(1, 1, {E}), 0},
        {"a cross always runs off a small board", gridOf(1, 1, {X}), 0},
        {"an odd number of line ends", gridOf(3, 1, {E, E, E}), 0},
        {"all empty is solved", gridOf(3, 2, {N, N, N, N, N, N}), 1},
        {"cross in a ring of tees and corners", gridOf(3, 3, {C, T, C, T, X, T, C, T, C}), 1},
    };
    for (const Case& c : cases) {
        // A limit of 2 is enough to tell no solution, one solution and several apart.
        const SolveReport report = LevelSolver(c.grid).solve(2);
        EXPECT_EQ(report.solutions, c.solutions) << c.name;
        if (c.solutions > 0) {
            EXPECT_TRUE(isSolvedWith(c.grid, report.rotations)) << c.name;
        } else {
            EXPECT_TRUE(report.rotations.empty()) << c.name;
        }
    }
}

TEST(LevelSolver, AgreesWithPlainBacktrackingOnRandomBoards) {
    DesignRandom random(77);
    int solvable = 0, ambiguous = 0;
    for (int round = 0; round < 1000; ++round) {
        const int columns = random.between(1, 6), rows = random.between(1, 5);
        PuzzleBoard grid(columns, rows);
        // Even rounds fill the board with unrelated tiles; odd rounds use a drawn design, which
        // brings in boards that can be solved.
        if (round % 2 == 0) {
            for (int index = 0; index < grid.cellCount(); ++index) {
                grid.place(grid.addressOf(index), randomType(random));
            }
        } else {
            DesignRequest request;
            request.columns = columns;
            request.rows = rows;
            request.symmetry = Symmetry::None;
            request.density = random.between(30, 90);
            auto design = drawDesign(request, random);
            if (!design) {
                continue;
            }
            grid = design->grid;
        }
        const int expected = referenceCount(grid);
        // The reference has no limit, so this equality needs a limit no board's count exceeds.
        const SolveReport report = LevelSolver(grid).solve(1000);
        ASSERT_EQ(report.solutions, expected) << "round " << round;
        // Capped at 2, a count of 5 must come back as 2, while 0 and 1 stay as they are.
        EXPECT_EQ(LevelSolver(grid).solve(2).solutions, std::min(expected, 2));
        if (expected > 0) {
            EXPECT_TRUE(isSolvedWith(grid, report.rotations));
        }
        solvable += expected > 0 ? 1 : 0;
        ambiguous += expected > 1 ? 1 : 0;
    }
    // These floors keep the comparison meaningful: if nearly every board had no solution, agreeing
    // on 0 would prove little.
    EXPECT_GT(solvable, 200);
    EXPECT_GT(ambiguous, 8);
}

TEST(LevelSolver, CountingStopsAtTheLimit) {
    const int E = LOOP_TILE_END;
    // A 4 x 2 board of stubs pairs up in five ways.
    const PuzzleBoard grid = gridOf(4, 2, {E, E, E, E, E, E, E, E});
    // Each pair of facing stubs covers two cells like a domino, and boards two rows high with 1,
    // 2, 3 and 4 columns can be covered in 1, 2, 3 and 5 ways.
    EXPECT_EQ(LevelSolver(grid).solve(100).solutions, 5);
    EXPECT_EQ(LevelSolver(grid).solve(2).solutions, 2);
    EXPECT_EQ(LevelSolver(grid).solve(1).solutions, 1);
}

TEST(LevelSolver, ReportsWhatDeductionLeavesToGuessing) {
    const int C = LOOP_TILE_CORNER, E = LOOP_TILE_END;
    const SolveReport forced = LevelSolver(gridOf(2, 2, {C, C, C, C})).solve();
    EXPECT_EQ(forced.freeTiles, 4);
    // Each corner touches two board edges, so its two open sides are fixed without a guess.
    EXPECT_EQ(forced.undecided, 0);
    EXPECT_EQ(forced.guesses, 0);
    EXPECT_GE(forced.rounds, 1);
    EXPECT_EQ(forced.difficulty, difficultyOf(forced));

    const SolveReport open = LevelSolver(gridOf(2, 2, {E, E, E, E})).solve();
    // Each stub can face either of two neighbours and no edge settles which, so all four stay open
    // until one is guessed.
    EXPECT_EQ(open.undecided, 4);
    EXPECT_GE(open.guesses, 1);
    EXPECT_GT(open.difficulty, forced.difficulty);
}

TEST(LevelSolver, LongerChainsTakeMoreRounds) {
    const int C = LOOP_TILE_CORNER, L = LOOP_TILE_LINE;
    // Every tile of a one-cell-wide ring is forced by the board's edge at once; a board of
    // corners is decided from its corners inwards.
    const SolveReport ring = LevelSolver(gridOf(5, 2, {C, L, L, L, C, C, L, L, L, C})).solve();
    EXPECT_EQ(ring.solutions, 1);
    EXPECT_EQ(ring.rounds, 1);
    const SolveReport bigger =
        LevelSolver(gridOf(4, 4, {C, C, C, C, C, C, C, C, C, C, C, C, C, C, C, C})).solve();
    EXPECT_EQ(bigger.solutions, 1);
    // The tile at (0,0) opens right and down, so (1,0) must open left and down, which in turn
    // closes the left side of (2,0). Only the comparison is checked, not an exact number of
    // rounds.
    EXPECT_GT(bigger.rounds, ring.rounds);
}

TEST(LevelSolver, SolvesLargeBoardsAndProvesBrokenOnesUnsolvable) {
    DesignRandom random(2024);
    for (int round = 0; round < 20; ++round) {
        DesignRequest request;
        request.columns = 9;
        request.rows = 12;
        request.symmetry = round % 2 == 0 ? Symmetry::None : Symmetry::MirrorXY;
        request.density = random.between(40, 90);
        request.sets = {0, 1, 2};
        request.paint = SetPaint::Shapes;
        auto design = drawDesign(request, random);
        ASSERT_TRUE(design.has_value());
        const SolveReport report = LevelSolver(design->grid).solve();
        ASSERT_GE(report.solutions, 1);
        EXPECT_TRUE(isSolvedWith(design->grid, report.rotations));

        PuzzleBoard broken = design->grid;
        for (int index = 0; index < broken.cellCount(); ++index) {
            if (shapeOf(broken.getCells()[index].type) == LoopShape::Corner) {
                // A corner has two open sides and a stub one, so the swap makes the board's total
                // odd, say 40 to 39. Each join uses two open sides, so no turning can solve it.
                // Only one tile may be swapped: a second swap would make the total even again.
                broken.place(broken.addressOf(index), LOOP_TILE_END);
                break;
            }
        }
        EXPECT_EQ(LevelSolver(broken).solve().solutions, 0) << "round " << round;
    }
}

TEST(LevelSolver, ReadsLevelJson) {
    rapidjson::Document level;
    // The last record names its cell before its type, so the reader must not depend on the order
    // of members.
    level.Parse(R"({"data":[{"type":4,"column":0,"row":0},{"type":12,"column":1,"row":0},
        {"type":7,"column":0,"row":1},{"column":1,"row":1,"type":5}],"staticColor":3})");
    const SolveReport report = solveLevelValue(level);
    EXPECT_EQ(report.solutions, 1);
    // Rotations are in degrees, one per cell in row-major order, so entry 1 belongs to column 1,
    // row 0.
    ASSERT_EQ(report.rotations.size(), 4u);
    EXPECT_EQ(report.rotations[0], 0);
    EXPECT_EQ(report.rotations[1], 180);
}
