/*
 * Makes a puzzle backwards, from its solved state. Random links between neighbouring cells give
 * each cell a mask of open sides, each mask becomes a tile type with a solution rotation, and a
 * random start rotation then hides the solution. The board needs at least four cells, because
 * drawing repeats until four tiles exist.
 */
#include "LevelGenerator.h"

#include <array>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <vector>

namespace lumora_server {

namespace {

// Open sides as bits: 1 top, 2 right, 4 bottom, 8 left.
constexpr int TOP = 1, RIGHT = 2, BOTTOM = 4, LEFT = 8;

// Masks that differ only by quarter turns share one shape.
struct Shape {
    int mask;                 // open sides at rotation 0
    std::array<int, 3> types; // the shape's type in each of the three sets
};

// Turned through four quarters, these five cover all 15 nonzero masks: 2 straights, 4 corners, 1
// cross, 4 three-way tiles and 4 ends.
constexpr std::array<Shape, 5> SHAPES = {{
    {LEFT | RIGHT, {0, 9, 14}},
    {LEFT | TOP, {1, 8, 13}},
    {LEFT | RIGHT | TOP | BOTTOM, {2, 10, 15}},
    {LEFT | RIGHT | BOTTOM, {3, 11, 16}},
    {RIGHT, {4, 12, 17}},
}};

// The top bit wraps round to the lowest: LEFT (8) gives 16 | 1 = 17, and & 15 leaves TOP (1).
int turnedClockwise(int mask) {
    return ((mask << 1) | (mask >> 3)) & 15;
}

struct Tile {
    int column, row, type, solution, start;
};

// The type and the quarter turns that give a cell exactly the open sides it needs.
void shapeFor(int mask, int shapeSet, Tile& tile) {
    // The first match wins, so a symmetric shape gets its smallest turn: a vertical straight (5)
    // is 1 quarter, never 3. The corner TOP | RIGHT (3) is LEFT | TOP (9) turned once.
    for (const Shape& shape : SHAPES) {
        int turned = shape.mask;
        for (int quarter = 0; quarter < 4; ++quarter, turned = turnedClockwise(turned)) {
            if (turned == mask) {
                tile.type = shape.types[static_cast<size_t>(shapeSet)];
                tile.solution = quarter;
                return;
            }
        }
    }
}

// Each cell draws only its right and lower link, so a neighbouring pair is drawn once. Both cells
// get their bit together, which leaves no open side facing a closed one or the board's edge.
std::vector<int> drawMasks(std::mt19937& random, int columns, int rows) {
    std::vector<int> masks(static_cast<size_t>(columns * rows), 0);
    std::bernoulli_distribution link(0.55);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const size_t here = static_cast<size_t>(row * columns + column);
            if (column + 1 < columns && link(random)) {
                masks[here] |= RIGHT;
                masks[here + 1] |= LEFT;
            }
            if (row + 1 < rows && link(random)) {
                masks[here] |= BOTTOM;
                masks[here + static_cast<size_t>(columns)] |= TOP;
            }
        }
    }
    return masks;
}

int startMask(int solutionMask, int quarters) {
    for (int i = 0; i < quarters; ++i) {
        solutionMask = turnedClockwise(solutionMask);
    }
    return solutionMask;
}

} // namespace

GeneratedLevel generateLevel(std::mt19937& random, int columns, int rows, int shapeSet, int color) {
    std::vector<Tile> tiles;
    std::vector<int> masks;
    while (tiles.size() < 4) {
        tiles.clear();
        masks = drawMasks(random, columns, rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int mask = masks[static_cast<size_t>(row * columns + column)];
                if (mask != 0) {
                    // The 5 is only a filler: shapeFor finds a shape for every nonzero mask and
                    // overwrites it.
                    Tile tile{column, row, 5, 0, 0};
                    shapeFor(mask, shapeSet, tile);
                    tiles.push_back(tile);
                }
            }
        }
    }
    // Scramble until at least one tile shows other open sides than its solution.
    std::uniform_int_distribution<int> quarter(0, 3);
    bool scrambled = false;
    while (!scrambled) {
        for (Tile& tile : tiles) {
            tile.start = quarter(random);
            const int solved = masks[static_cast<size_t>(tile.row * columns + tile.column)];
            // Turning on by 4 - solution quarters completes the circle back to rotation 0: mask 3
            // with solution 1 goes 3, 6, 12, 9.
            const int base = startMask(solved, 4 - tile.solution);
            // Masks are compared, not rotations, since a straight at 180 degrees looks just like
            // one at 0.
            scrambled = scrambled || startMask(base, tile.start) != solved;
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    writer.Key("data");
    writer.StartArray();
    for (const Tile& tile : tiles) {
        writer.StartObject();
        writer.Key("type");
        writer.Int(tile.type);
        writer.Key("row");
        writer.Int(tile.row);
        writer.Key("column");
        writer.Int(tile.column);
        writer.Key("lastRotation");
        writer.Int(tile.start * 90);
        writer.Key("correctRotation");
        writer.Int(tile.solution * 90);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("staticColor");
    writer.Int(color);
    writer.EndObject();
    return {text.GetString(), static_cast<int>(tiles.size())};
}

} // namespace lumora_server
