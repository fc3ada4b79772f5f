/*
 * Builds small levels from JSON text, has BoardMini draw them into a 90-point square, and compares
 * the resulting sprites with sizes, angles and positions worked out by hand. The text goes through
 * parsed() into a document, from there into a Level, and draw() hands that level to a fresh board
 * in the scene. The sprite list read back follows the order of the records, so expected values are
 * listed in record order too. Tests that draw several boards take each one off the scene before
 * the next draw.
 */
#include "support/ToolkitTestSupport.h"

#include "Board/BoardMini.h"

#include "engine/SpriteBatchNode.h"

#include <rapidjson/document.h>
#include <string>
#include <vector>

namespace {

// A 3 x 3 published level: four shapes in row-major order, a cell without a record at
// (1, 0), an empty cell and an empty record at the end. The third tile has no solution.
const char* const PUBLISHED = R"({"staticColor": 3, "data": [
    {"type": 0, "column": 0, "row": 0, "lastRotation": 90, "correctRotation": 0},
    {"type": 1, "column": 2, "row": 0, "lastRotation": 180, "correctRotation": 270},
    {"type": 4, "column": 0, "row": 1, "rotationPredefined": 270},
    {"type": 13, "column": 2, "row": 2, "lastRotation": 0, "correctRotation": 90},
    {"type": 5, "column": 1, "row": 1}]})";

// Parse copies what it needs into the document, so the text may be a temporary. Returning by value
// works because a rapidjson document can be moved, though not copied.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// A full board of line tiles.
std::string fullLevel(int columns, int rows) {
    std::string data;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The comma goes before each record except the first, which is recognised by the still
            // empty string.
            data += (data.empty() ? "" : ",") + std::string(R"({"type": 0, "column": )") +
                    std::to_string(column) + R"(, "row": )" + std::to_string(row) + "}";
        }
    }
    return R"({"staticColor": 1, "data": [)" + data + "]}";
}

// Owns the level being shown, because the board is given only a raw pointer to it.
class BoardMiniTest : public ToolkitTest {
protected:
    // Sets the level field first and then calls setLevel with null, which makes the board draw the
    // level it already holds. Each call replaces the fixture's level, so a board from an earlier
    // call must not be drawn again afterwards.
    BoardMini* draw(const rapidjson::Document& document, float width, int completed) {
        level = std::make_unique<Level>(0, document);
        BoardMini* board = BoardMini::createWithSize({width, width});
        scene->addChild(board);
        board->level = level.get();
        board->setLevel(nullptr, completed);
        return board;
    }

    std::unique_ptr<Level> level;
};

TEST_F(BoardMiniTest, TilesGrowOnSmallBoards) {
    struct Size {
        int columns, rows;
        float side;
    };
    // The side depends on the size of the grid: 3 x 3 gives 14 and a 42-point carpet, while 5 x 7
    // gives 10 and a carpet of 50 by 70. Both stay inside the 90-point square.
    for (const Size& size :
         {Size{3, 3, 14}, Size{5, 7, 10}, Size{2, 2, 15.5f}, Size{4, 3, 12.5f}}) {
        const rapidjson::Document document = parsed(fullLevel(size.columns, size.rows));
        BoardMini* board = draw(document, 90, 0);
        SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
        ASSERT_EQ(board->getTileSprites().size(), static_cast<size_t>(size.columns * size.rows));
        for (engine::Sprite* tile : board->getTileSprites()) {
            EXPECT_NEAR(tile->getBoundingBox().size.width, size.side, 0.01f);
        }
        const engine::Rect carpet = board->getCarpet()->getBoundingBox();
        EXPECT_NEAR(carpet.size.width, size.columns * size.side, 0.01f);
        EXPECT_NEAR(carpet.getMidX(), 45, 0.01f) << "centred";
        EXPECT_NEAR(carpet.getMidY(), 45, 0.01f);
        // The next pass replaces the level this board points to, so the board leaves the scene
        // first.
        board->removeFromParent();
    }
}

