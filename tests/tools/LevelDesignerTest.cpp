/*
 * Tests the level tools along their pipeline: drawing symmetric boards, reading boards from text
 * art, reading a recipe, choosing levels from it, and writing the level files. A design pairs a
 * grid with the rotations that solve it, and that pair is what the stages hand on. Failures come
 * back as an empty optional with a message in a string passed by the caller, so the tests check
 * both. Random draws use fixed seeds, which makes each run repeat, but also means that changing
 * the order of draws changes the boards.
 */
#include "BoardDesigner.h"
#include "LevelCatalogue.h"
#include "LevelFiles.h"
#include "LevelRecipe.h"
#include "LineArt.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <rapidjson/document.h>
#include <set>

using namespace leveltools;

namespace {

using CellMap = std::function<ColumnRow(ColumnRow)>;

// Returns the links of a solved board as pairs of cell indices. The smaller index goes first, so a
// link seen from both of its cells is stored once. Each open side must lead to a cell on the
// board.
std::set<std::pair<int, int>> openEdges(const Design& design) {
    const PuzzleBoard& grid = design.grid;
    std::set<std::pair<int, int>> edges;
    for (int index = 0; index < grid.cellCount(); ++index) {
        // Rotations are stored in degrees, while the mask wants quarter turns: 270 becomes 3.
        const unsigned mask =
            openSideMask(grid.getCells()[index].type, design.drawnRotations[index] / 90);
        for (int side = 0; side < 4; ++side) {
            if (mask >> side & 1u) {
                const ColumnRow next = neighbourAddress(grid.addressOf(index), SIDES(side));
                EXPECT_TRUE(grid.contains(next));
                const int other = grid.indexOf(next);
                edges.insert({std::min(index, other), std::max(index, other)});
            }
        }
    }
    return edges;
}

// Gives the maps a board with this symmetry must survive. Generators suffice: a quarter turn and
// one mirror together produce all eight symmetries of a square. On a board of n = 6, quarter sends
// column 1, row 0 to column 5, row 1. None gives an empty list, so nothing is compared.
std::vector<CellMap> mapsOf(Symmetry symmetry, int n) {
    const CellMap mirrorX = [=](ColumnRow a) { return ColumnRow{n - 1 - a.column, a.row}; };
    const CellMap mirrorY = [=](ColumnRow a) { return ColumnRow{a.column, n - 1 - a.row}; };
    const CellMap quarter = [=](ColumnRow a) { return ColumnRow{n - 1 - a.row, a.column}; };
    const CellMap half = [=](ColumnRow a) { return ColumnRow{n - 1 - a.column, n - 1 - a.row}; };
    switch (symmetry) {
    case Symmetry::MirrorX:
        return {mirrorX};
    case Symmetry::MirrorY:
        return {mirrorY};
    case Symmetry::MirrorXY:
        return {mirrorX, mirrorY};
    case Symmetry::Rotate180:
        return {half};
    case Symmetry::Rotate90:
        return {quarter};
    case Symmetry::Full:
        return {quarter, mirrorX};
    case Symmetry::None:
        break;
    }
    return {};
}

// The sections yield 1 drawn, 4 generated and 2 motif levels, 7 in all, at indices 0, 1 to 4, and
// 5 to 6. The tests below rely on these places.
const char* MINIMAL_RECIPE = R"({
    "seed": 3, "curve": [[0, 10], [10, 30]], "restEvery": 4, "restPercent": 50,
    "motifs": {"bar": ["####", "#..#", "####"]},
    "sections": [
        {"drawn": [["o-o", "| |", "o-o"]]},
        {"count": 4, "choices": 3, "sizes": [[3, 3], [4, 4]], "symmetry": ["rotate-90", "mirror-x"],
         "density": [50, 90], "sets": [0, 2], "paint": ["rings"]},
        {"count": 2, "motifs": ["bar"], "symmetry": ["mirror-xy"], "density": [80, 100]}
    ]})";

} // namespace

