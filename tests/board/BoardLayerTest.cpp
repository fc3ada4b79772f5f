/*
 * Shows small hand-written levels on a board layer and checks the resulting layout, rotations,
 * open sides, touches, animations and styles. Records become JSON text, the text becomes a parsed
 * document and a level, and the board builds its row-major tile list from that level. Many tests
 * reuse one board for several levels, so they also depend on a newly shown level replacing the
 * previous one. Animated calls take effect only as the test driver advances the clock, which is
 * why expectations are placed before, during and after a move.
 */
#include "support/SceneTestSupport.h"

#include "Board/BoardLayer.h"
#include "Core/RandomTilesLogic.h"
#include "Shell/LumButton.h"

#include "engine/Random.h"

#include <cmath>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <vector>

namespace {

// Marks a record that gets no lastRotation field at all. It has to differ from the angles under
// test, and negative ones such as -90 are among them.
constexpr int NO_ROTATION = -100000;

// A level of one record per listed tile: {type, column, row, lastRotation or NO_ROTATION}.
struct Record {
    int type, column, row, rotation;
};

// Builds the JSON by hand: {1, 0, 0, 90} becomes {"type":1,"column":0,"row":0,"lastRotation":90}.
// The extra text goes in unchanged before the closing brace of each record, so it must begin with
// a comma. An empty list gives {"data":[]}, a level without records.
std::string levelText(const std::vector<Record>& records, const std::string& extra = "") {
    std::string data;
    for (const Record& r : records) {
        data +=
            (data.empty() ? "" : ",") + std::string("{\"type\":") + std::to_string(r.type) +
            ",\"column\":" + std::to_string(r.column) + ",\"row\":" + std::to_string(r.row) +
            (r.rotation != NO_ROTATION ? ",\"lastRotation\":" + std::to_string(r.rotation) : "") +
            extra + "}";
    }
    return "{\"data\":[" + data + "]}";
}

class BoardLayerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        makeBoard();
    }

    // Points the fixture at a fresh board. A test that changes the screen size calls it again, so
    // that the board it measures is created under the new size.
    void makeBoard() {
        board = BoardLayer::create();
        scene->addChild(board);
    }

    // Shows the level on the board; the documents and views live as long as the test.
    void show(const std::string& text, bool animate = false) {
        // Level is built from the document and the board is handed a raw pointer to the level.
        // Holding both through unique_ptr keeps their addresses fixed when a later call makes the
        // vectors grow.
        documents.push_back(std::make_unique<rapidjson::Document>(parsedLevel(text)));
        levels.push_back(std::make_unique<Level>(1, *documents.back()));
        board->setLevel(levels.back().get(), LOOP_LEVELS_ANIMATION_POP_IN, animate);
    }

    std::vector<int> rotations() const {
        std::vector<int> result;
        for (LoopTile* tile : board->getTiles()) {
            // Rotations are floats, so they are rounded to whole degrees before the tests compare
            // them exactly.
            result.push_back(static_cast<int>(std::lround(tile->getRotation())));
        }
        return result;
    }

    std::vector<int> types() const {
        std::vector<int> result;
        for (LoopTile* tile : board->getTiles()) {
            result.push_back(tile->getType());
        }
        return result;
    }

    engine::Vec2 screenCentreOf(LoopTile* tile) const {
        // A tile's position is relative to its parent, so the parent has to do the conversion.
        return tile->getParent()->convertToWorldSpace(tile->getPosition());
    }

    BoardLayer* board = nullptr;
    // Declared before the levels and therefore destroyed after them, so a level does not outlive
    // the document it was built from.
    std::vector<std::unique_ptr<rapidjson::Document>> documents;
    std::vector<std::unique_ptr<Level>> levels;
};

} // namespace

TEST_F(BoardLayerTest, TileSideDependsOnTheLargerDimension) {
    struct Case {
        int columns, rows;
        float factor;
    };
    // The base side is a ninth of the screen width, 80 on a 720 wide screen, times a factor chosen
    // by the larger dimension. A 2x3 board counts as 3 and gets 1.4, so its tiles are 112 wide;
    // 4x3 counts as 4 and gets 1.25, which is 100. A 1x1 board gets 1.0, not the largest factor.
    const std::vector<Case> cases = {{1, 1, 1.0f},  {2, 2, 1.55f}, {3, 3, 1.4f}, {2, 3, 1.4f},
                                     {4, 4, 1.25f}, {4, 7, 1.0f},  {7, 4, 1.0f}, {4, 3, 1.25f},
                                     {5, 5, 1.0f},  {8, 8, 1.0f}};
    for (const Case& c : cases) {
        // One record in the last column and row is enough to set the size: the board fills the
        // remaining cells itself.
        show(levelText({{4, c.columns - 1, c.rows - 1, NO_ROTATION}}));
        EXPECT_EQ(board->getColumns(), c.columns);
        EXPECT_EQ(board->getRows(), c.rows);
        EXPECT_EQ(board->getTiles().size(), static_cast<size_t>(c.columns * c.rows));
        EXPECT_FLOAT_EQ(board->getTileSize().width, 720.f / 9 * c.factor)
            << c.columns << "x" << c.rows;
    }
    // The tile scale multiplies the chosen factor and takes effect with the next level shown: 80 *
    // 1.55 * 0.5 gives 62.
    board->setTileScale(0.5f);
    show(levelText({{4, 1, 1, NO_ROTATION}}));
    EXPECT_FLOAT_EQ(board->getTileSize().width, 720.f / 9 * 1.55f * 0.5f);
}

