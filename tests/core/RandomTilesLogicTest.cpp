/*
 * Checks the random level generator, from its size table and neighbour order up to whole levels.
 * The generator draws from the shared engine::Random, so each test that generates a level seeds it
 * first. One test replays the draws on a twin generator to pin their order and number; another
 * runs 400 seeds and checks that the lines of each level close among its own tiles.
 */
#include "Core/RandomTilesLogic.h"

#include "engine/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Turns a list of sides into the bit form of openSideMask, so lists in different orders compare
// equal.
unsigned maskOf(const std::vector<SIDES>& sides) {
    unsigned mask = 0;
    for (SIDES side : sides) {
        mask |= 1u << side;
    }
    return mask;
}

// Tries the four distinct quarter turns, as a fifth would repeat the first. The empty type opens
// nothing and so matches only mask 0.
bool shapeCanShow(LOOP_TILE type, unsigned mask) {
    for (int turns = 0; turns < 4; ++turns) {
        if (openSideMask(type, turns) == mask) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(RandomTilesLogic, BoardSizeTable) {
    struct Case {
        int a, d, e;
        int columns, rows;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 8, 8},      {3, 0, 0, 8, 8},      {5, 0, 0, 8, 8},    {6, 0, 0, 7, 8},
        {10, 0, 0, 7, 8},     {11, 0, 0, 7, 7},     {16, 0, 0, 6, 7},   {18, 0, 0, 6, 7},
        {21, 0, 0, 6, 6},     {25, 0, 0, 6, 6},     {26, 1, 1, 4, 4},   {60, 10, 11, 4, 5},
        {60, 11, 35, 5, 5},   {60, 36, 65, 6, 6},   {60, 66, 90, 7, 7}, {60, 95, 5, 8, 5},
        {60, 91, 10, 8, 5},   {60, 5, 95, 5, 8},    {60, 10, 91, 5, 8}, {100, 95, 95, 8, 8},
        {100, 90, 100, 7, 8}, {100, 100, 66, 8, 7},
    };
    // Up to a = 25 the size depends on a alone in these cases. Above that, d picks the columns and
    // e the rows: 10 gives 4, 11 gives 5, 36 gives 6, 66 gives 7 and 91 gives 8. A 4 beside an 8
    // is raised to 5, so d = 95 with e = 5 gives 8 by 5 and not 8 by 4.
    for (const Case& c : cases) {
        const auto size = RandomTilesLogic::boardSizeFor(c.a, c.d, c.e);
        EXPECT_EQ(size.columns, c.columns) << c.a << " " << c.d << " " << c.e;
        EXPECT_EQ(size.rows, c.rows) << c.a << " " << c.d << " " << c.e;
    }
}

TEST(RandomTilesLogic, NeighboursComeAboveBelowRightLeftInsideTheBoard) {
    using Addresses = std::vector<ColumnRow>;
    // This is the address of the last cell, not a size: {3, 2} stands for 4 columns and 3 rows.
    const ColumnRow last{3, 2};
    EXPECT_EQ(RandomTilesLogic::getNeighboursAdressesFrom({1, 1}, last),
              (Addresses{{1, 0}, {1, 2}, {2, 1}, {0, 1}}));
    // Neighbours beyond an edge are left out with no placeholder, and the rest keep their order.
    EXPECT_EQ(RandomTilesLogic::getNeighboursAdressesFrom({0, 0}, last),
              (Addresses{{0, 1}, {1, 0}}));
    EXPECT_EQ(RandomTilesLogic::getNeighboursAdressesFrom({3, 2}, last),
              (Addresses{{3, 1}, {2, 2}}));
    EXPECT_TRUE(RandomTilesLogic::getNeighboursAdressesFrom({0, 0}, {0, 0}).empty());
}

TEST(RandomTilesLogic, TypeFollowsTheCrossedSides) {
    struct Case {
        std::vector<SIDES> sides;
        LOOP_TILE type;
    };
    const std::vector<Case> cases = {
        {{}, LOOP_TILE_EMPTY},
        {{SIDE_RIGHT}, LOOP_TILE_END},
        {{SIDE_LEFT, SIDE_RIGHT}, LOOP_TILE_LINE},
        {{SIDE_BOTTOM, SIDE_TOP}, LOOP_TILE_LINE},
        {{SIDE_TOP, SIDE_RIGHT}, LOOP_TILE_CORNER},
        {{SIDE_LEFT, SIDE_BOTTOM}, LOOP_TILE_CORNER},
        {{SIDE_TOP, SIDE_BOTTOM, SIDE_LEFT}, LOOP_TILE_TEE},
        {{SIDE_TOP, SIDE_BOTTOM, SIDE_RIGHT, SIDE_LEFT}, LOOP_TILE_CROSS},
    };
    for (const Case& c : cases) {
        // With two sides, opposite ones make a line and adjacent ones a corner, in whatever order
        // they are listed.
        EXPECT_EQ(RandomTilesLogic::getRandomTileTypeFromConnectors(c.sides), c.type)
            << maskOf(c.sides);
        // The type says nothing about direction, so it is enough that one of its turns opens
        // exactly these sides.
        EXPECT_TRUE(shapeCanShow(c.type, maskOf(c.sides))) << maskOf(c.sides);
    }
    EXPECT_TRUE(RandomTilesLogic::containsConnector({SIDE_TOP, SIDE_LEFT}, SIDE_LEFT));
    EXPECT_FALSE(RandomTilesLogic::containsConnector({SIDE_TOP, SIDE_LEFT}, SIDE_RIGHT));
}

// Replays the draws of the first cell with a twin generator: size draws, then three draws per
// later neighbour (below, then right), then the rotation.
TEST(RandomTilesLogic, DrawsComeFromTheSharedGeneratorInOrder) {
    for (uint32_t seed : {1u, 7u, 2024u, 99991u}) {
        engine::Random::shared().seed(seed);
        engine::Random twin(seed);
        RandomTilesLogic logic;
        logic.generateLevel();

        const int a = twin.randomInt(1, 100);
        int d = 0;
        int e = 0;
        // The second and third size draws happen only above 25. Drawing them regardless would
        // shift every later number of the twin.
        if (a > 25) {
            d = twin.randomInt(1, 100);
            e = twin.randomInt(1, 100);
        }
        const auto size = RandomTilesLogic::boardSizeFor(a, d, e);
        ASSERT_EQ(logic.getBoardSize().columns, size.columns) << seed;
        ASSERT_EQ(logic.getBoardSize().rows, size.rows) << seed;

        std::vector<SIDES> firstCell;
        // The first cell has nothing above or to its left, and the neighbour order puts below
        // before right.
        for (SIDES side : {SIDE_BOTTOM, SIDE_RIGHT}) {
            const int edgeDraw = twin.randomInt(1, 100);
            // The middle draw has no part in this check, but it must be consumed to keep the twin
            // in step.
            twin.randomInt(1, 100);
            const int lineDraw = twin.randomInt(1, 100);
            // A line crosses the edge only if both draws pass: 11 with 31 gives a side, while 10
            // with 100 or 100 with 30 gives none.
            if (edgeDraw > 10 && lineDraw > 30) {
                firstCell.push_back(side);
            }
        }
        // Draws 1 to 4 become 0, 90, 180 and 270 degrees.
        const int rotation = (twin.randomInt(1, 4) - 1) * 90;
        const RandomTile& tile = logic.getTiles().front();
        EXPECT_EQ(tile.address, (ColumnRow{0, 0}));
        EXPECT_EQ(tile.connectors, firstCell) << seed;
        EXPECT_EQ(tile.rotation, rotation) << seed;

        // Every other cell draws three numbers per neighbour below or right, then a rotation.
        int laterDraws = -1 - 3 * ((size.columns > 1) + (size.rows > 1));
        // The start value takes off the first cell's draws, already replayed above. On a 4 by 4
        // board there are 24 shared edges, so the total is 16 + 3 * 24 = 88 draws; 7 belong to the
        // first cell and 81 remain.
        for (const RandomTile& cell : logic.getTiles()) {
            laterDraws += 1 + 3 * ((cell.address.column < size.columns - 1) +
                                   (cell.address.row < size.rows - 1));
        }
        for (int i = 0; i < laterDraws; ++i) {
            // Skipping raw numbers works because one randomInt is counted as one nextUInt32.
            twin.nextUInt32();
        }
        // Equal next numbers show that the generator consumed as many draws as were counted; one
        // extra or missing draw would put the two out of step.
        EXPECT_EQ(engine::Random::shared().nextUInt32(), twin.nextUInt32()) << seed;
    }
}

TEST(RandomTilesLogic, EveryGeneratedLevelIsSolvedByItsOwnLines) {
    std::set<std::pair<int, int>> sizesSeen;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        engine::Random::shared().seed(seed);
        RandomTilesLogic logic;
        logic.generateLevel();
        const auto size = logic.getBoardSize();
        sizesSeen.insert({size.columns, size.rows});
        ASSERT_GE(std::min(size.columns, size.rows), 4);
        ASSERT_LE(std::max(size.columns, size.rows), 8);
        // Sides of 4 to 8 are allowed, but not 4 with 8 in either direction, which matches the
        // size table.
        ASSERT_FALSE(std::min(size.columns, size.rows) == 4 &&
                     std::max(size.columns, size.rows) == 8);
        ASSERT_EQ(logic.getTiles().size(), static_cast<size_t>(size.columns * size.rows));
        for (size_t i = 0; i < logic.getTiles().size(); ++i) {
            const RandomTile& tile = logic.getTiles()[i];
            // Tiles are stored row by row, so the index follows from the address: on 5 columns,
            // column 2 of row 1 is tile 7.
            ASSERT_EQ(tile.address.row * size.columns + tile.address.column, static_cast<int>(i));
            ASSERT_GE(tile.type, LOOP_TILE_LINE);
            ASSERT_LE(tile.type, LOOP_TILE_EMPTY);
            ASSERT_TRUE(tile.rotation % 90 == 0 && tile.rotation >= 0 && tile.rotation < 360);
            // The connectors are the solution, while the rotation is a separate random draw. The
            // check therefore asks whether some turn shows the connectors, not whether the current
            // one does.
            ASSERT_TRUE(shapeCanShow(tile.type, maskOf(tile.connectors))) << seed;
            // Each line must be recorded on both sides of its edge: a right connector here needs a
            // left connector in the next cell.
            for (SIDES side : tile.connectors) {
                RandomTile* neighbour =
                    logic.getRegisteredTile(neighbourAddress(tile.address, side));
                ASSERT_NE(neighbour, nullptr) << "line off the board, seed " << seed;
                ASSERT_TRUE(
                    RandomTilesLogic::containsConnector(neighbour->connectors, oppositeSide(side)))
                    << seed;
            }
        }
    }
    // Guards against a generator stuck on a few sizes; the limits above leave 23 possible ones.
    EXPECT_GT(sizesSeen.size(), 10u);
}