TEST(BoardDesigner, DrawsSymmetricBoardsThatTheirLinesSolve) {
    DesignRandom random(11);
    const std::vector<Symmetry> symmetries = {
        Symmetry::None,      Symmetry::MirrorX,  Symmetry::MirrorY, Symmetry::MirrorXY,
        Symmetry::Rotate180, Symmetry::Rotate90, Symmetry::Full};
    int drawn = 0;
    for (Symmetry symmetry : symmetries) {
        for (SetPaint paint : {SetPaint::Uniform, SetPaint::Rings, SetPaint::Shapes}) {
            DesignRequest request;
            request.columns = request.rows = 6;
            request.symmetry = symmetry;
            request.density = 60;
            request.sets = {0, 1, 2};
            request.paint = paint;
            const auto design = drawDesign(request, random);
            // A request may end without a design. Such misses are skipped here and bounded at the
            // end, where at least 15 of the 7 * 3 = 21 requests must have succeeded.
            if (!design) {
                continue;
            }
            ++drawn;
            const PuzzleBoard& grid = design->grid;
            EXPECT_TRUE(isSolvedWith(grid, design->drawnRotations));
            const auto edges = openEdges(*design);
            for (const CellMap& map : mapsOf(symmetry, 6)) {
                // A mapped link has to be a link again. Under mirrorX on 6 columns, cells 0 and 1
                // go to 5 and 4, which are looked up as (4, 5). The cell's shape set must also
                // match, so the paint follows the symmetry too.
                for (const auto& [a, b] : edges) {
                    const int x = grid.indexOf(map(grid.addressOf(a)));
                    const int y = grid.indexOf(map(grid.addressOf(b)));
                    EXPECT_EQ(edges.count({std::min(x, y), std::max(x, y)}), 1u);
                    EXPECT_EQ(shapeSetOf(grid.getCells()[a].type),
                              shapeSetOf(grid.getCells()[x].type));
                }
            }
        }
    }
    EXPECT_GE(drawn, 15);
}

TEST(BoardDesigner, KeepsLinesInsideTheMotifAndFillsItsBox) {
    DesignRandom random(5);
    DesignRequest request;
    // The motif is read as row, then column, so columns and rows below have to equal its width and
    // height.
    request.motif = {"..##..", ".####.", "######", ".####.", "..##.."};
    request.columns = 6;
    request.rows = 5;
    request.symmetry = Symmetry::MirrorXY;
    request.density = 100;
    const auto design = drawDesign(request, random);
    ASSERT_TRUE(design.has_value());
    for (int index = 0; index < design->grid.cellCount(); ++index) {
        const ColumnRow cell = design->grid.addressOf(index);
        const bool inside = request.motif[cell.row][cell.column] == '#';
        EXPECT_EQ(design->grid.getCells()[index].type != LOOP_TILE_EMPTY, inside) << index;
    }

    // The marks leave an empty border within their 6 by 4 box, so the board would not reach its
    // edges and the request is refused.
    request.motif = {"......", ".####.", ".####.", "......"};
    request.rows = 4;
    EXPECT_FALSE(drawDesign(request, random).has_value());
}

TEST(LineArt, ReadsTilesAndTheirSolvedTurns) {
    std::string error;
    // Cells stand at the even places of the text and links between them, so 5 characters make 3
    // cells. The links decide the tile: the middle o joins left, up and right and becomes a tee.
    // The letter picks the shape set, with a and o giving the same one.
    const auto design = readLineArt({"a-b .", "| |", "c-o-o", "    |", ". . a"}, &error);
    ASSERT_TRUE(design.has_value()) << error;
    const PuzzleBoard& grid = design->grid;
    EXPECT_EQ(grid.getColumns(), 3);
    EXPECT_EQ(grid.getRows(), 3);
    const std::vector<LOOP_TILE> types = {LOOP_TILE_CORNER,   LOOP_TILE_CORNER_B, LOOP_TILE_EMPTY,
                                          LOOP_TILE_CORNER_C, LOOP_TILE_TEE,      LOOP_TILE_CORNER,
                                          LOOP_TILE_EMPTY,    LOOP_TILE_EMPTY,    LOOP_TILE_END};
    for (int index = 0; index < grid.cellCount(); ++index) {
        EXPECT_EQ(grid.getCells()[index].type, types[index]) << index;
    }
    EXPECT_TRUE(isSolvedWith(grid, design->drawnRotations));
}

TEST(LineArt, RefusesMalformedDrawings) {
    // Among these are a link that leads nowhere ("o-") and one that ends in an empty cell ("o-.").
    // Each must also leave a message.
    const std::vector<std::vector<std::string>> drawings = {
        {}, {"o-"}, {"o", "|"}, {"o-."}, {"o x"}, {"o", "|", " "}, {"o-o", "", "o"},
    };
    for (const auto& drawing : drawings) {
        std::string error;
        EXPECT_FALSE(readLineArt(drawing, &error).has_value()) << testing::PrintToString(drawing);
        EXPECT_FALSE(error.empty());
    }
}

