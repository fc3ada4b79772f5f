/*
 * Drives the level composer as a player would, with taps, key presses and frames advanced by hand,
 * and checks what it shows and stores. The tests pick a shape in the palette, tap cells of the
 * upper board, then look at tiles, buttons, the question overlay and the saved colour. Tests of
 * the layout run at several screen shapes and compare boxes in screen coordinates.
 */
#include "support/CreatorTest.h"
#include "support/ScreenShapes.h"

#include "Online/Stores/LevelsMyDataModel.h"
#include "Shell/LumButton.h"

#include "engine/Director.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The size is a constructor argument so that the same fixture can also be built for other screen
// shapes; plain tests use the default.
class ComposerTest : public CreatorTest {
protected:
    explicit ComposerTest(int width = 720, int height = 1280) : CreatorTest(width, height) {}
    // Replaces the composer with a fresh one on each call, which lets a test loop over cases.
    // Tiles must be fetched again afterwards, as those from an earlier call belong to the earlier
    // composer.
    void open() {
        composer = LevelCreateComposer::create();
        ASSERT_NE(composer, nullptr);
        show(composer);
    }
    int drawnTiles() const {
        int drawn = 0;
        for (LoopTile* tile : composer->getBoardTop()->getTiles()) {
            drawn += tile->getType() != LOOP_TILE_EMPTY ? 1 : 0;
        }
        return drawn;
    }
    // Selects the eraser before tapping the cell, so a shape chosen earlier is no longer selected
    // and must be tapped again before drawing. The frames let the removal run before the board is
    // read.
    void erase(int column, int row) {
        tap(composer->getEraserButton());
        tap(cell(composer, column, row));
        driver.advance(0.2f);
    }
    LevelCreateComposer* composer = nullptr;
};

struct DrawingCase {
    const char* name;
    std::function<void()> draw;
    bool nextLive;
    int drawn;
};

// Each case draws on a fresh composer by taps; only a drawing whose every line is closed
// makes the next button live.
TEST_F(ComposerTest, OnlyAClosedDrawingMakesNextLive) {
    // The lambdas capture this and not the composer, because the table is built before open() has
    // created one.
    const std::vector<DrawingCase> cases = {
        {"closed square", [this] { drawSquare(composer); }, true, 4},
        {"square with a missing corner",
         [this] {
             drawSquare(composer);
             erase(1, 1);
         },
         false, 3},
        {"one open end turned away",
         [this] {
             drawSquare(composer);
             // The square is made of corners, so tapping one with the corner selected turns it
             // instead of replacing it. Four tiles remain, but the ring is broken.
             tap(paletteTile(composer, LoopShape::Corner));
             tap(cell(composer, 1, 1));
             driver.advance(0.2f);
         },
         false, 4},
        {"a single end piece",
         [this] {
             tap(paletteTile(composer, LoopShape::End));
             tap(cell(composer, 2, 2));
         },
         false, 1},
        {"two ends facing each other",
         [this] {
             tap(paletteTile(composer, LoopShape::End));
             LoopTile* left = cell(composer, 0, 0);
             LoopTile* right = cell(composer, 1, 0);
             tap(left);
             tap(right);
             driver.advance(0.2f);
             // Each end has a single opening, so facing each other the two close the drawing with
             // no other tile.
             turnUntil(composer, left, RIGHT);
             turnUntil(composer, right, LEFT);
         },
         true, 2},
        {"closed square cleared",
         [this] {
             drawSquare(composer);
             tap(composer->getClearAllButton());
             // Answers the question directly, without a tap on the yes button.
             composer->didSelectClearPuzzleYes();
         },
         false, 0},
        {"every tile erased again",
         [this] {
             tap(paletteTile(composer, LoopShape::Line));
             tap(cell(composer, 3, 3));
             erase(3, 3);
         },
         false, 0},
    };
    // The two cases that end with no tiles expect the next button to stay dead, although
    // PuzzleBoard counts an empty board as solved: a level needs at least one tile.
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.draw();
        EXPECT_EQ(composer->getSaveState(), c.nextLive);
        EXPECT_EQ(composer->getNextButton()->isActive(), c.nextLive);
        EXPECT_EQ(drawnTiles(), c.drawn);
    }
}

TEST_F(ComposerTest, ErasingTheLastTileSelectsNothing) {
    open();
    tap(paletteTile(composer, LoopShape::Line));
    tap(cell(composer, 0, 0));
    erase(0, 0);
    // Erasing the last tile also drops the eraser, leaving neither a tool nor a shape selected.
    EXPECT_EQ(composer->getSelectedShape(), LevelCreateComposer::NOTHING_SELECTED);
}

