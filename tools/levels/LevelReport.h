#pragma once

#include "LevelCatalogue.h"

#include <string>
#include <vector>

namespace leveltools {

// One line per level: index, size, tiles, sets used, solutions and the difficulty with its
// parts and the target it was chosen for.
std::string levelTable(const std::string& title, const std::vector<ChosenLevel>& levels);

// The difficulty curve in blocks of ten levels, with a bar per block.
std::string curveSummary(const std::string& title, const std::vector<ChosenLevel>& levels);

int tileCount(const PuzzleBoard& grid);

} // namespace leveltools
