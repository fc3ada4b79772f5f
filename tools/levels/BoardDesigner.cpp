/*
 * Draws random symmetric line patterns and turns them into tile boards. drawDesign groups
 * neighbouring cell pairs into orbits, decides once per orbit whether to draw its lines, and
 * collects each cell's open sides as a bit mask. Boards that do not reach all four borders are
 * dropped; for the rest paintSets picks a shape set per cell and designFromMasks finds the tile
 * and rotation that show each mask. All chance comes from the DesignRandom passed in, so the order
 * of its draws decides which board a seed gives.
 */
#include "BoardDesigner.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <utility>

namespace leveltools {

namespace {

using CellMap = std::function<ColumnRow(ColumnRow)>;
using Edge = std::pair<int, int>;

std::vector<CellMap> symmetryGroup(Symmetry symmetry, int columns, int rows) {
    const CellMap identity = [](ColumnRow a) { return a; };
    // The maps capture by value because they are returned and outlive the parameters.
    const CellMap mirrorX = [=](ColumnRow a) { return ColumnRow{columns - 1 - a.column, a.row}; };
    const CellMap mirrorY = [=](ColumnRow a) { return ColumnRow{a.column, rows - 1 - a.row}; };
    const CellMap half = [=](ColumnRow a) {
        return ColumnRow{columns - 1 - a.column, rows - 1 - a.row};
    };
    // A clockwise quarter turn, valid on square boards: at 3 x 3 it takes (0, 0) to (2, 0), then
    // to (2, 2), then to (0, 2).
    const CellMap quarter = [=](ColumnRow a) { return ColumnRow{columns - 1 - a.row, a.column}; };
    const CellMap threeQuarters = [=](ColumnRow a) {
        return ColumnRow{a.row, rows - 1 - a.column};
    };
    const CellMap diagonal = [](ColumnRow a) { return ColumnRow{a.row, a.column}; };
    const CellMap antiDiagonal = [=](ColumnRow a) {
        return ColumnRow{columns - 1 - a.row, rows - 1 - a.column};
    };
    switch (symmetry) {
    case Symmetry::None:
        return {identity};
    case Symmetry::MirrorX:
        return {identity, mirrorX};
    case Symmetry::MirrorY:
        return {identity, mirrorY};
    case Symmetry::MirrorXY:
        return {identity, mirrorX, mirrorY, half};
    case Symmetry::Rotate180:
        return {identity, half};
    case Symmetry::Rotate90:
        return {identity, quarter, half, threeQuarters};
    case Symmetry::Full:
        return {identity, quarter, half, threeQuarters, mirrorX, mirrorY, diagonal, antiDiagonal};
    }
    return {identity};
}

bool motifAllows(const DesignRequest& request, ColumnRow cell) {
    return request.motif.empty() || request.motif[cell.row][cell.column] == '#';
}

// Groups of neighbouring-cell pairs that the symmetry maps onto each other, in board order.
std::vector<std::vector<Edge>> edgeOrbits(const DesignRequest& request, const PuzzleBoard& grid) {
    const auto group = symmetryGroup(request.symmetry, request.columns, request.rows);
    std::map<Edge, bool> seen;
    std::vector<std::vector<Edge>> orbits;
    for (int index = 0; index < grid.cellCount(); ++index) {
        // Looking right and down meets each pair once, from the cell with the lower index, so the
        // lookup in seen already has the min, max order of its keys.
        for (SIDES side : {SIDE_RIGHT, SIDE_BOTTOM}) {
            const ColumnRow a = grid.addressOf(index);
            const ColumnRow b = neighbourAddress(a, side);
            if (!grid.contains(b) || seen.count({index, grid.indexOf(b)}) != 0) {
                continue;
            }
            std::vector<Edge> orbit;
            bool allowed = true;
            // On a 3 x 3 board with MirrorX the pair 0, 1 also yields 1, 2, and both land in one
            // orbit. A pair that a map sends onto itself is added once.
            for (const CellMap& map : group) {
                const int x = grid.indexOf(map(a));
                const int y = grid.indexOf(map(b));
                const Edge edge{std::min(x, y), std::max(x, y)};
                // One cell outside the motif rules out the whole orbit, since drawing part of it
                // would break the symmetry. Its edges still count as seen and are not tried again.
                allowed = allowed && motifAllows(request, map(a)) && motifAllows(request, map(b));
                if (!seen[edge]) {
                    seen[edge] = true;
                    orbit.push_back(edge);
                }
            }
            if (allowed) {
                orbits.push_back(std::move(orbit));
            }
        }
    }
    return orbits;
}

// Gives the side's number, not its bit, for two cells that must be neighbours; rows grow
// downwards.
unsigned sideTowards(const PuzzleBoard& grid, int from, int to) {
    const ColumnRow a = grid.addressOf(from);
    const ColumnRow b = grid.addressOf(to);
    if (b.column != a.column) {
        return b.column > a.column ? SIDE_RIGHT : SIDE_LEFT;
    }
    return b.row > a.row ? SIDE_BOTTOM : SIDE_TOP;
}

bool fillsItsBox(const PuzzleBoard& grid, const std::vector<unsigned>& masks) {
    bool top = false, bottom = false, left = false, right = false;
    for (int index = 0; index < grid.cellCount(); ++index) {
        if (masks[index] == 0) {
            continue;
        }
        const ColumnRow cell = grid.addressOf(index);
        top = top || cell.row == 0;
        bottom = bottom || cell.row == grid.getRows() - 1;
        left = left || cell.column == 0;
        right = right || cell.column == grid.getColumns() - 1;
    }
    return top && bottom && left && right;
}

// 0 on the border and growing inwards: the centre of a 5 x 5 board is 2. The symmetries keep this
// distance, so painting by rings does not break them.
int ringOf(const PuzzleBoard& grid, ColumnRow cell) {
    return std::min({cell.column, cell.row, grid.getColumns() - 1 - cell.column,
                     grid.getRows() - 1 - cell.row});
}

int setIndexOf(LoopShape shape) {
    return static_cast<int>(shape);
}

std::vector<int> paintSets(const DesignRequest& request, const PuzzleBoard& grid,
                           const std::vector<unsigned>& masks, DesignRandom& random) {
    const int count = static_cast<int>(request.sets.size());
    // offset and byShape are drawn whichever paint is asked for; skipping the unused one would
    // shift later draws and change the boards a seed gives. request.sets needs at least one entry.
    const int offset = random.between(0, count - 1);
    std::vector<int> byShape(setIndexOf(LoopShape::End) + 1);
    for (int& set : byShape) {
        set = request.sets[random.between(0, count - 1)];
    }
    std::vector<int> sets(masks.size());
    for (int index = 0; index < grid.cellCount(); ++index) {
        switch (request.paint) {
        case SetPaint::Uniform:
            sets[index] = request.sets[offset];
            break;
        case SetPaint::Rings:
            // With three sets and offset 1, ring 2 takes entry (2 + 1) % 3 = 0.
            sets[index] = request.sets[(ringOf(grid, grid.addressOf(index)) + offset) % count];
            break;
        case SetPaint::Shapes:
            sets[index] = byShape[setIndexOf(shapeOf(tileTypeForMask(masks[index], 0)))];
            break;
        }
    }
    return sets;
}

} // namespace

bool symmetryFits(Symmetry symmetry, int columns, int rows) {
    return columns == rows || (symmetry != Symmetry::Rotate90 && symmetry != Symmetry::Full);
}

LOOP_TILE tileTypeForMask(unsigned mask, int shapeSet) {
    const int open = std::popcount(mask);
    const unsigned straight = (1u << SIDE_LEFT) | (1u << SIDE_RIGHT);
    const unsigned upright = (1u << SIDE_TOP) | (1u << SIDE_BOTTOM);
    LoopShape shape = LoopShape::None;
    // Two open sides make a line when they face each other, otherwise a corner; a mask of 0 keeps
    // None.
    if (open == 1) {
        shape = LoopShape::End;
    } else if (open == 2) {
        shape = mask == straight || mask == upright ? LoopShape::Line : LoopShape::Corner;
    } else if (open == 3) {
        shape = LoopShape::Tee;
    } else if (open == 4) {
        shape = LoopShape::Cross;
    }
    return tileTypeFor(shape, shapeSet);
}

Design designFromMasks(int columns, int rows, const std::vector<unsigned>& masks,
                       const std::vector<int>& sets) {
    Design design;
    design.grid = PuzzleBoard(columns, rows);
    design.drawnRotations.assign(design.grid.cellCount(), 0);
    for (int index = 0; index < design.grid.cellCount(); ++index) {
        const LOOP_TILE type = tileTypeForMask(masks[index], sets[index]);
        design.grid.place(design.grid.addressOf(index), type);
        // The first matching turn is kept: a line looks the same after two turns, so it gets 0 or
        // 90 rather than 180 or 270.
        for (int turns = 0; turns < SIDE_COUNT; ++turns) {
            if (openSideMask(type, turns) == masks[index]) {
                design.drawnRotations[index] = turns * 90;
                break;
            }
        }
    }
    return design;
}

std::optional<Design> drawDesign(const DesignRequest& request, DesignRandom& random) {
    const PuzzleBoard grid(request.columns, request.rows);
    std::vector<unsigned> masks(grid.cellCount(), 0);
    for (const auto& orbit : edgeOrbits(request, grid)) {
        if (!random.chance(request.density)) {
            continue;
        }
        for (const auto& [a, b] : orbit) {
            // Both cells open towards each other, so no drawn line ends at a closed neighbour and
            // the drawn rotations solve the board.
            masks[a] |= 1u << sideTowards(grid, a, b);
            masks[b] |= 1u << sideTowards(grid, b, a);
        }
    }
    // Checked before paintSets, so a rejected board spends no draws on painting.
    if (!fillsItsBox(grid, masks)) {
        return std::nullopt;
    }
    return designFromMasks(request.columns, request.rows, masks,
                           paintSets(request, grid, masks, random));
}

} // namespace leveltools
