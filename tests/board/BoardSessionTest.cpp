/*
 * Plays taps on a two-tile board and checks that the puzzle model changes at once while the
 * picture follows over time. A tap goes in as a world position, the session turns the puzzle cell,
 * and the tile's animation runs only as far as the test advances the driver. The solved handler
 * just counts, which shows both when a solved board is handed over and how often.
 */
#include "support/SceneTestSupport.h"

#include "Board/BoardLayer.h"
#include "Board/BoardSession.h"
#include "Core/Level.h"

#include <rapidjson/document.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Two line ends side by side, closed when they face each other (at 0 and 180 degrees).
std::string twoEnds(int leftRotation, int rightRotation) {
    return R"({"data":[{"type":4,"column":0,"row":0,"lastRotation":)" +
           std::to_string(leftRotation) + R"(},{"type":4,"column":1,"row":0,"lastRotation":)" +
           std::to_string(rightRotation) + "}]}";
}

class BoardSessionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        board = BoardLayer::create();
        scene->addChild(board);
        board->getSession().setSolvedHandler([this] { ++handedOver; });
    }

    // The fixture owns both the document and the level, since the board receives only a raw
    // pointer. Calling it again lays out a new level on the same board.
    void show(const std::string& text) {
        document.Parse(text.c_str());
        level = std::make_unique<Level>(1, document);
        board->setLevel(level.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
    }

    // A tile's position is relative to its parent, so the parent does the conversion to the world
    // space that tap() expects. The address must hold a tile.
    engine::Vec2 centreOf(ColumnRow address) const {
        LoopTile* tile = board->tileAt(address);
        return tile->getParent()->convertToWorldSpace(tile->getPosition());
    }

    int rotationOf(ColumnRow address) const {
        return static_cast<int>(std::lround(board->tileAt(address)->getRotation()));
    }

    BoardLayer* board = nullptr;
    rapidjson::Document document;
    std::unique_ptr<Level> level;
    int handedOver = 0;
};

} // namespace

TEST_F(BoardSessionTest, ATapTurnsThePuzzleFirstAndHandsTheSolvedBoardOverWhenTheTurnEnds) {
    // The right end starts at 90, so a single tap brings it to 180, facing the left end at 0.
    show(twoEnds(0, 90));
    BoardSession& session = board->getSession();
    ASSERT_FALSE(session.isSolved());

    EXPECT_EQ(session.tap(centreOf({1, 0})), board->tileAt({1, 0}));
    EXPECT_TRUE(session.isSolved()) << "the puzzle turns with the tap";
    EXPECT_EQ(session.getPuzzle().cellAt({1, 0}).quarterTurns, 2);
    EXPECT_EQ(rotationOf({1, 0}), 90) << "the picture has not moved yet";

    driver.advance(LoopTile::TURN_SECONDS / 2);
    EXPECT_EQ(handedOver, 0) << "only once the turn has ended";
    driver.advance(LoopTile::TURN_SECONDS);
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(rotationOf({1, 0}), 180) << "the picture shows what the puzzle says";

    // Turned a full round: the same laid-out level is handed over only once.
    for (int tap = 0; tap < 4; ++tap) {
        // Four quarter turns bring the left end back to 0, so the board is solved a second time on
        // the last tap. Waiting two turn lengths lets each turn finish before the next tap.
        session.tap(centreOf({0, 0}));
        driver.advance(2 * LoopTile::TURN_SECONDS);
    }
    EXPECT_TRUE(session.isSolved());
    EXPECT_EQ(handedOver, 1);

    // Here the left end is one tap short: 270 + 90 is a full round, which faces the right end at
    // 180.
    show(twoEnds(270, 180));
    session.tap(centreOf({0, 0}));
    driver.advance(2 * LoopTile::TURN_SECONDS);
    EXPECT_EQ(handedOver, 2) << "a new level is handed over again";
}

TEST_F(BoardSessionTest, TapsInQuickSuccessionEachTurnAQuarterOnTheWayToThePuzzlesTurns) {
    show(twoEnds(0, 0));
    BoardSession& session = board->getSession();
    // The second tap puts the right end at 180, which closes the pair, but the third moves it on
    // to 270 before that turn has ended. The handler must therefore stay silent.
    for (int tap = 0; tap < 3; ++tap) {
        session.tap(centreOf({1, 0}));
        driver.advance(LoopTile::TURN_SECONDS / 3);
    }
    EXPECT_EQ(session.getPuzzle().cellAt({1, 0}).quarterTurns, 3);
    EXPECT_FALSE(session.isSolved());
    driver.advance(2 * LoopTile::TURN_SECONDS);
    EXPECT_EQ(rotationOf({1, 0}), 270);
    EXPECT_EQ(handedOver, 0);
    EXPECT_EQ(session.tap(engine::Vec2(1, 1)), nullptr) << "a touch off the carpet";
    EXPECT_EQ(session.getPuzzle().cellAt({1, 0}).quarterTurns, 3);
}
