#pragma once

#include "Core/LoopTypes.h"
#include "Core/RandomTile.h"

#include <vector>

// Builds a random puzzle that is solvable by construction: every line between two cells is
// decided once for both of them. All draws come from the engine's shared generator, in a
// fixed order, so one seed always gives the same level.
class RandomTilesLogic {
public:
    struct BoardSize {
        int columns = 0;
        int rows = 0;
    };

    // Clears the tiles and generates a new level into them.
    void generateLevel();
    // The same on a board of the given size, drawing no size.
    void generateLevel(BoardSize size);

    // The cells in row-major order.
    const std::vector<RandomTile>& getTiles() const { return tiles_; }
    BoardSize getBoardSize() const { return size_; }

    RandomTile* getRegisteredTile(ColumnRow address);
    // Neighbours inside the board whose last column and row are `last`: above, below, right,
    // left.
    static std::vector<ColumnRow> getNeighboursAdressesFrom(ColumnRow cell, ColumnRow last);
    std::vector<RandomTile*> getRegisteredTilesByAddress(const std::vector<ColumnRow>& addresses);
    static bool containsConnector(const std::vector<SIDES>& connectors, SIDES side);
    // The first-set type whose shape has exactly these sides.
    static LOOP_TILE getRandomTileTypeFromConnectors(const std::vector<SIDES>& connectors);

    // The board size for the draws a (1..100) and, when a is above 25, d and e (1..100).
    static BoardSize boardSizeFor(int a, int d, int e);

private:
    static BoardSize drawBoardSize();
    void decideLines(RandomTile& tile);
    bool isEdgeCell(ColumnRow address) const;

    BoardSize size_;
    std::vector<RandomTile> tiles_;
};