TEST_F(ComposerTest, TheSameShapeTurnsAndAnotherReplacesInItsDefaultTurn) {
    open();
    LoopTile* target = cell(composer, 2, 1);
    tap(paletteTile(composer, LoopShape::Corner));
    tap(target);
    LOOP_TILE corner = target->getType();
    EXPECT_EQ(target->getSettledRotation(), LevelCreateComposer::getRotationByTileType(corner));
    tap(target);
    driver.advance(0.2f);
    EXPECT_EQ(target->getType(), corner);
    // Rotations are compared within one round, so a turn from 270 to 360 matches 0.
    EXPECT_EQ(std::fmod(target->getSettledRotation(), 360.0f),
              std::fmod(LevelCreateComposer::getRotationByTileType(corner) + 90, 360.0f));
    tap(paletteTile(composer, LoopShape::Tee));
    tap(target);
    // Only the shape is compared, so a tee of any set passes. The new tile must start at its own
    // default and not inherit the turns of the corner before it.
    EXPECT_EQ(shapeOf(target->getType()), LoopShape::Tee);
    EXPECT_EQ(target->getSettledRotation(),
              LevelCreateComposer::getRotationByTileType(target->getType()));
}

// Taps with no frame between, or a few frames into the turn, each turn a quarter more.
TEST_F(ComposerTest, QuickTapsOnAPlacedTileEachTurnIt) {
    open();
    // The cross is left out because a turn does not change its open sides.
    const LoopShape shapes[] = {LoopShape::Line, LoopShape::Corner, LoopShape::Tee, LoopShape::End};
    const float pauses[] = {0, 0.05f};
    int column = 0;
    for (LoopShape shape : shapes) {
        for (float pause : pauses) {
            // The counter keeps running through all 32 combinations, so each gets an unused cell:
            // run 9 lands on column 2, row 1, and the last on column 3, row 4.
            for (int taps = 1; taps <= 4; ++taps, ++column) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(shape) << " after " << pause
                                                << " s, " << taps << " taps");
                LoopTile* target = cell(composer, column % 7, column / 7);
                tap(paletteTile(composer, shape));
                // This first tap places the tile; only the later ones turn it. The starting angle
                // is read in between, since it differs by type.
                tap(target);
                const int placed =
                    static_cast<int>(LevelCreateComposer::getRotationByTileType(target->getType()));
                for (int k = 0; k < taps; ++k) {
                    tap(target);
                    driver.advance(pause);
                }
                // Lets the last turn finish, so that the drawn angle can be compared as well as
                // the settled one.
                driver.advance(0.3f);
                // A tile placed at 90 degrees and tapped four times gives (1 + 4) % 4 = 1, which
                // is 90 degrees again.
                const int turns = (placed / 90 + taps) % 4;
                EXPECT_EQ(target->getSettledQuarterTurns() % 4, turns);
                // The drawn angle is a float that may pass 360, so it is rounded and reduced
                // before the comparison.
                EXPECT_EQ(static_cast<int>(std::lround(target->getRotation())) % 360, 90 * turns)
                    << "the picture shows the turn";
            }
        }
    }
}

TEST_F(ComposerTest, TheColourButtonCyclesTwoToNine) {
    const struct {
        int stored;
        std::vector<int> applied;
    } cases[] = {{0, {3, 4, 5, 6, 7, 8, 9, 2, 3}}, {9, {2, 3}}, {5, {6}}};
    // A stored 0 counts as no choice and starts at 2, so the first tap gives 3. From 9 the next
    // colour is 2, never 1 or 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The setting must be written before open(), because the composer takes its starting
        // colour from it.
        settings().setIntegerForKey(LevelCreateComposer::COLOR_KEY, c.stored);
        open();
        EXPECT_EQ(composer->getCurrentColor(), c.stored < 1 ? 2 : c.stored);
        for (int colour : c.applied) {
            tap(composer->getColorButton());
            EXPECT_EQ(composer->getCurrentColor(), colour);
            EXPECT_EQ(composer->getBoardTop()->getColorTheme()->getColor(), colour);
        }
    }
}

TEST_F(ComposerTest, BackLeavesAnEmptyBoardAndAsksOverADrawing) {
    open();
    tap(paletteTile(composer, LoopShape::Line));
    tap(cell(composer, 0, 0));
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(composer->getOverlay()->isVisible());
    EXPECT_EQ(composer->getQuestionLabel()->getString(), "LEAVE?");
    // With the question open, Back answers no instead of leaving.
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_FALSE(composer->getOverlay()->isVisible());
    // The flag must fall together with the overlay, because the clear question that follows uses
    // the same overlay and label.
    EXPECT_FALSE(composer->getLeaveQuestion());
    tap(composer->getClearAllButton());
    EXPECT_EQ(composer->getQuestionLabel()->getString(), "CLEAR ALL?");
    // A touch outside the board answers no.
    driver.tap(engine::Vec2(5, 5));
    EXPECT_FALSE(composer->getOverlay()->isVisible());
    // Answering no leaves the drawn line in place.
    EXPECT_EQ(drawnTiles(), 1);
}

