/*
 * Plays the tutorial the way a player would, with simulated taps, key presses and clock steps, and
 * checks what the board, the marker, the overlay and the scene stack show afterwards. The fixture
 * starts the tutorial as the running scene and keeps pointers to its layer and its marked tile for
 * the tests. The longest test follows the whole path: solved board, completion overlay, Classic
 * game, then Back to the menu.
 */
#include "support/ClassicTest.h"
#include "support/ClosedPromotionServer.h"
#include "support/WithNavigator.h"

#include "App/MenuLayer.h"
#include "Classic/GameScene.h"
#include "Classic/HUDLayer.h"
#include "Classic/LCompleteLayer.h"
#include "Classic/Tutorial.h"
#include "Shell/LumButton.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

using engine::Director;

class TutorialTest : public WithNavigator<ClassicTest> {
protected:
    ClosedPromotionServer promotionServer;

    void SetUp() override {
        WithNavigator::SetUp();
        Director::getInstance().runWithScene(Tutorial::createScene());
        driver.step();
        // The tutorial layer has to be the first child of the running scene; with anything else
        // there the cast gives null and the test stops at the assertion below.
        tutorial =
            dynamic_cast<Tutorial*>(Director::getInstance().getRunningScene()->getChildren()[0]);
        ASSERT_NE(tutorial, nullptr);
        driver.advance(0.8f);
        marked = tutorial->getBoard()->tileAt({Tutorial::MARKED_COLUMN, Tutorial::MARKED_ROW});
        ASSERT_NE(marked, nullptr);
    }

    // Taps the marked tile as often as the solution needs; the other tiles need nothing.
    void solve() {
        // The counts run parallel to the tile list and are taken once before tapping, because a
        // tap changes the rotation they were computed from.
        std::vector<int> turns = turnsToSolve(tutorial->getBoard());
        const std::vector<LoopTile*>& tiles = tutorial->getBoard()->getTiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            for (int k = 0; k < turns[i]; ++k) {
                tap(tiles[i]);
                driver.advance(0.2f);
            }
        }
    }

    // Null while the running scene holds no game layer, which the solving test uses to show that
    // the overlay has not been left yet.
    GameScene* runningGame() {
        return dynamic_cast<GameScene*>(
            Director::getInstance().getRunningScene()->getChildByTag(GameScene::SCENE_LAYER_TAG));
    }

    Tutorial* tutorial = nullptr;
    LoopTile* marked = nullptr;
};

TEST_F(TutorialTest, OnlyTheMarkedTileTurns) {
    for (LoopTile* tile : tutorial->getBoard()->getTiles()) {
        float rotation = tile->getSettledRotation();
        tap(tile);
        driver.advance(0.2f);
        if (tile == marked) {
            EXPECT_NE(tile->getSettledRotation(), rotation);
        } else {
            EXPECT_EQ(tile->getSettledRotation(), rotation);
        }
    }
    // Taps on the other tiles leave the count alone, so one pass over the board adds exactly one.
    EXPECT_EQ(tutorial->getTapCount(), 1);
}

TEST_F(TutorialTest, TheMarkerLeavesAtTheSecondTapOnTheMarkedTile) {
    ASSERT_NE(tutorial->getMarker(), nullptr);
    EXPECT_EQ(tutorial->getMarker()->getOpacity(), 255);
    EXPECT_EQ(tutorial->getMarkerLabel()->getString(), "TAP TO ROTATE");
    std::vector<int> turns = turnsToSolve(tutorial->getBoard());
    ASSERT_GE(turns[1], 2) << "the tutorial level is solved by turning its marked tile twice";
    tap(marked);
    driver.advance(0.3f);
    EXPECT_EQ(tutorial->getMarker()->getOpacity(), 255);
    tap(marked);
    driver.advance(0.3f);
    EXPECT_EQ(tutorial->getMarker()->getOpacity(), 0);
    EXPECT_EQ(tutorial->getMarkerLabel()->getOpacity(), 0);
}

TEST_F(TutorialTest, SolvingShowsTheBareOverlayAndTheNextTapOpensTheClassicGame) {
    solve();
    LCompleteLayer* overlay = tutorial->getCompleteLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->getShareButton()->isVisible());
    EXPECT_FALSE(overlay->getSecondShareButton()->isVisible());
    EXPECT_TRUE(settings().getBoolForKey("tutorialDone", false));
    // This tap comes too early and must be ignored; the same tap after another second is accepted.
    driver.tap({width() / 2, height() / 2});
    driver.step();
    EXPECT_EQ(runningGame(), nullptr) << "the overlay's first second";
    engine::Label* prompt = findLabel(tutorial, "TAP ANYWHERE\nTO CONTINUE");
    ASSERT_NE(prompt, nullptr);
    driver.advance(1.0f);
    EXPECT_EQ(prompt->getOpacity(), 255);
    driver.tap({width() / 2, height() / 2});
    driver.step();
    driver.step();
    GameScene* game = runningGame();
    ASSERT_NE(game, nullptr);
    // A reference, so after the two Back presses it shows the shortened stack, with the menu's
    // scene still at index 0.
    const auto& stack = Director::getInstance().getSceneStack();
    ASSERT_EQ(stack.size(), 2u);
    auto* menu = dynamic_cast<MenuLayer*>(stack[0]->getChildByTag(MenuLayer::MENU_TAG));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->getNoIntro());
    driver.advance(2.0f);
    EXPECT_TRUE(game->getBoard()->isVisible());
    EXPECT_EQ(game->getBoard()->getLevel()->getNumber(), 0);

    driver.pressKey(engine::KeyCode::Back);
    driver.advance(0.8f);
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(0.6f);
    EXPECT_EQ(Director::getInstance().getRunningScene(), stack[0]);
    EXPECT_FALSE(menu->getNoIntro());
    EXPECT_NE(menu->getClassicButton()->getNumberOfRunningActions(), 0u);
}

} // namespace