TEST_F(BoardMiniTest, CompletedLevelsShowTheirSolutionWhereTheRecordsHaveOne) {
    const rapidjson::Document document = parsed(PUBLISHED);
    struct Case {
        int completed;
        std::vector<float> rotations;
    };
    // Uncompleted tiles take lastRotation and completed ones correctRotation, so the first goes
    // from 90 to 0. The third record has only rotationPredefined and stays at 270 in both cases.
    // The empty record yields no sprite, hence four angles for five records.
    for (const Case& c : {Case{0, {90, 180, 270, 0}}, Case{1, {0, 270, 270, 90}}}) {
        BoardMini* board = draw(document, 90, c.completed);
        std::vector<float> rotations;
        for (engine::Sprite* tile : board->getTileSprites()) {
            rotations.push_back(tile->getRotation());
        }
        EXPECT_EQ(rotations, c.rotations) << "completed " << c.completed;
        board->removeFromParent();
    }
}

TEST_F(BoardMiniTest, TilesSitInTheirCellsWithRowZeroOnTop) {
    const rapidjson::Document document = parsed(PUBLISHED);
    BoardMini* board = draw(document, 90, 0);
    // 14-point cells on a 42-point carpet, centres in carpet space.
    const std::vector<engine::Vec2> centres = {{7, 35}, {35, 35}, {7, 21}, {35, 7}};
    const std::vector<std::string> frames = {"4_1.png", "5_1.png", "3_1.png", "11_1.png"};
    ASSERT_EQ(board->getTileSprites().size(), centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
        engine::Sprite* tile = board->getTileSprites()[i];
        // Column 2 has its centre at 2 x 14 + 7 = 35. The y axis points up, so row 0 lies at 42 -
        // 7 = 35 and row 2 at 42 - 35 = 7.
        EXPECT_NEAR(tile->getPositionX(), centres[i].x, 0.01f) << i;
        EXPECT_NEAR(tile->getPositionY(), centres[i].y, 0.01f) << i;
        // Sharing the batch's texture does not tell which frame a sprite shows, so the frame name
        // is checked separately from the record's type. Using i for both lists works because the
        // record without a sprite comes last.
        EXPECT_EQ(tile->getTexture(), board->getSpritebatch()->getTexture()) << frames[i];
        EXPECT_EQ(BoardMini::frameNameFor(static_cast<LOOP_TILE>(
                      document["data"][static_cast<rapidjson::SizeType>(i)]["type"].GetInt())),
                  frames[i]);
    }
}

TEST_F(BoardMiniTest, DrawingAgainReplacesThePicture) {
    const rapidjson::Document document = parsed(PUBLISHED);
    BoardMini* board = draw(document, 90, 0);
    const rapidjson::Document larger = parsed(fullLevel(5, 5));
    Level other(1, larger);
    board->setLevel(&other, 1);
    // Null keeps the level given last, so the 5 x 5 level is drawn again and not the four tiles of
    // the first one.
    board->setLevel(nullptr, 0);
    EXPECT_EQ(board->getTileSprites().size(), 25u);
    // Sprites left over from an earlier drawing would push this count, or the one above, past 25.
    EXPECT_EQ(board->getSpritebatch()->getChildrenCount(), 25u);
    EXPECT_EQ(board->getOpacity(), 0);
}

TEST(BoardMiniFrames, TypesWithoutAShapeHaveNoFrame) {
    for (LOOP_TILE type : {LOOP_TILE_EMPTY, LOOP_TILE_ERASER, LOOP_TILE_NONE, LOOP_TILE_NOT_SET}) {
        EXPECT_EQ(BoardMini::frameNameFor(type), "") << type;
    }
    EXPECT_EQ(BoardMini::frameNameFor(LOOP_TILE_CROSS), "1_1.png");
    EXPECT_EQ(BoardMini::frameNameFor(LOOP_TILE_END_C), "15_1.png");
}

} // namespace