TEST(LevelRecipe, ReadsSectionsAndTheCurve) {
    std::string error;
    const auto recipe = readLevelRecipe(MINIMAL_RECIPE, &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    EXPECT_EQ(recipe->levelCount(), 7);
    ASSERT_EQ(recipe->sections.size(), 3u);
    EXPECT_EQ(recipe->sections[0].drawn.size(), 1u);
    EXPECT_EQ(recipe->sections[1].generated->sets, (std::vector<int>{0, 2}));
    EXPECT_EQ(recipe->targetFor(0), 10);
    // The curve runs from 10 to 30 over ten levels, so index 2 gives 10 + 20 * 2 / 10 = 14. Index
    // 3 is the fourth level, a rest: its 16 is cut by half to 8. Past the last point the target
    // stays at 30.
    EXPECT_EQ(recipe->targetFor(2), 14);
    EXPECT_EQ(recipe->targetFor(3), 8);
    EXPECT_EQ(recipe->targetFor(10), 30);
    EXPECT_EQ(recipe->targetFor(50), 30);
}

TEST(LevelRecipe, NamesThePlaceOfAMistake) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"[]", "not a JSON object"},
        {R"({"sections": []})", "missing \"curve\""},
        {R"({"curve": [[0, 1]], "sections": [{"count": 1, "sizes": [[3, 3]],
            "symmetry": ["spiral"], "density": [1, 2]}]})",
         "sections[0].symmetry: unknown symmetry"},
        {R"({"curve": [[0, 1]], "sections": [{"count": 1, "sizes": [[3, 4]],
            "symmetry": ["rotate-90"], "density": [1, 2]}]})",
         "no symmetry fits a board of 3x4"},
        {R"({"curve": [[0, 1]], "sections": [{"count": 1, "motifs": ["cat"],
            "symmetry": ["none"], "density": [1, 2]}]})",
         "unknown motif"},
        {R"({"curve": [[0, 1]], "sections": [{"count": 1, "sizes": [[3, 3]],
            "symmetry": ["none"], "density": [5, 2]}]})",
         "sections[0].density"},
        {R"({"curve": [[0, 1]], "sections": [{"drawn": [["o-"]]}]})", "sections[0].drawn[0]"},
        {R"({"curve": [[0, 1]], "sections": [], "tutorial": {"drawn": ["o-o"]}})",
         "tutorial: missing \"marked\""},
        {R"({"curve": [[0, 1]], "sections": [],
            "tutorial": {"drawn": ["o-o"], "marked": [1, 0], "taps": 4}})",
         "tutorial.taps"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps the message of an earlier one from satisfying the
        // search.
        std::string error;
        EXPECT_FALSE(readLevelRecipe(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(LevelCatalogue, ChoosesUniqueLevelsWithVariedColours) {
    std::string error;
    const auto recipe = readLevelRecipe(MINIMAL_RECIPE, &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    std::set<std::string> taken;
    const auto levels = designLevels(*recipe, taken, &error);
    ASSERT_TRUE(levels.has_value()) << error;
    ASSERT_EQ(levels->size(), 7u);
    EXPECT_EQ((*levels)[0].look, "drawn");
    EXPECT_EQ((*levels)[6].look, "mirror-xy bar");
    // Choosing levels also records each board in the caller's set, one entry per level.
    EXPECT_EQ(taken.size(), 7u);
    for (size_t i = 0; i < levels->size(); ++i) {
        const ChosenLevel& level = (*levels)[i];
        EXPECT_TRUE(level.report.isUnique()) << i;
        EXPECT_TRUE(level.color >= 1 && level.color <= 9);
        EXPECT_EQ(level.target, recipe->targetFor(static_cast<int>(i)));
        if (i >= 1) {
            EXPECT_NE(level.color, (*levels)[i - 1].color);
        }
        if (i >= 2) {
            EXPECT_NE(level.color, (*levels)[i - 2].color);
        }
    }
    // Index 5 is the first motif level. Its section names no sets, and the boards then use only
    // set A.
    EXPECT_EQ(setsUsedBy((*levels)[5].design.grid), "A");

    // The same boards are not handed out twice.
    const auto again = designLevels(*recipe, taken, &error);
    EXPECT_FALSE(again.has_value());
    EXPECT_NE(error.find("drawn level 0"), std::string::npos) << error;
}

TEST(LevelCatalogue, SaysWhenARecipeCannotYieldEnoughBoards) {
    std::string error;
    // With both mirrors and full density a 2 by 2 board leaves room for a single drawing, so three
    // different levels cannot be found.
    const auto recipe = readLevelRecipe(R"({"curve": [[0, 1]], "sections": [{"count": 3,
        "choices": 1, "sizes": [[2, 2]], "symmetry": ["mirror-xy"], "density": [100, 100]}]})",
                                        &error);
    ASSERT_TRUE(recipe.has_value()) << error;
    std::set<std::string> taken;
    EXPECT_FALSE(designLevels(*recipe, taken, &error).has_value());
    EXPECT_NE(error.find("only 1 unique boards for 3 levels"), std::string::npos) << error;
}