TEST_F(BoardLayerTest, TilesAreWiderOnFourToThreeScreens) {
    startScreen(768, 1024);
    makeBoard();
    show(levelText({{4, 2, 2, NO_ROTATION}}));
    // On this screen shape a further 0.75 applies: 768 / 9 * 1.4 * 0.75 is 89.6, against 112 for
    // the same level on the 720 wide screen.
    EXPECT_FLOAT_EQ(board->getTileSize().width, 768.f / 9 * 1.4f * 0.75f);
}

TEST_F(BoardLayerTest, LaysTilesOutRowMajorFromTheTopOnACentredCarpet) {
    board->setRowGap(4);
    show(levelText({{1, 0, 0, 0}, {4, 2, 1, 90}}));
    const float side = board->getTileSize().width;
    SPSprite* carpet = board->getCarpet();
    EXPECT_FLOAT_EQ(carpet->getContentSize().width, 3 * side);
    // Gaps lie only between rows, so two rows have one gap: with a side of 112 the carpet is 336
    // wide and 228 high.
    EXPECT_FLOAT_EQ(carpet->getContentSize().height, 2 * side + 4);
    EXPECT_EQ(carpet->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(carpet->getOpacity(), 0);
    // Cells without a record become type 5, the empty tile, and keep their place in the row-major
    // list. The index of a cell is therefore row * columns + column.
    ASSERT_EQ(types(), (std::vector<int>{1, 5, 5, 5, 5, 4}));
    for (LoopTile* tile : board->getTiles()) {
        const ColumnRow address = tile->getAddress();
        EXPECT_EQ(tile->getParent(), carpet);
        // The tile node itself is transparent; its picture is the separate node returned by
        // getTex, with an opacity of its own.
        EXPECT_EQ(tile->getOpacity(), 0);
        EXPECT_FLOAT_EQ(tile->getContentSize().width, side);
        EXPECT_FLOAT_EQ(tile->getPositionX(), (address.column + 0.5f) * side);
        // Y grows upwards while rows count downwards. With a side of 112 and a height of 228, row
        // 0 is centred at 172 and row 1 at 228 - 168 - 4 = 56.
        EXPECT_FLOAT_EQ(tile->getPositionY(), carpet->getContentSize().height -
                                                  (address.row + 0.5f) * side - address.row * 4.f);
        EXPECT_EQ(board->tileAt(address), tile);
    }
    // Lookups outside the grid give null instead of wrapping to the next row: column 3 is one past
    // the end here.
    EXPECT_EQ(board->tileAt({3, 0}), nullptr);
    EXPECT_EQ(board->getNeighBourForTile(board->getTiles()[0], SIDE_RIGHT), board->getTiles()[1]);
    EXPECT_EQ(board->getNeighBourForTile(board->getTiles()[0], SIDE_TOP), nullptr);
    EXPECT_EQ(board->getNeighBourForTile(board->getTiles()[0], static_cast<SIDES>(4)), nullptr);
}

TEST_F(BoardLayerTest, StartRotationsAreConsumedInRecordOrderAndStopTheShuffle) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        bool disableShuffle;
        std::vector<int> rotations; // -1: shuffled (any quarter turn but 0)
    };
    // The first record decides whether the board is shuffled: without a rotation there, a later 90
    // is ignored and both tiles are shuffled. If the first record has one, nothing is shuffled,
    // and a later record without one leaves its tile at 0. In that case the third tile also stays
    // at 0, although its record says 180. Bad angles go to a quarter turn from 0 to 270: -90
    // becomes 270, 45 becomes 90, and 1000, which is 280 past two full turns, becomes 270.
    const std::vector<Case> cases = {
        {"stored",
         {{1, 0, 0, 90}, {1, 1, 0, 180}, {1, 0, 1, 0}, {1, 1, 1, 270}},
         false,
         {90, 180, 0, 270}},
        {"none stored", {{1, 0, 0, NO_ROTATION}, {1, 1, 0, NO_ROTATION}}, false, {-1, -1}},
        {"none stored, no shuffle", {{1, 0, 0, NO_ROTATION}, {1, 1, 0, NO_ROTATION}}, true, {0, 0}},
        {"first record without", {{1, 0, 0, NO_ROTATION}, {1, 1, 0, 90}}, false, {-1, -1}},
        {"later records without",
         {{1, 0, 0, 90}, {1, 1, 0, NO_ROTATION}, {1, 2, 0, 180}},
         false,
         {90, 0, 0}},
        // Empty cells take no record: the second tile gets the second record's rotation.
        {"empty cell between",
         {{1, 0, 0, 90}, {5, 1, 0, 270}, {1, 2, 0, 180}},
         false,
         {90, 0, 270}},
        {"bad angles normalised",
         {{1, 0, 0, -90}, {1, 1, 0, 45}, {1, 2, 0, 1000}},
         false,
         {270, 90, 270}},
    };
    for (const Case& c : cases) {
        board->setDisableShuffle(c.disableShuffle);
        // Keeps messages about the deliberately bad angles out of the test output. The capture
        // must be ended before the next round, since the test library allows only one at a time.
        testing::internal::CaptureStderr();
        show(levelText(c.records));
        testing::internal::GetCapturedStderr();
        const std::vector<int> shown = rotations();
        ASSERT_EQ(shown.size(), c.rotations.size()) << c.name;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (c.rotations[i] < 0) {
                EXPECT_TRUE(shown[i] == 90 || shown[i] == 180 || shown[i] == 270) << c.name;
            } else {
                EXPECT_EQ(shown[i], c.rotations[i]) << c.name << " tile " << i;
            }
            LoopTile* tile = board->getTiles()[i];
            // Folds the open sides into a bit mask so that their order does not matter. It must
            // equal the mask for the tile's type after shown / 90 quarter turns, for example 3 for
            // 270, or picture and connections would disagree.
            unsigned mask = 0;
            for (SIDES side : tile->getConnectors()->getConnectors()) {
                mask |= 1u << side;
            }
            EXPECT_EQ(mask, openSideMask(tile->getType(), shown[i] / 90)) << c.name << " " << i;
        }
    }
}

