#pragma once

#include "LevelRecipe.h"
#include "LevelSolver.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace leveltools {

struct ChosenLevel {
    Design design;
    SolveReport report;
    int color = 2;
    int target = 0;
    // "drawn", or the symmetry and motif the board was drawn with.
    std::string look;
};

// The shape sets a board uses, as letters: "A", "AB", "BC", ...
std::string setsUsedBy(const PuzzleBoard& grid);

// Separate line figures on the board: groups of tiles joined by lines.
int figureCount(const Design& design);

// The levels of a recipe in order: drawn ones as drawn, generated ones chosen from unique
// candidates by the difficulty curve; every level has exactly one solution. Boards already
// in `taken` are not used again, and the chosen ones are added to it.
std::optional<std::vector<ChosenLevel>>
designLevels(const LevelRecipe& recipe, std::set<std::string>& taken, std::string* error);

} // namespace leveltools
