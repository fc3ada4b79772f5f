/*
 * Draws a board size, lays out blank cells and then decides each cell's lines in row-major order.
 * decideLines takes over a line that an earlier neighbour has already opened towards the cell, and
 * rolls for a new one only towards neighbours not yet decided. The finished side list picks the
 * tile type, and a random start rotation is stored beside it.
 */
#include "Core/RandomTilesLogic.h"

#include "engine/Random.h"

#include <algorithm>

namespace {

constexpr int TILE_TURN_DEGREES = 90;
// Board sizes drawn directly from the first draw, one row per five points of it.
constexpr int FIXED_SIZE_LIMIT = 25;
constexpr RandomTilesLogic::BoardSize FIXED_SIZES[] = {{8, 8}, {7, 8}, {7, 7}, {6, 7}, {6, 6}};
// The order in which a cell looks at its neighbours: above, below, right, left.
constexpr SIDES NEIGHBOUR_ORDER[] = {SIDE_TOP, SIDE_BOTTOM, SIDE_RIGHT, SIDE_LEFT};

int percent() {
    return engine::Random::shared().randomInt(1, 100);
}

// One side of the board from a draw of 1..100.
int sideFromDraw(int draw) {
    if (draw <= 10) {
        return 4;
    }
    if (draw <= 35) {
        return 5;
    }
    if (draw <= 65) {
        return 6;
    }
    return draw <= 90 ? 7 : 8;
}

} // namespace

RandomTilesLogic::BoardSize RandomTilesLogic::boardSizeFor(int a, int d, int e) {
    if (a >= 1 && a <= FIXED_SIZE_LIMIT) {
        // Draws 1 to 5 give entry 0, 6 to 10 entry 1 and 21 to 25 entry 4, so the division stays
        // inside the table.
        return FIXED_SIZES[(a - 1) / 5];
    }
    BoardSize size{sideFromDraw(d), sideFromDraw(e)};
    // The most stretched boards, 4 by 8 either way, get their short side raised to 5.
    if (size.rows == 4 && size.columns == 8) {
        size.rows = 5;
    }
    if (size.rows == 8 && size.columns == 4) {
        size.columns = 5;
    }
    return size;
}

RandomTilesLogic::BoardSize RandomTilesLogic::drawBoardSize() {
    const int a = percent();
    // A fixed size uses up one number of the generator and a free size three, so the draws that
    // follow start at different points.
    if (a <= FIXED_SIZE_LIMIT) {
        return boardSizeFor(a, 0, 0);
    }
    const int d = percent();
    const int e = percent();
    return boardSizeFor(a, d, e);
}

void RandomTilesLogic::generateLevel() {
    generateLevel(drawBoardSize());
}

void RandomTilesLogic::generateLevel(BoardSize size) {
    tiles_.clear();
    size_ = size;
    tiles_.reserve(static_cast<size_t>(size_.columns * size_.rows));
    for (int row = 0; row < size_.rows; ++row) {
        for (int column = 0; column < size_.columns; ++column) {
            tiles_.emplace_back(ColumnRow{column, row});
        }
    }
    // All cells must exist before the first is decided: a missing neighbour counts as the board's
    // edge, and no line could lead right or down.
    for (RandomTile& tile : tiles_) {
        decideLines(tile);
    }
}

void RandomTilesLogic::decideLines(RandomTile& tile) {
    const bool edge = isEdgeCell(tile.address);
    tile.connectors.reserve(4);
    for (SIDES side : NEIGHBOUR_ORDER) {
        RandomTile* neighbour = getRegisteredTile(neighbourAddress(tile.address, side));
        if (neighbour == nullptr) {
            continue;
        }
        if (containsConnector(neighbour->connectors, oppositeSide(side))) {
            // A neighbour gets its type at the end of its own call. One that is decided and opened
            // no line towards this cell matches neither branch, so their shared edge stays closed
            // for both.
            tile.connectors.push_back(side);
        } else if (neighbour->type == LOOP_TILE_NOT_SET) {
            // All three numbers are drawn although an edge cell ignores f and an inner cell
            // ignores e; leaving one out would shift every later draw of the same seed.
            const int e = percent();
            const int f = percent();
            const int g = percent();
            // With even draws an edge cell opens a line in 0.9 x 0.7 = 63 percent of cases, an
            // inner one in 0.95 x 0.7 = 66.5 percent.
            if ((edge ? e > 10 : f > 5) && g > 30) {
                tile.connectors.push_back(side);
            }
        }
    }
    tile.type = getRandomTileTypeFromConnectors(tile.connectors);
    // This is only the start position; the connectors go on describing the solved one.
    tile.rotation = (engine::Random::shared().randomInt(1, 4) - 1) * TILE_TURN_DEGREES;
}

bool RandomTilesLogic::isEdgeCell(ColumnRow address) const {
    return address.column == 0 || address.row == 0 || address.column == size_.columns - 1 ||
           address.row == size_.rows - 1;
}

RandomTile* RandomTilesLogic::getRegisteredTile(ColumnRow address) {
    // The cells are stored row-major, each at its own index.
    if (address.column < 0 || address.column >= size_.columns || address.row < 0 ||
        address.row >= size_.rows) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(address.row * size_.columns + address.column);
    return index < tiles_.size() ? &tiles_[index] : nullptr;
}

std::vector<ColumnRow> RandomTilesLogic::getNeighboursAdressesFrom(ColumnRow cell, ColumnRow last) {
    std::vector<ColumnRow> addresses;
    for (SIDES side : {SIDE_TOP, SIDE_BOTTOM, SIDE_RIGHT, SIDE_LEFT}) {
        const ColumnRow next = neighbourAddress(cell, side);
        if (next.column >= 0 && next.row >= 0 && next.column <= last.column &&
            next.row <= last.row) {
            addresses.push_back(next);
        }
    }
    return addresses;
}

std::vector<RandomTile*>
RandomTilesLogic::getRegisteredTilesByAddress(const std::vector<ColumnRow>& addresses) {
    std::vector<RandomTile*> found;
    for (ColumnRow address : addresses) {
        if (RandomTile* tile = getRegisteredTile(address)) {
            found.push_back(tile);
        }
    }
    return found;
}

bool RandomTilesLogic::containsConnector(const std::vector<SIDES>& connectors, SIDES side) {
    return std::find(connectors.begin(), connectors.end(), side) != connectors.end();
}

LOOP_TILE RandomTilesLogic::getRandomTileTypeFromConnectors(const std::vector<SIDES>& connectors) {
    switch (connectors.size()) {
    case 0:
        return LOOP_TILE_EMPTY;
    case 1:
        return LOOP_TILE_END;
    case 2:
        // Top and bottom face each other and make a line; top and right make a corner. The list
        // must hold no side twice, as its length alone picks the other shapes.
        return connectors[1] == oppositeSide(connectors[0]) ? LOOP_TILE_LINE : LOOP_TILE_CORNER;
    case 3:
        return LOOP_TILE_TEE;
    default:
        return LOOP_TILE_CROSS;
    }
}