TEST_F(BoardLayerTest, SolvedTest) {
    struct Case {
        const char* name;
        std::vector<Record> records;
        bool solved;
    };
    // A board is solved when every open side meets an open side of its neighbour. Rotation is
    // clockwise: a corner at 0 opens to the top and left, so at 180 it opens to the right and
    // bottom, which is what the ring needs in its top left cell. Turning the bottom right corner
    // to 90 makes it open to the top and right, which leaves the bottom left corner's right side
    // unmatched. Boards without open sides count as solved.
    const std::vector<Case> cases = {
        {"two end stubs facing", {{4, 0, 0, 0}, {4, 1, 0, 180}}, true},
        {"end stubs of different sets", {{12, 0, 0, 0}, {17, 1, 0, 180}}, true},
        {"end stubs apart", {{4, 0, 0, 180}, {4, 1, 0, 0}}, false},
        {"one side off the board", {{4, 0, 0, 0}, {4, 1, 0, 180}, {4, 0, 1, 270}}, false},
        {"closed ring of corners",
         {{1, 0, 0, 180}, {1, 1, 0, 270}, {1, 0, 1, 90}, {1, 1, 1, 0}},
         true},
        {"ring with one corner turned",
         {{1, 0, 0, 180}, {1, 1, 0, 270}, {1, 0, 1, 90}, {1, 1, 1, 90}},
         false},
        {"line into an empty cell", {{0, 0, 0, 0}, {5, 1, 0, 0}}, false},
        {"only empty cells", {{5, 0, 0, 0}, {5, 2, 1, 0}}, true},
        {"no records", {}, true},
    };
    for (const Case& c : cases) {
        show(levelText(c.records));
        EXPECT_EQ(board->isSchemeCorrect(), c.solved) << c.name;
    }
    // The loop ends with the level that has no records, so its board is the one still shown here.
    EXPECT_EQ(board->getTiles().size(), 1u) << "a level without records is one empty cell";
}

TEST_F(BoardLayerTest, GeneratedLevelsTurnedToTheirLinesAreSolved) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Seeding the shared generator makes every round repeatable, so the seed printed on
        // failure is enough to get the same level back.
        engine::Random::shared().seed(seed);
        RandomTilesLogic logic;
        logic.generateLevel();
        std::vector<Record> records;
        // Written as the game writes levels: no records for empty cells.
        for (const RandomTile& tile : logic.getTiles()) {
            if (tile.type == LOOP_TILE_EMPTY) {
                continue;
            }
            unsigned wanted = 0;
            for (SIDES side : tile.connectors) {
                wanted |= 1u << side;
            }
            int turns = 0;
            // Counts quarter turns from the unturned shape until the open sides match. The loop
            // ends only because the generator picks a type that can be turned to the sides it
            // wants; a mismatch between the two would hang the test here.
            while (openSideMask(tile.type, turns) != wanted) {
                ++turns;
            }
            records.push_back({tile.type, tile.address.column, tile.address.row, 90 * turns});
        }
        show(levelText(records));
        ASSERT_TRUE(board->isSchemeCorrect()) << seed;
        for (LoopTile* tile : board->getTiles()) {
            // A quarter turn of an end, a corner or a tee closes at least one side it had open, so
            // the neighbour there loses its partner and the board cannot stay solved. One such
            // tile is enough, hence the break.
            if (tile->getType() == LOOP_TILE_END || tile->getType() == LOOP_TILE_CORNER ||
                tile->getType() == LOOP_TILE_TEE) {
                tile->rotateBy(90, false);
                EXPECT_FALSE(board->isSchemeCorrect()) << seed;
                break;
            }
        }
    }
}

