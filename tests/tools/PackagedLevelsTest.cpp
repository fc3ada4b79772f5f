/*
 * Holds the packaged level files to the rules the designed levels must keep: one solution, limited
 * size, ordered records and rising difficulty. The fixture loads both files once and keeps each as
 * raw text and as a parsed document. Most tests take a named member from a document and pass its
 * levels to shared helpers, which build a Level and run the solver. The last test uses the raw
 * text instead, comparing it byte for byte with what the designer produces.
 */
#include "LevelDesigner.h"
#include "LevelSolver.h"

#include "Core/Level.h"

#include <fstream>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <set>
#include <sstream>
#include <string>

using namespace leveltools;

namespace {

// Binary mode keeps line endings as stored, which the byte comparison with the designer's output
// needs. A file that cannot be opened gives an empty string, which then fails to parse, and the
// tests see a null value through member().
std::string readResource(const std::string& name) {
    std::ifstream file(std::string(LUMORA_RESOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PackagedLevels : public testing::Test {
protected:
    static void SetUpTestSuite() {
        classicText = readResource("lum_levels.json");
        afterRandomText = readResource("afterRandom_levels.json");
        // Parse works on its own copy of the strings, unlike ParseInsitu, so the text stays intact
        // for the later comparison.
        classic.Parse(classicText.c_str());
        afterRandom.Parse(afterRandomText.c_str());
    }

    // Falls back to a shared null value, because rapidjson's operator[] asserts on a missing name.
    // Callers check IsArray or IsObject first, so a missing member fails a test instead of
    // stopping the program.
    static const rapidjson::Value& member(const rapidjson::Document& file, const char* name) {
        static const rapidjson::Value null;
        return file.IsObject() && file.HasMember(name) ? file[name] : null;
    }

    static std::string classicText;
    static std::string afterRandomText;
    static rapidjson::Document classic;
    static rapidjson::Document afterRandom;
};

std::string PackagedLevels::classicText;
std::string PackagedLevels::afterRandomText;
rapidjson::Document PackagedLevels::classic;
rapidjson::Document PackagedLevels::afterRandom;

// A negative set number means the type belongs to no shape set.
bool isDesignType(int type) {
    return shapeSetOf(static_cast<LOOP_TILE>(type)) >= 0;
}

// Checks one designed level; returns its size.
ColumnRow checkDesignedLevel(const rapidjson::Value& value, const std::string& name) {
    SCOPED_TRACE(name);
    // gtest's ASSERT macros need a void function, so the checks here are EXPECTs and later ones
    // still run after a failure. The trace above adds the level's name to each message.
    EXPECT_TRUE(value.IsObject());
    const Level level(0, value);
    EXPECT_EQ(level.getTilesCount(), static_cast<int>(level.getLevelTiles().Size()));
    const int color = level.getLevelColor();
    EXPECT_TRUE(value.HasMember("staticColor") && color >= 1 && color <= 9);
    int previous = -1;
    for (int i = 0; i < level.getTilesCount(); ++i) {
        const rapidjson::Value& record = level.getTileValueAt(i);
        EXPECT_TRUE(record["type"].IsInt() && isDesignType(record["type"].GetInt())) << i;
        EXPECT_FALSE(record.HasMember("lastRotation") || record.HasMember("rotationPredefined"));
        const ColumnRow cell = level.getTileAt(i)->getColumnAndRow();
        // One number stands for the cell, valid while there are at most 100 columns: column 3, row
        // 1 gives 103 and column 0, row 2 gives 200. Requiring a strict rise also rejects two
        // records for the same cell.
        const int order = cell.row * 100 + cell.column;
        EXPECT_GT(order, previous) << "record " << i << " breaks row-major order";
        previous = order;
    }
    const SolveReport report = solveLevelValue(value);
    EXPECT_EQ(report.solutions, 1);
    // The reported turns count from each tile's rest position, so they are applied to a board at
    // rest.
    EXPECT_TRUE(isSolvedWith(PuzzleBoard::atRest(Level(0, value)), report.rotations));
    const ColumnRow largest = level.getColumnAndRowSize();
    // The level reports its largest column and row indices, so a 2 x 2 level gives (1,1) and needs
    // one added to each.
    return {largest.column + 1, largest.row + 1};
}

// A single tile of the set is enough. The result is -1 if no level uses it, which fails each of
// the callers' expectations.
int firstLevelUsingSet(const rapidjson::Value& levels, int set) {
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        for (const auto& record : levels[i]["data"].GetArray()) {
            if (shapeSetOf(static_cast<LOOP_TILE>(record["type"].GetInt())) == set) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// A multiset keeps repeats, so a shape listed twice does not compare equal to one listed once.
std::multiset<int> typesOf(const rapidjson::Value& level) {
    std::multiset<int> types;
    for (const auto& record : level["data"].GetArray()) {
        types.insert(record["type"].GetInt());
    }
    return types;
}

} // namespace

TEST_F(PackagedLevels, ClassicLevelsAreSolvableUniqueAndFitTheScreen) {
    const rapidjson::Value& levels = member(classic, "levels");
    ASSERT_TRUE(levels.IsArray());
    ASSERT_GE(levels.Size(), 150u);
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        const ColumnRow size = checkDesignedLevel(levels[i], "level " + std::to_string(i));
        EXPECT_LE(size.column, 8) << i;
        EXPECT_LE(size.row, 10) << i;
        if (i > 0) {
            // Neighbouring levels must differ in colour. The first has no predecessor, and an
            // unsigned i - 1 would wrap around there.
            EXPECT_NE(Level(0, levels[i]).getLevelColor(), Level(0, levels[i - 1]).getLevelColor());
        }
    }
    EXPECT_EQ(checkDesignedLevel(levels[0], "first"), (ColumnRow{2, 2}));
    EXPECT_EQ(checkDesignedLevel(levels[1], "second"), (ColumnRow{3, 3}));
}

TEST_F(PackagedLevels, ClassicLevelsBringInTheShapeSetsAndGrowHarder) {
    const rapidjson::Value& levels = member(classic, "levels");
    ASSERT_TRUE(levels.IsArray());
    EXPECT_EQ(firstLevelUsingSet(levels, 0), 0);
    // The tolerance allows the set to appear first anywhere from level 17 to level 23.
    EXPECT_NEAR(firstLevelUsingSet(levels, 1), 20, 3);
    EXPECT_NEAR(firstLevelUsingSet(levels, 2), 40, 3);
    int previousAverage = -1;
    // Only full groups of ten are compared: with 155 levels the last group starts at 140, and
    // levels 150 to 154 are left out.
    for (rapidjson::SizeType start = 0; start + 10 <= levels.Size(); start += 10) {
        int sum = 0;
        for (rapidjson::SizeType i = start; i < start + 10; ++i) {
            sum += solveLevelValue(levels[i]).difficulty;
        }
        // The division drops the remainder, so the whole-number average must rise: sums of 125 and
        // 129 both give 12 and would fail. Starting from -1 lets the first group pass with an
        // average of 0.
        EXPECT_GT(sum / 10, previousAverage) << "levels " << start << " to " << start + 9;
        previousAverage = sum / 10;
    }
}

TEST_F(PackagedLevels, AfterRandomLevelsAreLargeSolvableAndUnique) {
    const rapidjson::Value& levels = member(afterRandom, "levels");
    ASSERT_TRUE(levels.IsArray());
    ASSERT_GE(levels.Size(), 30u);
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        const ColumnRow size = checkDesignedLevel(levels[i], "after-random " + std::to_string(i));
        // Taking the smaller side rules out long, narrow levels as well as small ones.
        EXPECT_GE(std::min(size.column, size.row), 6) << i;
        EXPECT_LE(size.column, 8) << i;
        EXPECT_LE(size.row, 10) << i;
    }
}

TEST_F(PackagedLevels, TutorialIsSolvedByTurningOnlyTheMarkedTile) {
    const rapidjson::Value& value = member(classic, "tutorialLevel");
    ASSERT_TRUE(value.IsObject());
    const Level level(0, value);
    const PuzzleBoard grid = PuzzleBoard::atRest(Level(0, value));
    // Laid out as the board does: non-empty cells take the stored turns in record order.
    std::vector<int> rotations(grid.cellCount(), 0);
    int record = 0;
    for (int cell = 0; cell < grid.cellCount(); ++cell) {
        if (grid.getCells()[cell].type == LOOP_TILE_EMPTY) {
            continue;
        }
        // Checked before record is used as an index, since a level with fewer records than
        // non-empty cells would run past the end.
        ASSERT_LT(record, level.getTilesCount());
        ASSERT_TRUE(level.isSetCustomRotation(record)) << "record " << record;
        // Only non-empty cells advance record, so the two indices drift apart: if cell 2 is the
        // first empty one, cell 3 takes record 2.
        rotations[cell] = level.getTileLastRotationAngle(record++);
    }
    EXPECT_EQ(record, level.getTilesCount());
    const int marked = grid.indexOf({1, 0});
    ASSERT_NE(grid.getCells()[marked].type, LOOP_TILE_EMPTY);
    int tapsToSolve = 0;
    for (int taps = 0; taps <= 3 && tapsToSolve == 0; ++taps) {
        // Each try starts from the stored turns again, otherwise the taps of earlier tries would
        // add up.
        std::vector<int> tapped = rotations;
        // The sum is not reduced to one turn: a stored 270 with two taps becomes 450.
        tapped[marked] += 90 * taps;
        tapsToSolve = isSolvedWith(grid, tapped) ? taps : 0;
    }
    // The value stays 0 when no number of taps solves the board, so that case fails here too.
    EXPECT_GE(tapsToSolve, 2);
    EXPECT_LE(tapsToSolve, 3);
}

TEST_F(PackagedLevels, PalettesHoldEveryPlaceableShapeOnce) {
    std::multiset<int> placeable;
    for (int type = 0; type <= 17; ++type) {
        if (isDesignType(type)) {
            placeable.insert(type);
        }
    }
    ASSERT_EQ(placeable.size(), 15u);
    for (const char* name : {"levelElementsNewShapes", "levelElements"}) {
        const rapidjson::Value& palette = member(classic, name);
        ASSERT_TRUE(palette.IsObject()) << name;
        // Equality fails on a missing shape, an extra one and a repeated one alike.
        EXPECT_EQ(typesOf(palette), placeable) << name;
        const ColumnRow largest = Level(-1, palette).getColumnAndRowSize();
        EXPECT_LE(largest.column + 1, 7) << name;
        EXPECT_LE(largest.row + 1, 3) << name;
    }
}

TEST_F(PackagedLevels, EmptyLevelHasARecordForEveryEmptyCell) {
    const rapidjson::Value& value = member(classic, "emptyLevel");
    ASSERT_TRUE(value.IsObject());
    const Level level(-1, value);
    // Largest indices of 6 mean a board of 7 x 7, which is why both loops run to 7.
    EXPECT_EQ(level.getColumnAndRowSize(), (ColumnRow{6, 6}));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const auto tile = level.getTileFor({column, row});
            // A cell without a record is not the same as an empty tile: the record must exist and
            // have the empty type.
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->getType(), LOOP_TILE_EMPTY);
        }
    }
}

TEST_F(PackagedLevels, DesignerGivesTheSameBytesEveryRun) {
    std::string error;
    const auto first =
        designLevelFilesFrom(std::string(LUMORA_SOURCE_DIR) + "/assets/levels", &error);
    ASSERT_TRUE(first.has_value()) << error;
    // The second run in the same process shows up any state the first one leaves behind, such as a
    // random generator that is not seeded afresh.
    const auto second =
        designLevelFilesFrom(std::string(LUMORA_SOURCE_DIR) + "/assets/levels", &error);
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_EQ(first->classicLevels, second->classicLevels);
    EXPECT_EQ(first->afterRandomLevels, second->afterRandomLevels);
    EXPECT_EQ(first->report, second->report);
    // Ties the packaged files to the designer: a change to its code or its source levels that
    // alters the output fails here until the files are generated again.
    EXPECT_EQ(first->classicLevels, classicText);
    EXPECT_EQ(first->afterRandomLevels, afterRandomText);
    EXPECT_EQ(first->report, readResource("levels_report.txt"));
}
