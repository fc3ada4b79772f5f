#pragma once

#include <random>
#include <string>

namespace lumora_server {

struct GeneratedLevel {
    std::string levelString; // compact level JSON, scrambled, with the solution rotations
    int tileCount = 0;
};

// Draws a random network of closed lines on a board and writes it as a published level:
// each tile with its solution ("correctRotation") and a scrambled start ("lastRotation").
// `shapeSet` 0, 1 or 2 picks one of the three sets of tile types; `color` is a colour theme.
GeneratedLevel generateLevel(std::mt19937& random, int columns, int rows, int shapeSet, int color);

} // namespace lumora_server