TEST_F(BoardLayerTest, TouchesFindTheTileUnderThem) {
    show(levelText({{4, 0, 0, 0}, {4, 1, 0, 180}, {0, 2, 1, 0}}));
    for (LoopTile* tile : board->getTiles()) {
        EXPECT_EQ(board->touchTile(screenCentreOf(tile)), tile);
        EXPECT_EQ(board->touchTileWithWorldSpace(screenCentreOf(tile)), tile);
    }
    // The carpet is centred and 336 wide, so its left edge is at x 192 and this point near the
    // screen's corner lies outside it.
    EXPECT_EQ(board->touchTile({5, 5}), nullptr);
    EXPECT_EQ(board->touchTileWithWorldSpace({5, 5}), nullptr);

    // The composer scales its board: only the world-space test follows the tile's scale.
    LoopTile* last = board->getTiles().back();
    last->setScale(0.5f);
    const engine::Vec2 centre = screenCentreOf(last);
    // Its bounding box already holds the scale, and the test applies it once more.
    const float side = board->getTileSize().width;
    // The half width that still counts is 0.5 * 0.5 * 0.5 = 0.125 of a side. An offset of 0.1 is
    // inside; 0.2 is outside, although the drawn tile reaches to 0.25.
    EXPECT_EQ(board->touchTileWithWorldSpace(centre + engine::Vec2(0.1f * side, 0)), last);
    EXPECT_EQ(board->touchTileWithWorldSpace(centre + engine::Vec2(0.2f * side, 0)), nullptr);
}

TEST_F(BoardLayerTest, PopInGrowsTheCarpetWithAnElasticEase) {
    show(levelText({{4, 1, 1, 0}}), true);
    SPSprite* carpet = board->getCarpet();
    // An animated show starts from scale 0 before any time passes, so the carpet is not seen at
    // full size for a frame.
    EXPECT_FLOAT_EQ(carpet->getScale(), 0);
    driver.advance(0.3f);
    EXPECT_GT(carpet->getScale(), 0.5f);
    driver.advance(0.35f);
    EXPECT_FLOAT_EQ(carpet->getScale(), 1);
    // The carpet pointer from before is used again after this call: showing another level keeps
    // the same carpet node and changes what is on it.
    show(levelText({{4, 1, 1, 0}}), false);
    EXPECT_FLOAT_EQ(carpet->getScale(), 1);
}

