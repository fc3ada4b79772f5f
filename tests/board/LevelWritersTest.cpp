/*
 * Writes a board back to level JSON through LevelsDirector and checks the text, the document and a
 * board rebuilt from it. The fixture lays out a small drawing away from the corner of a larger
 * board, and the writers receive its puzzle and colour number. One pair of writers stores shapes
 * and places only, the other adds the current rotation as lastRotation. Strings are compared
 * whole, so the order of records and of keys within them matters as well.
 */
#include "support/GameTestEnvironment.h"
#include "support/SceneTestSupport.h"

#include "Board/BoardLayer.h"
#include "Core/LevelsDirector.h"

#include <cmath>

namespace {

class LevelWritersTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        board = BoardLayer::create();
        // The expected texts repeat the rotations of the drawing below, so the tiles must not be
        // shuffled when the level is laid out.
        board->setDisableShuffle(true);
        scene->addChild(board);
        // A composer board of 6 x 4 with the drawing in columns 2 and 3, rows 1 and 2.
        drawing = parsedLevel(R"({"data":[{"type":1,"column":2,"row":1,"lastRotation":180},
            {"type":3,"column":3,"row":1,"lastRotation":270},
            {"type":12,"column":3,"row":2,"lastRotation":90},{"type":5,"column":5,"row":3}]})");
        // The type 5 record at column 5, row 3 has no shape. It only stretches the board to 6 x 4
        // and must not show up in what is written.
        level = std::make_unique<Level>(0, drawing);
        board->setLevel(level.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
        // The drawing names no colour, so the 6 in the written levels comes from here.
        board->getColorTheme()->setColor(6);
    }

    GameTestEnvironment env;
    BoardLayer* board = nullptr;
    rapidjson::Document drawing;
    std::unique_ptr<Level> level;
};

} // namespace

// The smallest column and row in use, 2 and 1, are subtracted from each address. The tile at (3,
// 2) is thus written at column 1, row 1.
TEST_F(LevelWritersTest, DrawingMovesToTheTopLeft) {
    LevelsDirector& director = LevelsDirector::getInstance();
    EXPECT_EQ(director.getLevelString(board->getPuzzle(), board->getColorTheme()->getColor()),
              R"({"data":[{"type":1,"row":0,"column":0},{"type":3,"row":0,"column":1},)"
              R"({"type":12,"row":1,"column":1}],"staticColor":6})");
    EXPECT_EQ(director.getLevelStringWithCurrentPosFrom(board->getPuzzle(),
                                                        board->getColorTheme()->getColor()),
              R"({"data":[{"type":1,"row":0,"column":0,"lastRotation":180},)"
              R"({"type":3,"row":0,"column":1,"lastRotation":270},)"
              R"({"type":12,"row":1,"column":1,"lastRotation":90}],"staticColor":6})");
    rapidjson::Document& data =
        director.getLevelDataFrom(board->getPuzzle(), board->getColorTheme()->getColor());
    ASSERT_TRUE(data.IsObject());
    // Three shapes were drawn, and the empty cells around them get no record.
    EXPECT_EQ(data["data"].Size(), 3u);
}

TEST_F(LevelWritersTest, CurrentRotationIsWrittenEvenAt360AndAfterARunningTurn) {
    // The corner starts at 180, so two finished turns take it to 360. That value is written as it
    // stands and not folded to 0.
    LoopTile* corner = board->tileAt({2, 1});
    corner->rotateBy(90, true);
    driver.advance(0.2f);
    EXPECT_FLOAT_EQ(corner->getRotation(), 270);
    corner->rotateBy(90, true);
    driver.advance(0.2f);
    EXPECT_FLOAT_EQ(corner->getRotation(), 360);
    LoopTile* tee = board->tileAt({3, 1});
    tee->rotateBy(90, true);
    // Far too short for the turn to end: the tee is still on its way from 270 to 360 when the
    // level is written.
    driver.advance(0.05f);

    rapidjson::Document& data = LevelsDirector::getInstance().getLevelDataWithCurrentPosFrom(
        board->getPuzzle(), board->getColorTheme()->getColor());
    // Records run row by row, so index 0 is the corner at (2, 1) and index 1 the tee at (3, 1).
    EXPECT_EQ(data["data"][0]["lastRotation"].GetInt(), 360);
    EXPECT_EQ(data["data"][1]["lastRotation"].GetInt(), 360)
        << "a tile in the middle of a turn is written where its open sides already are";
}

TEST_F(LevelWritersTest, WrittenLevelShowsTheSameDrawing) {
    LevelsDirector& director = LevelsDirector::getInstance();
    auto written = director.levelFromString(director.getLevelStringWithCurrentPosFrom(
        board->getPuzzle(), board->getColorTheme()->getColor()));
    BoardLayer* copy = BoardLayer::create();
    scene->addChild(copy);
    copy->setLevel(written.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
    // The written level spans only the drawing, so the copy shrinks from 6 x 4 to 2 x 2.
    EXPECT_EQ(copy->getColumns(), 2);
    EXPECT_EQ(copy->getRows(), 2);
    EXPECT_EQ(written->getLevelColor(), 6);
    for (const ColumnRow& from : {ColumnRow{2, 1}, ColumnRow{3, 1}, ColumnRow{3, 2}}) {
        LoopTile* original = board->tileAt(from);
        // Undoes the writer's shift: (3, 2) on the original board is (1, 1) on the copy.
        LoopTile* shown = copy->tileAt({from.column - 2, from.row - 1});
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getType(), original->getType());
        EXPECT_FLOAT_EQ(shown->getRotation(), original->getRotation());
        EXPECT_EQ(shown->getConnectors()->getConnectors(),
                  original->getConnectors()->getConnectors());
    }
    // This cell was (2, 2) on the original board, the one gap inside the drawing's rectangle. No
    // record covers it, yet the copy still has an empty tile there.
    EXPECT_EQ(copy->tileAt({0, 1})->getType(), LOOP_TILE_EMPTY);
}

TEST_F(LevelWritersTest, EmptyBoardWritesNoRecords) {
    // Clearing removes the shapes but not the theme, so the colour is still written as 6.
    board->clearAllTiles();
    EXPECT_EQ(LevelsDirector::getInstance().getLevelString(board->getPuzzle(),
                                                           board->getColorTheme()->getColor()),
              R"({"data":[],"staticColor":6})");
    // A board that never received a level must be writable too, with its colour still at 0.
    BoardLayer* fresh = BoardLayer::create();
    scene->addChild(fresh);
    EXPECT_EQ(LevelsDirector::getInstance().getLevelString(fresh->getPuzzle(),
                                                           fresh->getColorTheme()->getColor()),
              R"({"data":[],"staticColor":0})");
}