TEST(LevelFiles, TutorialNeedsExactlyItsTaps) {
    std::string error;
    TutorialRecipe tutorial;
    tutorial.design = *readLineArt({"o-o-o", "| | |", "o-o-o"}, &error);
    tutorial.marked = {1, 0};
    // The marked tile is a tee, which looks different in each of its four turns, so no smaller
    // number of taps solves the board.
    tutorial.taps = 3;
    const auto text = tutorialJson(tutorial, &error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_NE(text->find(R"({"type":3,"column":1,"row":0,"lastRotation":90})"), std::string::npos)
        << *text;

    TutorialRecipe line;
    line.design = *readLineArt({"o-o-o"}, &error);
    line.marked = {1, 0};
    // The middle tile here is a straight line, which looks the same after half a turn. Two taps
    // away from its solved turn it is already solved, hence 0 taps in the message.
    line.taps = 2;
    EXPECT_FALSE(tutorialJson(line, &error).has_value());
    EXPECT_NE(error.find("solved after 0 taps"), std::string::npos) << error;

    // The board has a single row, so row 1 lies outside it.
    line.marked = {2, 1};
    EXPECT_FALSE(tutorialJson(line, &error).has_value());
}

TEST(LevelFiles, WritesRecordsInRowMajorOrder) {
    std::string error;
    const auto design = readLineArt({". o-o", "  | |", "o-o-o", "|   |", "o-o-o"}, &error);
    ASSERT_TRUE(design.has_value()) << error;
    rapidjson::Document level;
    level.Parse(levelJson(design->grid, 6).c_str());
    std::vector<std::pair<int, int>> order;
    for (const auto& record : level["data"].GetArray()) {
        // Pairs are put as row, then column, to show the row-major order. The empty top left cell
        // has no record, which leaves 8 of the 9 cells.
        order.emplace_back(record["row"].GetInt(), record["column"].GetInt());
        EXPECT_NE(record["type"].GetInt(), LOOP_TILE_EMPTY);
    }
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {1, 0}, {1, 1},
                                                       {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(level["staticColor"].GetInt(), 6);
    EXPECT_EQ(
        emptyLevelJson(2, 1),
        R"({"data":[{"type":5,"column":0,"row":0},{"type":5,"column":1,"row":0}],"staticColor":2})");
    // Each inner list is one row of the palette, so two lists of one type give two rows of one
    // column.
    EXPECT_EQ(
        paletteJson({{0}, {9}}),
        R"({"data":[{"type":0,"column":0,"row":0},{"type":9,"column":0,"row":1}],"staticColor":2})");
}

TEST(DesignRandom, DrawsEvenlyInsideTheRangeAndRepeatsForASeed) {
    DesignRandom first(42), second(42);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        const int value = first.between(1, 6);
        // Both generators must be drawn from in step, one draw each per round, for the same seed
        // to give equal values.
        ASSERT_EQ(value, second.between(1, 6));
        ++counts[value];
    }
    // The loop below sees only values that turned up, so a value never drawn has to be caught
    // here. With 6000 draws over six values, about 1000 of each are expected.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, 1000, 150) << value;
    }
    EXPECT_EQ(first.between(5, 5), 5);
    // A range given the wrong way round yields its first bound.
    EXPECT_EQ(first.between(7, 3), 7);
}