TEST_F(BoardLayerTest, MenuPositionMovesTheCarpetAndDimsThePictures) {
    show(levelText({{4, 0, 0, 0}, {4, 1, 0, 180}}));
    SPSprite* carpet = board->getCarpet();
    board->setAsMenuStateOn(true, false);
    // The menu position is 0.575 of the screen height, 736 here, against 640 for the centre.
    EXPECT_EQ(carpet->getPosition(), engine::Vec2(360, 0.575f * 1280));
    for (LoopTile* tile : board->getTiles()) {
        EXPECT_EQ(tile->getTex()->getOpacity(), 100);
    }
    board->setAsMenuStateOn(false, false);
    EXPECT_EQ(carpet->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(board->getTiles()[0]->getTex()->getOpacity(), 255);

    board->setAsMenuStateOn(true, true);
    // With animation the call only starts the move, so the carpet is still at the centre until the
    // clock advances.
    EXPECT_EQ(carpet->getPosition(), engine::Vec2(360, 640));
    driver.advance(0.55f);
    EXPECT_NEAR(carpet->getPositionY(), 0.575f * 1280, 0.01f);
    EXPECT_EQ(board->getTiles()[1]->getTex()->getOpacity(), 100);
}

TEST_F(BoardLayerTest, SolvedPositionMoveOutAndShake) {
    show(levelText({{4, 0, 0, 0}, {4, 1, 0, 180}}));
    SPSprite* carpet = board->getCarpet();
    board->setSchemeAsCorrectAnimation(false);
    EXPECT_EQ(carpet->getPosition(), engine::Vec2(360, 0.52f * 1280));
    EXPECT_FLOAT_EQ(carpet->getScale(), 1.1f);

    // Position and scale are put back first, so that the values checked below can only come from
    // the animated run.
    board->setAsMenuStateOn(false, false);
    carpet->setScale(1);
    board->setSchemeAsCorrectAnimation(true);
    driver.advance(1.25f);
    EXPECT_NEAR(carpet->getPositionY(), 0.52f * 1280, 0.01f);
    EXPECT_NEAR(carpet->getScale(), 1.1f, 1e-4f);

    board->setBoardMoveOutWhenCompleted();
    driver.advance(0.35f);
    EXPECT_NEAR(carpet->getPositionY(), 0.52f * 1280, 0.01f) << "waits 0.4 s first";
    driver.advance(0.5f);
    const engine::Rect away =
        carpet->getParent()->getNodeToWorldTransform().apply(carpet->getBoundingBox());
    EXPECT_LE(away.getMaxY(), 0.5f) << "the whole solved board has left the screen";
    EXPECT_NEAR(carpet->getPositionX(), 360, 0.01f);

    struct Shake {
        SIDES side;
        engine::Vec2 direction;
    };
    for (const Shake& shake : {Shake{SIDE_LEFT, {-1, 0}}, Shake{SIDE_RIGHT, {1, 0}},
                               Shake{SIDE_TOP, {0, 1}}, Shake{SIDE_BOTTOM, {0, -1}}}) {
        const engine::Vec2 start(100, 200);
        carpet->setPosition(start);
        board->shakeBoard(shake.side);
        driver.advance(0.2f);
        const engine::Vec2 moved = carpet->getPosition() - start;
        // The dot product is positive only if the carpet has moved towards the given side. For
        // SIDE_LEFT a move of (-5, 0) gives 5, while a move to the right would be negative.
        EXPECT_GT(moved.x * shake.direction.x + moved.y * shake.direction.y, 0) << shake.side;
        driver.advance(0.35f);
        // A shake has to end exactly where it began, or repeated shakes would make the board
        // wander.
        EXPECT_NEAR(carpet->getPositionX(), start.x, 0.01f);
        EXPECT_NEAR(carpet->getPositionY(), start.y, 0.01f);
    }
}

// A tall completed board shrinks just enough to stay inside the area an overlay leaves it.
TEST_F(BoardLayerTest, TheSolvedScaleKeepsTheBoardInsideItsArea) {
    show(levelText({{4, 0, 0, 0}, {4, 7, 9, 0}}));
    SPSprite* carpet = board->getCarpet();
    struct Case {
        engine::Rect area;
        float scale;
    };
    const float high = carpet->getContentSize().height;
    const float centre = 0.52f * 1280;
    // The solved board is centred at 665.6 and grows to 1.1 unless the nearer edge of the area
    // leaves less room. For the area from 200 to 1000 that is the top, 334.4 away, so a carpet 800
    // high gets 668.8 / 800 = 0.836. For 300 to 1300 it is the bottom, 365.6 away, which gives
    // 0.914. An empty area sets no limit.
    for (const Case& c : {Case{engine::Rect(), 1.1f}, Case{engine::Rect(0, 0, 720, 1280), 1.1f},
                          Case{engine::Rect(0, 200, 720, 800), 2 * (1000 - centre) / high},
                          Case{engine::Rect(0, 300, 720, 1000), 2 * (centre - 300) / high}}) {
        board->setSolvedArea(c.area);
        board->setSchemeAsCorrectAnimation(false);
        EXPECT_FLOAT_EQ(carpet->getScale(), c.scale) << c.area.origin.y;
        // The empty rectangle stands for no limit, so there are no edges to compare with.
        if (c.area.size.height > 0) {
            const engine::Rect shown = carpet->getBoundingBox();
            EXPECT_GE(shown.getMinY(), c.area.getMinY() - 0.01f);
            EXPECT_LE(shown.getMaxY(), c.area.getMaxY() + 0.01f);
        }
    }
}

TEST_F(BoardLayerTest, TheOpenMenuShrinksATallBoardIntoTheBandItLeavesFree) {
    show(levelText({{4, 0, 0, 0}, {4, 7, 9, 0}}));
    SPSprite* carpet = board->getCarpet();
    const engine::Rect band(0, 256, 720, 1033 - 256);
    board->setMenuArea(band);
    board->setAsMenuStateOn(true, false);
    const engine::Rect shown = carpet->getBoundingBox();
    EXPECT_LT(carpet->getScale(), 1);
    // The carpet is centred at 736 in this state, 297 below the band's top and 480 above its
    // bottom. The top is therefore the tighter limit and the edge that is touched.
    EXPECT_NEAR(shown.getMaxY(), band.getMaxY(), 0.01f) << "just enough to fit";
    EXPECT_GE(shown.getMinY(), band.getMinY());

    // A level shown while the menu is open pops in at that size.
    show(levelText({{4, 0, 0, 0}, {4, 7, 9, 0}}), true);
    driver.advance(0.7f);
    // Only the height is compared, since the scale is what a pop-in could get wrong by growing to
    // 1 regardless of the menu.
    EXPECT_NEAR(carpet->getBoundingBox().size.height, shown.size.height, 0.5f);

    board->setAsMenuStateOn(false, true);
    driver.advance(0.6f);
    EXPECT_NEAR(carpet->getScale(), 1, 1e-3f);
}

// The completed board stands on the black completion overlay: at every theme it is drawn in
// a colour that shows there (theme 1's solved colour is black).
TEST_F(BoardLayerTest, ACompletedBoardShowsOnTheBlackOverlayAtEveryTheme) {
    const engine::Color3B overlay = ColorTheme::levelCompletedBgColorFor(1);
    for (LUM_COLOR color = 1; color <= 9; ++color) {
        // The theme is set before the level is shown, so the new tiles are built with it.
        board->getColorTheme()->setTheme(color);
        show(levelText({{1, 0, 0, 0}}));
        board->setAllTilesStyle(LOOP_TILE_STYLE_COMPLETED);
        const engine::Color3B tint = board->getTiles()[0]->getTex()->getColor();
        // Takes the largest difference in a single channel, so one strong channel is enough.
        // Against pure black, (0, 0, 200) passes with 200 and (60, 60, 60) fails with 60.
        const int difference = std::max({std::abs(tint.r - overlay.r), std::abs(tint.g - overlay.g),
                                         std::abs(tint.b - overlay.b)});
        EXPECT_GE(difference, 64) << "theme " << color;
    }
}

TEST_F(BoardLayerTest, StylesOpacityAndClearing) {
    show(levelText({{1, 0, 0, 0}, {5, 1, 0, 0}}));
    ColorTheme* theme = board->getColorTheme();
    EXPECT_EQ(theme->getTextureColor(), engine::Color3B::WHITE);
    EXPECT_EQ(theme->getColor(), 0);
    theme->setTextureColor({1, 2, 3});
    theme->setCompletedTextureColor({252, 101, 155});
    // The level is shown again so that its tiles take up the colours just set on the theme.
    show(levelText({{1, 0, 0, 0}, {5, 1, 0, 0}}));
    EXPECT_EQ(board->getTiles()[0]->getTex()->getColor(), (engine::Color3B{1, 2, 3}));

    board->setAllTilesStyle(LOOP_TILE_STYLE_COMPLETED);
    LoopTile* corner = board->getTiles()[0];
    EXPECT_EQ(corner->getTex()->getColor(), (engine::Color3B{252, 101, 155}));
    EXPECT_EQ(corner->getTex()->getTexture(),
              engine::TextureCache::getInstance().getTextureForKey("shapes/5_2.png"));
    // An empty cell has no picture in the completed style either.
    EXPECT_EQ(board->getTiles()[1]->getTex()->getTexture(), nullptr);

    board->setAllTilesTextureOpacityTo(40, true);
    EXPECT_EQ(corner->getTex()->getOpacity(), 255);
    driver.advance(0.12f);
    EXPECT_EQ(corner->getTex()->getOpacity(), 40);

    corner->setOpacity(200);
    // This resets the opacity of the tile node, not that of its picture, which was faded to 40
    // above.
    board->devUncheckAllTiles();
    EXPECT_EQ(corner->getOpacity(), 0);

    board->clearAllTiles();
    // Clearing empties the cells but keeps the grid, so there are still two tiles. With no open
    // sides left the board counts as solved.
    EXPECT_EQ(types(), (std::vector<int>{5, 5}));
    EXPECT_TRUE(board->isSchemeCorrect());
}

TEST_F(BoardLayerTest, ShiftingMovesTheDrawingOrShakesAtTheEdge) {
    board->setDisableShuffle(true);
    // Column 0 empty: a corner at (1,0) turned 90 and a line at (2,1).
    show(levelText({{1, 1, 0, 90}, {0, 2, 1, 0}, {5, 0, 1, 0}}));
    board->getTiles()[1]->getTex()->setColor({9, 8, 7});
    board->moveAllTiles(SIDE_LEFT);
    // On this 3x2 board the corner goes from index 1 to 0 and the line from 5 to 4. Type,
    // rotation, open sides and picture colour have to travel together, or the shifted drawing
    // would no longer fit its connections.
    EXPECT_EQ(types(), (std::vector<int>{1, 5, 5, 5, 0, 5}));
    EXPECT_EQ(rotations(), (std::vector<int>{90, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board->getTiles()[0]->getConnectors()->getConnectors(),
              (std::vector<SIDES>{SIDE_TOP, SIDE_RIGHT}));
    EXPECT_EQ(board->getTiles()[0]->getTex()->getColor(), (engine::Color3B{9, 8, 7}));
    // The column emptied on the right stays part of the board; shifting does not trim the grid.
    EXPECT_EQ(board->getColumns(), 3);

    // Now the corner touches the left edge: nothing moves, the carpet shakes.
    const engine::Vec2 before = board->getCarpet()->getPosition();
    board->moveAllTiles(SIDE_LEFT);
    EXPECT_EQ(types(), (std::vector<int>{1, 5, 5, 5, 0, 5}));
    EXPECT_EQ(board->getCarpet()->getNumberOfRunningActions(), 1u);
    driver.advance(0.6f);
    EXPECT_EQ(board->getCarpet()->getPosition(), before);

    board->moveAllTiles(SIDE_BOTTOM);
    // One tile at the edge blocks the whole shift, even though the corner in the top row has room
    // below it.
    EXPECT_EQ(types(), (std::vector<int>{1, 5, 5, 5, 0, 5})) << "the line is on the bottom row";
    board->moveAllTiles(SIDE_RIGHT);
    EXPECT_EQ(types(), (std::vector<int>{5, 1, 5, 5, 5, 0}));
    EXPECT_EQ(rotations(), (std::vector<int>{0, 90, 0, 0, 0, 0}));
}

TEST_F(BoardLayerTest, ArrowButtonsMapTheirRotationToASide) {
    board->setDisableShuffle(true);
    struct Case {
        float rotation;
        std::vector<int> types;
    };
    // The 4 starts in the middle of a 3x3 board, index 4. A rotation of 90 moves it up to index 1,
    // 270 down to 7, 0 left to 3 and 180 right to 5. Any angle between, like 45, belongs to no
    // side and moves nothing.
    const std::vector<Case> cases = {{90, {5, 4, 5, 5, 5, 5, 5, 5, 5}},
                                     {270, {5, 5, 5, 5, 5, 5, 5, 4, 5}},
                                     {0, {5, 5, 5, 4, 5, 5, 5, 5, 5}},
                                     {180, {5, 5, 5, 5, 5, 4, 5, 5, 5}},
                                     {45, {5, 5, 5, 5, 4, 5, 5, 5, 5}}};
    for (const Case& c : cases) {
        // The empty record at (2, 2) only widens the board to 3x3, which leaves a free cell on
        // every side of the 4.
        show(levelText({{4, 1, 1, 0}, {5, 2, 2, 0}}));
        engine::Node* sender = engine::Node::create();
        sender->setRotation(c.rotation);
        board->onBoardArrowButtonPress(sender);
        EXPECT_EQ(types(), c.types) << c.rotation;
    }
    // A press without a sender must return without touching a node.
    board->onBoardArrowButtonPress(nullptr);
}

TEST_F(BoardLayerTest, CompletingTurnsEveryTileToItsSolutionThenCallsBack) {
    board->setDisableShuffle(true);
    show(R"({"data":[{"type":1,"column":0,"row":0,"lastRotation":0,"correctRotation":450},
        {"type":4,"column":2,"row":0,"lastRotation":90,"correctRotation":180}]})");
    // Copied by value, because a reference would follow the tile and make the later comparison
    // meaningless.
    const auto before = board->getTiles()[0]->getConnectors()->getConnectors();
    int calls = 0;
    board->completeCorrectScheme([&calls] { ++calls; });
    driver.advance(0.3f);
    EXPECT_EQ(calls, 0);
    driver.advance(0.2f);
    EXPECT_EQ(calls, 1);
    // The stored 450 is a full turn and a quarter and ends as 90. The cell without a record stays
    // at 0.
    EXPECT_EQ(rotations(), (std::vector<int>{90, 0, 180}));
    EXPECT_EQ(board->getTiles()[0]->getConnectors()->getConnectors(), before)
        << "open sides are left as they were";
    // Two tiles were turned, so the extra second would reveal a second callback if they reported
    // separately.
    driver.advance(1);
    EXPECT_EQ(calls, 1);

    show(levelText({{5, 0, 0, 0}}));
    board->completeCorrectScheme([&calls] { ++calls; });
    driver.step(2);
    EXPECT_EQ(calls, 2) << "nothing to turn still reports completion";

    // This board has never been given a level, and so, unlike the board of empty cells above, it
    // does not call back: the count stays at 2.
    BoardLayer* empty = BoardLayer::create();
    scene->addChild(empty);
    empty->completeCorrectScheme([&calls] { ++calls; });
    driver.step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(BoardLayerTest, CarpetBackgroundAndStroke) {
    show(levelText({{4, 3, 1, 0}}));
    SPSprite* carpet = board->getCarpet();
    const engine::Size size = carpet->getContentSize();
    const size_t tiles = carpet->getChildrenCount();
    board->setCarpetBackground();
    board->setCarpetStroke();
    // One background and four stroke bars are added next to the tiles.
    ASSERT_EQ(carpet->getChildrenCount(), tiles + 5);
    // The background is added after the tiles, but its z order of -1 puts it first among the
    // children and so behind the tiles.
    engine::Node* background = carpet->getChildren().front();
    EXPECT_EQ(background->getLocalZOrder(), -1);
    EXPECT_EQ(background->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(background->getOpacity(), 70);
    EXPECT_EQ(background->getContentSize(), size);
    EXPECT_EQ(background->getPosition(), engine::Vec2(size.width / 2, size.height / 2));

    const float t = 0.005f * 720;
    std::vector<engine::Rect> bars;
    for (engine::Node* child : carpet->getChildren()) {
        if (dynamic_cast<LoopTile*>(child) == nullptr && child != background) {
            bars.push_back(child->getBoundingBox());
        }
    }
    // The bars are t = 3.6 thick and centred on the carpet's edges, in the order top, bottom,
    // left, right. Each is longer than its edge by t, half at either end, so the bars overlap at
    // the corners and leave no notch.
    const std::vector<engine::Rect> expected = {{-t / 2, size.height - t / 2, size.width + t, t},
                                                {-t / 2, -t / 2, size.width + t, t},
                                                {-t / 2, -t / 2, t, size.height + t},
                                                {size.width - t / 2, -t / 2, t, size.height + t}};
    ASSERT_EQ(bars.size(), expected.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(bars[i].origin.x, expected[i].origin.x, 1e-3f) << i;
        EXPECT_NEAR(bars[i].origin.y, expected[i].origin.y, 1e-3f) << i;
        EXPECT_NEAR(bars[i].size.width, expected[i].size.width, 1e-3f) << i;
        EXPECT_NEAR(bars[i].size.height, expected[i].size.height, 1e-3f) << i;
    }
}

// Level data from a server, a hand-edited file or an old cache.
TEST_F(BoardLayerTest, BadLevelDataNeverCrashesNorLetsSidesDriftFromPictures) {
    testing::internal::CaptureStderr();
    // The records without a numeric column, 1 and 2 counting from 0, are dropped and named in the
    // log. The others keep their cells even if a value is bad: type 99 becomes an empty cell, and
    // unusable angles still have to end as a quarter turn.
    show(R"({"data":[{"type":1,"column":0,"row":0,"lastRotation":-90},
        {"type":3,"row":0},{"type":3,"column":"1","row":0},
        {"type":99,"column":1,"row":0,"lastRotation":90},
        {"type":4,"column":2,"row":0,"lastRotation":45.5},
        {"type":0,"column":0,"row":1,"lastRotation":"90"},
        {"type":2,"column":1,"row":1,"lastRotation":1e12},
        {"type":4,"column":2,"row":1,"lastRotation":-450}],"staticColor":"blue"})");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("tile record 1"), std::string::npos) << log;
    EXPECT_NE(log.find("tile record 2"), std::string::npos) << log;
    EXPECT_EQ(board->getColumns(), 3);
    EXPECT_EQ(board->getRows(), 2);
    EXPECT_EQ(types(), (std::vector<int>{1, 5, 4, 0, 2, 4}));
    for (LoopTile* tile : board->getTiles()) {
        const float rotation = tile->getRotation();
        // Whole quarter turns from 0 to 270 are what make the division by 90 below exact; any
        // other angle would show a picture that no set of open sides matches.
        EXPECT_EQ(std::fmod(rotation, 90.f), 0) << rotation;
        EXPECT_GE(rotation, 0);
        EXPECT_LT(rotation, 360);
        unsigned mask = 0;
        for (SIDES side : tile->getConnectors()->getConnectors()) {
            mask |= 1u << side;
        }
        EXPECT_EQ(mask, openSideMask(tile->getType(), static_cast<int>(rotation) / 90));
    }
    // A colour given as text is not used, and the level reports 2 instead.
    EXPECT_EQ(levels.back()->getLevelColor(), 2);
}

TEST_F(BoardLayerTest, EdgeArrowsStandAroundTheCarpetAndShiftTheDrawing) {
    board->setDisableShuffle(true);
    show(levelText({{4, 1, 1, 0}, {5, 2, 2, 0}}));
    board->addBoardArrows();
    std::vector<LumButton*> arrows;
    // The arrows are children of the board and not of the carpet, so their positions are compared
    // with the carpet's position rather than with its inner coordinates.
    for (engine::Node* child : board->getChildren()) {
        if (auto* button = dynamic_cast<LumButton*>(child)) {
            arrows.push_back(button);
        }
    }
    ASSERT_EQ(arrows.size(), 4u);
    const engine::Vec2 centre = board->getCarpet()->getPosition();
    const engine::Size carpet = board->getCarpet()->getContentSize();
    const float a = 0.03f * 720;
    struct Expected {
        float rotation;
        engine::Vec2 position;
    };
    // The factor 0.58 puts an arrow just outside the edge, which is at 0.5: on a carpet 336 wide
    // the side arrows are 194.88 from the centre, about 27 past the edge. The rotations are those
    // that the press handler turns into top, bottom, left and right.
    const Expected expected[] = {{90, centre + engine::Vec2(0, 0.58f * carpet.height)},
                                 {270, centre + engine::Vec2(0, -0.58f * carpet.height)},
                                 {0, centre + engine::Vec2(-0.58f * carpet.width, 0)},
                                 {180, centre + engine::Vec2(0.58f * carpet.width, 0)}};
    for (size_t i = 0; i < arrows.size(); ++i) {
        EXPECT_EQ(arrows[i]->getTag(), LUM_TAG_BOARD_ARROW);
        EXPECT_FLOAT_EQ(arrows[i]->getRotation(), expected[i].rotation);
        EXPECT_NEAR(arrows[i]->getPositionX(), expected[i].position.x, 1e-3f);
        EXPECT_NEAR(arrows[i]->getPositionY(), expected[i].position.y, 1e-3f);
        EXPECT_FLOAT_EQ(arrows[i]->getSize().width, a);
        EXPECT_FLOAT_EQ(arrows[i]->getSize().height, 1.97f * a);
        // The arrow is only 21.6 wide, so its touch area is three times as wide as the picture.
        EXPECT_FLOAT_EQ(arrows[i]->getTouchAreaScaleX(), 3);
    }
    // Arrow 3 is the right one, turned by 180. The tap goes through the real touch path, so this
    // also checks that the button is connected to the shift: the 4 moves from index 4 to 5.
    driver.tap(board->convertToWorldSpace(arrows[3]->getPosition()));
    driver.step();
    EXPECT_EQ(types(), (std::vector<int>{5, 5, 5, 5, 5, 4, 5, 5, 5}));
}
