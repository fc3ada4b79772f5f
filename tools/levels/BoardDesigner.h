#pragma once

#include "Core/PuzzleBoard.h"
#include "DesignRandom.h"

#include <optional>
#include <string>
#include <vector>

namespace leveltools {

enum class Symmetry { None, MirrorX, MirrorY, MirrorXY, Rotate180, Rotate90, Full };

// How the shape sets are spread over a board; each rule keeps the board's symmetry.
enum class SetPaint { Uniform, Rings, Shapes };

struct DesignRequest {
    int columns = 3;
    int rows = 3;
    Symmetry symmetry = Symmetry::MirrorXY;
    // Chance in percent that a line is drawn between two neighbouring cells (for each group
    // of sides the symmetry ties together).
    int density = 60;
    // Rows of '#' (cells that may carry lines) and '.'; empty means every cell.
    std::vector<std::string> motif;
    std::vector<int> sets = {0};
    SetPaint paint = SetPaint::Uniform;
};

struct Design {
    PuzzleBoard grid;
    // The turns (degrees, row-major) the lines were drawn in; a solution by construction.
    std::vector<int> drawnRotations;
};

// Whether the symmetry fits a board of that size (quarter turns need a square).
bool symmetryFits(Symmetry symmetry, int columns, int rows);

// Draws symmetric lines and turns every cell's lines into a tile. Null when the lines leave
// an outer row or column empty, so the board would come out smaller than asked.
std::optional<Design> drawDesign(const DesignRequest& request, DesignRandom& random);

// The tile type showing exactly the open sides of the mask, in a shape set.
LOOP_TILE tileTypeForMask(unsigned mask, int shapeSet);

// The tiles of a board whose open sides (row-major masks) are drawn in the given sets.
Design designFromMasks(int columns, int rows, const std::vector<unsigned>& masks,
                       const std::vector<int>& sets);

} // namespace leveltools
