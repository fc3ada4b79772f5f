#pragma once

#include "Core/PuzzleBoard.h"

#include <cstdint>
#include <rapidjson/document.h>
#include <vector>

namespace leveltools {

struct SolveReport {
    // Distinct solutions found, stopping at the limit. Two solutions differ when some cell
    // shows a different set of open sides, so turns of crosses, empty cells or a line turned
    // half way round do not count.
    int solutions = 0;
    // Degrees per cell (row-major) of the first solution; empty when there is none.
    std::vector<int> rotations;
    // Tiles that can show more than one set of open sides.
    int freeTiles = 0;
    // Waves of local deduction before it stalls: the length of the longest chain of forced
    // tiles.
    int rounds = 0;
    // Tiles that local deduction alone leaves open.
    int undecided = 0;
    // Search nodes where local deduction had to guess, over the whole search.
    int guesses = 0;
    // The figure levels are ranked by (see difficultyOf).
    int difficulty = 0;

    bool isUnique() const { return solutions == 1; }
};

// Work a player needs: every free tile is turned at least once, every deduction wave costs
// a look over the board, every guess costs a trial; guesses weigh most.
constexpr int FREE_TILE_WEIGHT = 1;
constexpr int ROUND_WEIGHT = 3;
constexpr int GUESS_WEIGHT = 10;
int difficultyOf(const SolveReport& report);

// Constraint propagation over the open sides of neighbouring cells, then search with the
// most constrained cell first, independent parts of the board counted apart.
class LevelSolver {
public:
    explicit LevelSolver(const PuzzleBoard& grid);

    SolveReport solve(int solutionLimit = 2);

private:
    using Domains = std::vector<uint8_t>;

    struct Cell {
        unsigned masks[4] = {};
        int turns[4] = {};
        int count = 0;
        int degree = 0;
        int neighbours[4] = {-1, -1, -1, -1};
    };

    uint8_t filtered(int cell, const Domains& domains) const;
    bool propagate(Domains& domains, std::vector<int> dirty, int* waves) const;
    int search(const Domains& domains, const std::vector<int>& scope, int limit, Domains* first);
    int searchComponent(const Domains& domains, const std::vector<int>& component, int limit,
                        Domains* first);
    std::vector<std::vector<int>> components(const Domains& domains,
                                             const std::vector<int>& scope) const;
    bool hasEvenOpenEnds(const Domains& domains, const std::vector<int>& component) const;
    int pickBranchCell(const Domains& domains, const std::vector<int>& component) const;
    std::vector<int> rotationsOf(const Domains& domains) const;

    PuzzleBoard grid_;
    std::vector<Cell> cells_;
    int guesses_ = 0;
};

SolveReport solveLevelValue(const rapidjson::Value& level, int solutionLimit = 2);

// Whether the board is solved with each cell turned by the given degrees (row-major).
bool isSolvedWith(const PuzzleBoard& board, const std::vector<int>& rotations);

} // namespace leveltools
