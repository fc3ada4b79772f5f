#pragma once

#include "LevelCatalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace leveltools {

// A level JSON object as compact text: the non-empty cells in row-major order, each with
// "type", "column", "row" and, when start rotations are given, "lastRotation".
std::string levelJson(const PuzzleBoard& grid, int color,
                      const std::vector<int>* startRotations = nullptr);

// The composer's palette: one record per listed type, a row of the board per list.
std::string paletteJson(const std::vector<std::vector<int>>& rows);

// An editing board of empty cells with a record for every cell.
std::string emptyLevelJson(int columns, int rows);

// The tutorial as stored: solved except the marked tile, which needs the recipe's taps.
std::optional<std::string> tutorialJson(const TutorialRecipe& tutorial, std::string* error);

// A file's "levels" member, one level per line.
std::string levelsArrayJson(const std::vector<ChosenLevel>& levels);

} // namespace leveltools
