#pragma once

#include "BoardDesigner.h"

#include <string>
#include <vector>

namespace leveltools {

// A level drawn as text: cells on even columns of even lines ('a', 'b' or 'c' a tile of that
// shape set, 'o' the same as 'a', ' ' or '.' an empty cell), '-' between two cells a line
// joining them across, '|' below a cell a line joining it to the cell beneath.
//
//   o-o-o
//   |   |
//   o-o-o
//
// Sets error and returns nothing when the drawing is malformed.
std::optional<Design> readLineArt(const std::vector<std::string>& lines, std::string* error);

} // namespace leveltools
