/*
 * Generates thirty levels from a fixed seed and checks each one as a grid of open sides. Every
 * tile's type and rotation become a four-bit mask, once for the solution and once for the start.
 * In the solution, neighbours must agree on their shared side and nothing may open over the
 * border; the start must differ from it.
 */
#include "LevelGenerator.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

using lumora_server::generateLevel;

namespace {

// Open sides as bits (1 top, 2 right, 4 bottom, 8 left) of a type at rotation 0.
int openSides(int type) {
    switch (type) {
    case 0:
    case 9:
    case 14:
        return 8 | 2;
    case 1:
    case 8:
    case 13:
        return 8 | 1;
    case 2:
    case 10:
    case 15:
        return 15;
    case 3:
    case 11:
    case 16:
        return 8 | 2 | 4;
    case 4:
    case 12:
    case 17:
        return 2;
    default:
        return 0;
    }
}

// Each quarter turn moves the bits clockwise, top to right and so on, and left wraps to top. A
// straight piece, 8 | 2 = 10, turned by 90 becomes (20 | 1) & 15 = 5, top and bottom. Degrees are
// taken as a non-negative multiple of 90.
int turned(int mask, int degrees) {
    for (int q = 0; q < degrees / 90; ++q) {
        mask = ((mask << 1) | (mask >> 3)) & 15;
    }
    return mask;
}

} // namespace

TEST(LevelGenerator, SolutionClosesEveryLineAndTheStartIsScrambled) {
    // The fixed seed gives the same levels on each run, so a failing round can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 30; ++round) {
        // The sizes run from 3 to 7 columns and 4 to 7 rows; round 7, for example, is 5 by 7.
        const int columns = 3 + round % 5, rows = 4 + round % 4;
        const auto level = generateLevel(random, columns, rows, round % 3, 1 + round % 9);
        rapidjson::Document document;
        document.Parse(level.levelString.c_str());
        ASSERT_TRUE(document.IsObject());
        // Cells without a tile stay 0, closed on all sides, so a line that leads into an empty
        // cell fails.
        std::vector<int> solved(static_cast<size_t>(columns * rows), 0);
        std::vector<int> start(solved.size(), 0);
        for (const auto& tile : document["data"].GetArray()) {
            // Row by row: row 2, column 1 in a level of 5 columns is cell 11.
            const size_t at =
                static_cast<size_t>(tile["row"].GetInt() * columns + tile["column"].GetInt());
            solved[at] = turned(openSides(tile["type"].GetInt()), tile["correctRotation"].GetInt());
            start[at] = turned(openSides(tile["type"].GetInt()), tile["lastRotation"].GetInt());
        }
        EXPECT_EQ(static_cast<int>(document["data"].Size()), level.tileCount);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int here = solved[static_cast<size_t>(row * columns + column)];
                // Outside the grid counts as closed, which covers the right and bottom borders.
                // Looking only right and down still meets each shared side once.
                const int right = column + 1 < columns
                                      ? solved[static_cast<size_t>(row * columns + column + 1)]
                                      : 0;
                const int below =
                    row + 1 < rows ? solved[static_cast<size_t>((row + 1) * columns + column)] : 0;
                EXPECT_EQ((here & 2) != 0, (right & 8) != 0) << round;
                EXPECT_EQ((here & 4) != 0, (below & 1) != 0) << round;
                // The left border, like the top one below, is no cell's right or lower neighbour,
                // so it needs its own check.
                if (column == 0) {
                    EXPECT_EQ(here & 8, 0);
                }
                if (row == 0) {
                    EXPECT_EQ(here & 1, 0);
                }
            }
        }
        // Compares open sides, not rotations: a cross turned by 90 looks the same and does not
        // count as scrambled.
        EXPECT_NE(start, solved) << round;
    }
}