// A double tap on next used to store (and later publish) the drawing twice.
TEST_F(ComposerTest, ADoubleTapOnNextStoresTheLevelOnce) {
    // The test holds the reference from new until release() at the end, so the count can still be
    // read after the composer has finished with the store.
    auto* store = new LevelsMyDataModel(LevelsMyDataModel::FILE_NAME);
    open();
    composer->setLevelsStore(store);
    drawSquare(composer);
    ASSERT_TRUE(composer->getSaveState());
    composer->setThemeColor(6);
    tap(composer->getNextButton());
    tap(composer->getNextButton());
    // Gives a store made in a later frame time to happen, so that it would show in the count.
    driver.advance(1.0f);
    EXPECT_EQ(store->getLevelsCount(), 1);
    // Storing the level is also what saves the colour; the next test shows that leaving does not.
    EXPECT_EQ(settings().getIntegerForKey(LevelCreateComposer::COLOR_KEY, 0), 6);
    store->release();
}

TEST_F(ComposerTest, LeavingWithoutStoringKeepsTheStoredColour) {
    settings().setIntegerForKey(LevelCreateComposer::COLOR_KEY, 4);
    open();
    tap(composer->getColorButton());
    // The board is empty, so Back leaves without a question. The tap changed the colour on screen,
    // but the setting must still hold 4.
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_EQ(settings().getIntegerForKey(LevelCreateComposer::COLOR_KEY, 0), 4);
}

using ComposerShapes = AtEveryShape<ComposerTest>;

// The question's yes and no stand apart on the board's overlay, below the question.
TEST_P(ComposerShapes, TheQuestionsAnswersStandApartOnTheBoard) {
    open();
    tap(composer->getClearAllButton());
    ASSERT_TRUE(composer->getOverlay()->isVisible());
    std::vector<engine::Rect> answers;
    for (engine::Node* child : composer->getOverlay()->getChildren()) {
        // The overlay has other children too, so the answers are picked out by tag.
        if (child->getTag() == LUM_TAG_NAME_YES || child->getTag() == LUM_TAG_NAME_NO) {
            answers.push_back(screenBox(child));
        }
    }
    // Stops here on any other count, because both entries are read by index below.
    ASSERT_EQ(answers.size(), 2u);
    const engine::Rect board = screenBox(composer->getOverlay());
    EXPECT_FALSE(overlap(answers[0], answers[1])) << answers[0] << " " << answers[1];
    for (const engine::Rect& answer : answers) {
        EXPECT_TRUE(inside(board, answer)) << answer << " on " << board;
        EXPECT_FALSE(overlap(answer, screenBox(composer->getQuestionLabel()))) << answer;
    }
}

// The edge arrows hug the scaled board and touch neither the title nor the palette.
TEST_P(ComposerShapes, TheEdgeArrowsHugTheBoard) {
    open();
    // The boxes are measured after two seconds of frames, so that the layout is at rest.
    driver.advance(2.0f);
    BoardLayer* board = composer->getBoardTop();
    const engine::Rect carpet = screenBox(board->getCarpet());
    const engine::Rect palette = screenBox(composer->getBoardBottom()->getCarpet());
    const engine::Rect title = screenBox(composer->getTitleLabel());
    int arrows = 0;
    for (engine::Node* child : board->getChildren()) {
        if (child->getTag() != LUM_TAG_BOARD_ARROW) {
            continue;
        }
        ++arrows;
        const engine::Rect arrow = screenBox(child);
        // Takes the largest of the four signed distances, which is positive only when the arrow is
        // clear of the carpet on some side. With a carpet from x = 100 to 600 and an arrow from
        // 610 to 640, the gap is 10, within the limit of 50.
        const float gap =
            std::max({carpet.getMinX() - arrow.getMaxX(), arrow.getMinX() - carpet.getMaxX(),
                      carpet.getMinY() - arrow.getMaxY(), arrow.getMinY() - carpet.getMaxY()});
        EXPECT_GT(gap, 0) << arrow << " on " << carpet;
        EXPECT_LT(gap, 0.1f * carpet.size.width) << arrow << " off " << carpet;
        EXPECT_FALSE(overlap(arrow, palette)) << arrow << " on the palette " << palette;
        EXPECT_FALSE(overlap(arrow, title)) << arrow << " on the title " << title;
    }
    // Without this count, a board with no arrows would pass the loop unchecked.
    EXPECT_EQ(arrows, 4);
}

// Runs each TEST_P above once for every entry of SCREEN_SHAPES, with shapeName supplying the test
// name.
INSTANTIATE_TEST_SUITE_P(Shapes, ComposerShapes, ::testing::ValuesIn(SCREEN_SHAPES), shapeName);

} // namespace
