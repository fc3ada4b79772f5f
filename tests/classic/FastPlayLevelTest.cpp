/*
 * Plays a single level given as a data string, on a screen pushed over another scene, and checks
 * what solving, replaying and leaving it do. The fixture runs a plain scene first and pushes the
 * level on top, so that leaving can be recognised by the plain scene running again. Progress is
 * set by each test after the screen is up and is read back from the settings once the board is
 * solved.
 */
#include "support/ClassicTest.h"

#include "Classic/FastPlayLevel.h"
#include "Classic/LCompleteLayer.h"
#include "Shell/LumButton.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

using engine::Director;

// Two end stubs that must face each other.
const char* const STUBS = R"({"data":[{"type":4,"column":0,"row":0},)"
                          R"({"type":4,"column":1,"row":0}],"staticColor":3})";

class FastPlayLevelTest : public ClassicTest {
protected:
    void SetUp() override {
        ClassicTest::SetUp();
        below = engine::Scene::create();
        Director::getInstance().runWithScene(below);
        driver.step();
        Director::getInstance().pushScene(FastPlayLevel::createSceneWithLevelDataString(STUBS));
        driver.step();
        screen = dynamic_cast<FastPlayLevel*>(
            Director::getInstance().getRunningScene()->getChildren()[0]);
        ASSERT_NE(screen, nullptr);
        // Lets the screen finish its entrance before a test taps on it.
        driver.advance(0.7f);
    }

    engine::Scene* below = nullptr;
    FastPlayLevel* screen = nullptr;
};

TEST_F(FastPlayLevelTest, SolvingANewBestLevelRecordsItAndUnlocksTheNext) {
    // The arguments are the present, last unlocked and best completed level. Solving level 5 with
    // a best of 2 raises the best to 5 and moves both other values to 6.
    setProgress(5, 5, 2);
    EXPECT_EQ(screen->getBoard()->getTiles().size(), 2u);
    EXPECT_FALSE(screen->getBoard()->isSchemeCorrect());
    solveByTaps(screen->getBoard());
    LCompleteLayer* overlay = screen->getCompleteLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->getShareButton()->isVisible());
    EXPECT_EQ(intFor("bestCompletedLevel"), 5);
    EXPECT_EQ(intFor("lastUnlockedLevel"), 6);
    EXPECT_EQ(intFor("presentLevelIndex"), 6);
    // A tap in the middle of the finished level closes it; the step after it lets the director
    // change scenes.
    driver.tap({width() / 2, height() / 2});
    driver.step();
    EXPECT_EQ(Director::getInstance().getRunningScene(), below);
}

TEST_F(FastPlayLevelTest, SolvingAnOlderLevelOnlyLogsIt) {
    // Level 2 is below the best of 4, so the best must not drop to 2.
    setProgress(2, 5, 4);
    solveByTaps(screen->getBoard());
    EXPECT_EQ(intFor("bestCompletedLevel"), 4);
    EXPECT_TRUE(
        analytics->hasEvent("Complete level", "Completed level, which was already completed", ""));
}

TEST_F(FastPlayLevelTest, ReplayStartsTheSameLevelAgainAndBackLeaves) {
    solveByTaps(screen->getBoard());
    ASSERT_NE(screen->getCompleteLayer(), nullptr);
    screen->restartButtonPressed();
    driver.step();
    // The replay happens within the same screen object, so screen stays valid, while the overlay
    // is gone and the board is unsolved again.
    EXPECT_EQ(screen->getCompleteLayer(), nullptr);
    EXPECT_EQ(screen->getLevelDataString(), STUBS);
    EXPECT_EQ(screen->getBoard()->getTiles().size(), 2u);
    EXPECT_FALSE(screen->getBoard()->isSchemeCorrect());
    driver.advance(0.7f);
    tap(screen->getBackButton());
    driver.step();
    EXPECT_EQ(Director::getInstance().getRunningScene(), below);
}

} // namespace
