/*
 * Drives the classic game screen through taps, key presses and simulated time, then checks the
 * stored progress, the board, the HUD, the completion overlay and the events sent to analytics.
 * Level indices are stored from zero, while labels and analytics count from one, so index 0
 * appears as "1". Most tests set the progress, build the scene and send CODE_START_LEVEL, since
 * the board stays hidden until the number introduction has run. Timing is part of what is checked:
 * input is ignored during the menu flight and just after a completion, so the amounts of simulated
 * time matter. Services with a global slot are replaced by fakes and cleared again at the end of
 * the test.
 */
#include "support/ClassicTest.h"
#include "support/FakeAdvertisements.h"

#include "Classic/GameScene.h"
#include "Classic/HUDLayer.h"
#include "Classic/LCompleteLayer.h"
#include "Classic/LevelSwitcher.h"
#include "Shell/AdvertisementService.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/LumButton.h"
#include "Shell/NativeCallbacks.h"
#include "Shell/PlayGamesService.h"
#include "Shell/SocialFollowLayer.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <set>

namespace {

using engine::Director;
using engine::Vec2;

// Holds the scene under test in `game`, which stays null until a test or startGame() creates it.
// The accessors read through it on each call, so they must not be used before that, and a null
// overlay() means that no completion overlay is up.
class GameSceneTest : public ClassicTest {
protected:
    // The scene at `present`, through code 2, the number intro and the board's entrance.
    void startGame(int present, int unlocked, int best) {
        // Progress has to be stored before the scene is created and started, because the level to
        // show comes from it. The two seconds at the end cover both the number introduction and
        // the board's entrance, so callers can tap tiles at once.
        setProgress(present, unlocked, best);
        game = GameScene::create();
        show(game);
        game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
        driver.advance(2.0f);
    }

    BoardLayer* board() { return game->getBoard(); }
    HUDLayer* hud() { return game->getHudLayer(); }
    LevelSwitcher* switcher() { return hud()->getLevelSwitcher(); }
    LCompleteLayer* overlay() { return game->getCompleteLayer(); }

    void openMenu() {
        // The state changes to open on the press itself, but buttons still fly for a while and
        // ignore presses. Waiting 0.8 s gets past that, so a caller can use the menu straight
        // away.
        tap(hud()->getPauseButton());
        driver.advance(0.8f);
        ASSERT_EQ(game->getMenuState(), LUM_STATE_MENU_OPEN);
    }

    // Holds an arrow for the given time, then lifts the finger on it.
    void holdArrow(LumButton* arrow, float seconds) {
        // The touch lands slightly off the arrow's own point, and the same point serves for press
        // and release, so the finger lifts inside the arrow. The length of the hold decides the
        // outcome: 0.1 s acts as a click, while a longer hold starts the repeated switching. The
        // last step lets the release take effect before the caller checks.
        Vec2 point = screenPointOf(arrow) + Vec2(3, -3);
        driver.touchBegan(point);
        driver.advance(seconds);
        driver.touchEnded(point);
        driver.step();
    }

    GameScene* game = nullptr;
};

// Checks the order of the start: the pause button is hidden before the level, the number comes up
// first with the board still hidden, and both board and pause button are visible once the
// introduction is over.
TEST_F(GameSceneTest, AStartedLevelIsShownAfterItsNumber) {
    setProgress(0, 0, 0);
    game = GameScene::create();
    show(game);
    EXPECT_FALSE(hud()->getPauseButton()->isVisible());
    game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
    EXPECT_FALSE(board()->isVisible());
    ASSERT_NE(findLabel(hud(), "1"), nullptr);
    driver.advance(2.0f);
    EXPECT_TRUE(board()->isVisible());
    EXPECT_TRUE(hud()->getPauseButton()->isVisible());
    ASSERT_NE(board()->getLevel(), nullptr);
    EXPECT_EQ(board()->getLevel()->getNumber(), 0);
    EXPECT_EQ(board()->getColorTheme()->getColor(), game->getThemeColor());
    EXPECT_EQ(game->getMenuState(), LUM_STATE_PLAYING);
}

// Follows one completion in time. A tap 0.2 s after it would land in the waiting period and must
// neither turn a tile nor dismiss the overlay; about 1 s after it, the same tap starts the
// overlay's exit.
TEST_F(GameSceneTest, ACompletedLevelWaitsASecondThenTheNextTapLeadsToTheNextLevel) {
    startGame(0, 0, 0);
    solveByTaps(board());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_FALSE(hud()->getPauseButton()->isVisible());
    // Finishing index 0 moves the present and unlocked levels to 1 at once, before the player
    // leaves the overlay, while the best completed level records the finished index 0.
    EXPECT_EQ(intFor("presentLevelIndex"), 1);
    EXPECT_EQ(intFor("lastUnlockedLevel"), 1);
    EXPECT_EQ(intFor("bestCompletedLevel"), 0);
    EXPECT_TRUE(analytics->hasEvent("GAME_STATS", "LEVEL_REACHED", "1"));

    LoopTile* tile = board()->getTiles()[0];
    float rotation = tile->getSettledRotation();
    tap(tile);
    driver.advance(0.2f);
    EXPECT_EQ(tile->getSettledRotation(), rotation);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->getShareButton()->isActive()) << "the overlay is not leaving";

    driver.advance(0.8f);
    tap(tile);
    // An inactive share button is the sign that the overlay is leaving. It is still attached at
    // this point and is gone 1.1 s later, when the number of the next level is already showing.
    EXPECT_FALSE(overlay()->getShareButton()->isActive());
    driver.advance(1.1f);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_NE(findLabel(hud(), "2"), nullptr);
    driver.advance(1.5f);
    EXPECT_TRUE(board()->isVisible());
    EXPECT_EQ(board()->getLevel()->getNumber(), 1);
}

TEST_F(GameSceneTest, TheTapCountOfALevelGoesToAnalytics) {
    startGame(0, 0, 0);
    // The turns are read before solving, because a solved board has none left to count. Their sum
    // is the number of taps solveByTaps() needs, and the scene's own counter must be back at zero
    // once it has been reported.
    std::vector<int> turns = turnsToSolve(board());
    int taps = 0;
    for (int turn : turns) {
        taps += turn;
    }
    solveByTaps(board());
    EXPECT_TRUE(analytics->hasEvent("LEVEL_STATS", "LEVEL_1", std::to_string(taps)));
    EXPECT_EQ(game->getTapCount(), 0);
}

TEST_F(GameSceneTest, AReplayedLevelKeepsTheBestLevelButStillMovesOn) {
    // Index 2 lies below the best completed index 4, so this is a replay. The best level, the
    // unlocked level and the completion counter stay put, and just the present level moves from 2
    // to 3. The event says "level 3" because it counts from one.
    startGame(2, 5, 4);
    solveByTaps(board());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(intFor("bestCompletedLevel"), 4);
    EXPECT_EQ(intFor("randomLevelCompletedCounter"), 0);
    EXPECT_EQ(intFor("presentLevelIndex"), 3);
    EXPECT_EQ(intFor("lastUnlockedLevel"), 5);
    EXPECT_TRUE(analytics->hasEvent("Complete level",
                                    "Completed level, which was already completed", "level 3"));
    EXPECT_FALSE(analytics->hasEvent("GAME_STATS", "CLASSSIC_LVL_COMPLETED", ""));
}

TEST_F(GameSceneTest, ASecondFingerNeverTurnsATile) {
    startGame(0, 0, 0);
    LoopTile* tile = board()->getTiles()[0];
    float rotation = tile->getSettledRotation();
    // The first finger rests in a corner away from the tile and stays down, so the touch on the
    // tile arrives with id 1 while another is active. Neither the tile's rotation nor the tap
    // count may change.
    driver.touchBegan(Vec2(5, 5), 0);
    driver.touchBegan(screenPointOf(tile), 1);
    driver.advance(0.2f);
    EXPECT_EQ(tile->getSettledRotation(), rotation);
    EXPECT_EQ(game->getTapCount(), 0);
}

TEST_F(GameSceneTest, TheMenuClosesOnATapAboveTheSwitcherOnly) {
    startGame(1, 3, 2);
    openMenu();
    // A tenth of the height falls on the open switcher at the bottom, where a tap must leave the
    // menu open. Half the height is above it and closes the menu.
    driver.tap(Vec2(width() / 2, 0.1f * height()));
    driver.advance(0.1f);
    EXPECT_EQ(game->getMenuState(), LUM_STATE_MENU_OPEN);
    driver.tap(Vec2(width() / 2, 0.5f * height()));
    EXPECT_EQ(game->getMenuState(), LUM_STATE_PLAYING);
}

TEST_F(GameSceneTest, PressesWaitWhileTheMenuButtonsFly) {
    startGame(1, 3, 2);
    tap(hud()->getPauseButton());
    ASSERT_EQ(game->getMenuState(), LUM_STATE_MENU_OPEN);
    driver.advance(0.1f);
    // At 0.1 s the buttons are still in flight, so this tap must not close the menu. The replay
    // button is then sent to the scene directly, which shows that the scene itself turns presses
    // down in this period and not just the button. After 0.8 s in total the same tap works.
    tap(hud()->getPauseButton());
    EXPECT_EQ(game->getMenuState(), LUM_STATE_MENU_OPEN);
    game->didSelectButton(hud()->getReplayButton());
    EXPECT_TRUE(board()->isVisible());
    driver.advance(0.7f);
    tap(hud()->getPauseButton());
    EXPECT_EQ(game->getMenuState(), LUM_STATE_PLAYING);
}

// Replay closes the menu and hides the board immediately, then goes through the number
// introduction again for the same index 1, reported as level "2".
TEST_F(GameSceneTest, ReplayStartsTheLevelAgain) {
    startGame(1, 3, 2);
    openMenu();
    game->didSelectButton(hud()->getReplayButton());
    EXPECT_EQ(game->getMenuState(), LUM_STATE_PLAYING);
    EXPECT_FALSE(board()->isVisible());
    EXPECT_TRUE(analytics->hasEvent("LEVEL_STATS", "RESTART_LEVEL", "2"));
    driver.advance(2.0f);
    EXPECT_TRUE(board()->isVisible());
    EXPECT_EQ(board()->getLevel()->getNumber(), 1);
}

TEST_F(GameSceneTest, TheArrowsShowWhereTheSwitcherCanGo) {
    struct Case {
        int present, unlocked;
        int previousOpacity, nextOpacity;
        bool barVisible;
    };
    // The previous arrow shows when the present index is above 0, and the next arrow when it is
    // below the unlocked one. With 0/3 that gives next alone, with 2/3 both, with 3/3 previous
    // alone. The centre bar is hidden for 0/0, where neither arrow has anywhere to go.
    const Case cases[] = {
        {0, 0, 0, 0, false}, {0, 3, 0, 255, true}, {2, 3, 255, 255, true}, {3, 3, 255, 0, true}};
    startGame(0, 0, 0);
    for (const Case& c : cases) {
        setProgress(c.present, c.unlocked, 0);
        game->checkForLevelSwitchButtonVisibility();
        EXPECT_EQ(switcher()->getPreviousArrow()->getContentSprite()->getOpacity(),
                  c.previousOpacity)
            << c.present << "/" << c.unlocked;
        EXPECT_EQ(switcher()->getNextArrow()->getContentSprite()->getOpacity(), c.nextOpacity)
            << c.present << "/" << c.unlocked;
        EXPECT_EQ(switcher()->getCentreBar()->isVisible(), c.barVisible)
            << c.present << "/" << c.unlocked;
    }
}

TEST_F(GameSceneTest, AClickOnAnArrowSwitchesOneLevel) {
    startGame(1, 3, 2);
    openMenu();
    holdArrow(switcher()->getNextArrow(), 0.1f);
    EXPECT_EQ(intFor("presentLevelIndex"), 2);
    EXPECT_EQ(board()->getLevel()->getNumber(), 2);
    EXPECT_EQ(switcher()->getNumberLabel()->getString(), "3");
    // A switch must leave the separator at its open position, or repeated clicks would let it
    // drift.
    EXPECT_NEAR(switcher()->getRightSeparator()->getPositionX(),
                switcher()->getRightSeparatorOpenX(), 0.01f);
    holdArrow(switcher()->getPreviousArrow(), 0.1f);
    holdArrow(switcher()->getPreviousArrow(), 0.1f);
    EXPECT_EQ(intFor("presentLevelIndex"), 0);
    EXPECT_EQ(switcher()->getPreviousArrow()->getContentSprite()->getOpacity(), 0);
}

TEST_F(GameSceneTest, ArrowsDoNothingWhilePlaying) {
    startGame(1, 3, 2);
    // The handlers are called directly because the arrows cannot be tapped while the switcher is
    // closed. The scene has to check its own menu state, and neither a click nor the start of a
    // hold may get through.
    game->didSelectButton(switcher()->getNextArrow());
    game->buttonTouchBegin(switcher()->getNextArrow());
    EXPECT_EQ(intFor("presentLevelIndex"), 1);
    EXPECT_FALSE(game->isSwitchHolding());
}

// Starts one level below the limit, so the hold has a single step to make. It comes between 0.3 s
// and 0.6 s, and two more seconds must not go past index 4.
TEST_F(GameSceneTest, HoldingTheNextArrowStopsAtTheLastUnlockedLevel) {
    startGame(3, 4, 3);
    openMenu();
    Vec2 point = screenPointOf(switcher()->getNextArrow()) + Vec2(3, -3);
    // The switcher's clock runs only while an arrow is held.
    EXPECT_FALSE(game->isScheduled(GameScene::SWITCH_TIMER));
    driver.touchBegan(point);
    EXPECT_TRUE(game->isScheduled(GameScene::SWITCH_TIMER));
    driver.advance(0.3f);
    EXPECT_EQ(intFor("presentLevelIndex"), 3);
    driver.advance(0.3f);
    EXPECT_EQ(intFor("presentLevelIndex"), 4);
    // Once the hold has switched a level, the click is turned off so that lifting the finger does
    // not count as one more step. The release turns it on again for the next press.
    EXPECT_FALSE(game->isSwitchClickEnabled());
    driver.advance(2.0f);
    EXPECT_EQ(intFor("presentLevelIndex"), 4);
    driver.touchEnded(point);
    driver.step();
    EXPECT_EQ(intFor("presentLevelIndex"), 4);
    EXPECT_TRUE(game->isSwitchClickEnabled());
    EXPECT_FALSE(game->isSwitchHolding());
    EXPECT_FALSE(game->isScheduled(GameScene::SWITCH_TIMER));
}

TEST_F(GameSceneTest, HoldingThePreviousArrowEndsAtTheFirstLevel) {
    // From 2 the hold has few steps to go, while from 40 it has time to speed up and must still
    // stop exactly at 0. The board is checked as well as the stored index, since both have to end
    // on the same level.
    for (int present : {2, 40}) {
        startGame(present, 40, 40);
        openMenu();
        holdArrow(switcher()->getPreviousArrow(), 4.0f);
        EXPECT_EQ(intFor("presentLevelIndex"), 0) << present;
        EXPECT_EQ(board()->getLevel()->getNumber(), 0) << present;
    }
}

TEST_F(GameSceneTest, HoldingSpeedsUpTheSwitching) {
    startGame(0, 60, 60);
    openMenu();
    Vec2 point = screenPointOf(switcher()->getNextArrow()) + Vec2(3, -3);
    driver.touchBegan(point);
    // Samples the index every 0.05 s for 3 s and keeps a value when it differs from the last one.
    // Steps that fall within one sample merge, so 5 followed by 7 counts as a jump of 2. The first
    // change must be a single level and the last one larger, which shows the speed growing.
    std::vector<int> seen = {0};
    for (int i = 0; i < 60; ++i) {
        driver.advance(0.05f);
        if (intFor("presentLevelIndex") != seen.back()) {
            seen.push_back(intFor("presentLevelIndex"));
        }
    }
    driver.touchEnded(point);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[1], 1);
    int lastStep = seen[seen.size() - 1] - seen[seen.size() - 2];
    EXPECT_GT(lastStep, 1);
}

TEST_F(GameSceneTest, LeavingTheArrowWhileHoldingStopsTheSwitching) {
    startGame(0, 40, 40);
    openMenu();
    Vec2 point = screenPointOf(switcher()->getNextArrow()) + Vec2(3, -3);
    driver.touchBegan(point);
    driver.advance(0.2f);
    // The finger leaves the arrow after 0.2 s, before the first step of a hold is due. The hold
    // has to end on the move itself, without waiting for the release, so the following second
    // brings no switch.
    driver.touchMoved(Vec2(point.x, point.y + 300));
    EXPECT_FALSE(game->isSwitchHolding());
    driver.advance(1.0f);
    EXPECT_EQ(intFor("presentLevelIndex"), 0);
    driver.touchEnded(Vec2(point.x, point.y + 300));
}

TEST_F(GameSceneTest, TheBackKeyOpensTheMenuThenReturnsToThePreviousScreen) {
    engine::Scene* previous = engine::Scene::create();
    // A scene must already be running underneath, since the game scene is pushed on top of it and
    // the way back has to lead there.
    Director::getInstance().runWithScene(previous);
    driver.step();
    setProgress(1, 3, 2);
    Director::getInstance().pushScene(GameScene::createScene());
    driver.step();
    game = dynamic_cast<GameScene*>(
        Director::getInstance().getRunningScene()->getChildByTag(GameScene::SCENE_LAYER_TAG));
    ASSERT_NE(game, nullptr);
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_EQ(game->getMenuState(), LUM_STATE_PLAYING) << "pause button hidden before a level";
    game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
    driver.advance(2.0f);

    driver.pressKey(engine::KeyCode::Back);
    EXPECT_EQ(game->getMenuState(), LUM_STATE_MENU_OPEN);
    driver.advance(0.8f);
    // The key and the button ask for the same return in quick succession. The second request has
    // to be ignored, otherwise the return would be carried out twice.
    driver.pressKey(engine::KeyCode::Back);
    tap(game->getHudLayer()->getBackButton());
    driver.advance(0.6f);
    EXPECT_EQ(Director::getInstance().getRunningScene(), previous) << "one way back, not two";
}

TEST_F(GameSceneTest, TheBackKeyDoesNothingOverTheCompletedLevel) {
    startGame(0, 0, 0);
    solveByTaps(board());
    // Waits out the second in which taps are ignored, so the key is tested when the overlay does
    // react to input.
    driver.advance(1.0f);
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_EQ(game->getMenuState(), LUM_STATE_PLAYING);
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(GameSceneTest, SharingSavesTheSnapshotAndWaitsForTheHost) {
    // The registered function keeps a reference to this local vector, so it may run only while the
    // test does. An empty vector means the host has not been called yet.
    std::vector<std::string> shared;
    NativeHelper::registerMethod(
        "showShareImageWithText",
        [&shared](const std::vector<std::string>& arguments) { shared = arguments; });
    startGame(0, 0, 0);
    solveByTaps(board());
    driver.advance(1.0f);
    tap(overlay()->getShareButton());
    // Touches stay disabled from the press until onShareDidFinish(), across the saving of the
    // snapshot and the call to the host. That keeps a second share or a tap on the overlay from
    // starting in between, and it also means the host has to report back before the player can go
    // on.
    EXPECT_FALSE(Director::getInstance().isTouchEnabled());
    EXPECT_FALSE(overlay()->getShareButton()->isActive());
    EXPECT_TRUE(analytics->hasEvent("SHARE_EVENTS", "LEVEL_WHEN_SHARED", "1"));
    driver.advance(0.7f);
    std::string snapshot = engine::FileUtils::getInstance().getWritablePath() + "snapshot.png";
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], GameScene::shareMessage());
    EXPECT_EQ(shared[1], snapshot);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(snapshot));
    EXPECT_TRUE(overlay()->getShareButton()->isVisible());
    EXPECT_FALSE(Director::getInstance().isTouchEnabled());

    onShareDidFinish(true);
    EXPECT_TRUE(Director::getInstance().isTouchEnabled());
    EXPECT_TRUE(overlay()->getShareButton()->isActive());
}

// The kind of the button is picked at random, so completions are repeated and the tags collected.
// Comparing the whole set fails both on a tag that is not allowed and on one that does not turn
// up. Sixty rounds make a chance miss unlikely: with five equally likely kinds, a given one is
// absent with a chance of 0.8 to the power 60, about 1.5 in a million.
TEST_F(GameSceneTest, TheRateButtonMayTurnIntoASocialOrCreatorButton) {
    struct Case {
        int best;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {10, {LUM_TAG_RATE, GameScene::FACEBOOK_PAGE_TAG, LUM_TAG_TWITTER, LUM_TAG_INSTAGRAM}},
        {30,
         {LUM_TAG_RATE, GameScene::FACEBOOK_PAGE_TAG, LUM_TAG_TWITTER, LUM_TAG_INSTAGRAM,
          GameScene::OVERLAY_CREATOR_TAG}}};
    startGame(0, 0, 0);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int round = 0; round < 60; ++round) {
            // Progress is set again in each round so that every completion is judged at the same
            // best level, and the overlay is removed by hand so the next round reads a new one.
            setProgress(c.best, c.best, c.best);
            game->didReceiveCallback(nullptr, GameScene::CODE_LEVEL_COMPLETED);
            ASSERT_NE(overlay()->getRateButton(), nullptr);
            seen.insert(overlay()->getRateButton()->getTag());
            overlay()->removeFromParent();
        }
        EXPECT_EQ(seen, c.allowed) << c.best;
    }
    setProgress(3, 3, 3);
    game->didReceiveCallback(nullptr, GameScene::CODE_LEVEL_COMPLETED);
    EXPECT_EQ(overlay()->getRateButton(), nullptr);
}

TEST_F(GameSceneTest, AnInterstitialShowsAfterMoreThanThreePuzzlesOnceFarEnough) {
    struct Case {
        int puzzles, best;
        bool available;
        bool shown;
    };
    // The first row meets the three conditions and the others each break one: 3 puzzles instead of
    // 4, best level 13 instead of 14, or no ad available.
    const Case cases[] = {
        {4, 14, true, true}, {3, 14, true, false}, {4, 13, true, false}, {4, 14, false, false}};
    for (const Case& c : cases) {
        auto* ads = new FakeAdvertisements();
        ads->available = c.available;
        AdvertisementService::install(std::unique_ptr<AdvertisementService>(ads));
        startGame(c.best, c.best, c.best);
        game->didReceiveCallback(nullptr, GameScene::CODE_LEVEL_COMPLETED);
        // Set after the completion, so the count judged at the tap is exactly the one in the row.
        // Showing an ad resets it to 0; otherwise it has to stay, so the ad can still come later.
        WorldConfig::getInstance().setPuzzlesSinceInterstitial(c.puzzles);
        driver.touchBegan(Vec2(10, 10));
        driver.touchEnded(Vec2(10, 10));
        EXPECT_EQ(ads->shown.size(), c.shown ? 1u : 0u) << c.puzzles << " " << c.best;
        EXPECT_EQ(WorldConfig::getInstance().getPuzzlesSinceInterstitial(),
                  c.shown ? 0 : c.puzzles);
        AdvertisementService::install(nullptr);
    }
}

// Keeps the listener and the submitted scores for the test to read, and ignores the other calls.
class FakePlayGames : public PlayGamesService {
public:
    void init() override {}
    void setListener(PlayGamesListener* value) override { listener = value; }
    PlayGamesListener* getListener() const override { return listener; }
    void signin() override {}
    bool isSignedIn() const override { return false; }
    void submitScore(const std::string& board, long score) override {
        scores.emplace_back(board, score);
    }
    void showLeaderboard(const std::string&) override {}

    PlayGamesListener* listener = nullptr;
    std::vector<std::pair<std::string, long>> scores;
};

TEST_F(GameSceneTest, ThePlayGamesServiceHearsTheRunningSceneAndGetsTheScore) {
    auto* playGames = new FakePlayGames();
    // Installed before the scene starts, so that the scene can register as listener. The service
    // slot owns the object from here on, and the raw pointer is good only until another service is
    // installed.
    PlayGamesService::install(std::unique_ptr<PlayGamesService>(playGames));
    startGame(0, 0, 0);
    EXPECT_EQ(playGames->listener, game);
    game->onConnectionStatusChanged(7);
    EXPECT_FALSE(settings().getBoolForKey("gplayconnected", false));
    game->onConnectionStatusChanged(PlayGamesListener::STATUS_CONNECTED);
    EXPECT_TRUE(settings().getBoolForKey("gplayconnected", false));

    solveByTaps(board());
    ASSERT_EQ(playGames->scores.size(), 1u);
    EXPECT_EQ(playGames->scores[0], (std::pair<std::string, long>("main", 2)));
    // Dropping the scenes must clear the listener, or the service would keep a pointer to a
    // destroyed scene. It is checked before the fake is removed, because the pointer to the fake
    // ends there.
    Director::getInstance().reset();
    EXPECT_EQ(playGames->listener, nullptr);
    PlayGamesService::install(nullptr);
}

TEST_F(GameSceneTest, TheEntranceTransitionStartsTheLevelOnceBothHalvesEnded) {
    engine::Scene* previous = engine::Scene::create();
    Director::getInstance().runWithScene(previous);
    driver.step();
    setProgress(0, 0, 0);
    engine::Scene* scene = GameScene::createScene();
    game = dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::SCENE_LAYER_TAG));
    auto* transition = CustomTransitionSlideInR::create(0.45f, scene);
    // Tag and delegate are in place before the push, so the scene can receive the end of the
    // transition and recognise it. The transition lasts 0.45 s: at 0.3 s no number may show, at
    // 0.6 s the level has started without the test sending CODE_START_LEVEL.
    transition->setTag(GameScene::ENTRANCE_TRANSITION_TAG);
    transition->setDelegate(game);
    Director::getInstance().pushScene(transition);
    driver.advance(0.3f);
    EXPECT_EQ(findLabel(hud(), "1"), nullptr);
    driver.advance(0.3f);
    EXPECT_NE(findLabel(hud(), "1"), nullptr);
    driver.advance(2.0f);
    EXPECT_TRUE(board()->isVisible());
}

} // namespace

namespace {

// Stops right after CODE_START_LEVEL and lets no time pass, so tests see whether a prompt or the
// level number came first.
class GameSceneSocialTest : public GameSceneTest {
protected:
    // The scene at level 31 after a best of 30, with `completed` levels since the last prompt.
    void startWithFollowing(int completed, bool facebook) {
        settings().setIntegerForKey("game_completed_for_social", completed);
        settings().setBoolForKey("follow_social_1", facebook);
        setProgress(30, 30, 30);
        game = GameScene::create();
        show(game);
        game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
    }
};

TEST_F(GameSceneSocialTest, TheFirstNetworkNotFollowedIsOfferedBeforeTheLevel) {
    // Ten levels are enough for a prompt, and Facebook is marked as followed, so Twitter is next
    // in line. Showing the prompt resets the counter, and the level waits until the prompt is
    // closed; the back key closes it and the start goes on at once.
    startWithFollowing(10, true);
    SocialFollowLayer* prompt = game->getSocialFollowLayer();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getType(), SOCIAL_TWITTER);
    EXPECT_EQ(game->getChildByTag(GameScene::SOCIAL_FOLLOW_TAG), prompt);
    EXPECT_EQ(intFor("game_completed_for_social"), 0);
    EXPECT_FALSE(hud()->getPauseButton()->isVisible());
    EXPECT_EQ(findLabel(hud(), "31"), nullptr) << "no level number while the prompt shows";

    driver.pressKey(engine::KeyCode::Back);
    EXPECT_EQ(game->getChildByTag(GameScene::SOCIAL_FOLLOW_TAG), nullptr);
    EXPECT_NE(findLabel(hud(), "31"), nullptr);
    driver.advance(2.0f);
    EXPECT_TRUE(board()->isVisible());
}

TEST_F(GameSceneSocialTest, NineLevelsSinceTheLastPromptStartTheLevelAtOnce) {
    // One level short of the ten that bring up the prompt, even though no network is marked as
    // followed here.
    startWithFollowing(9, false);
    EXPECT_EQ(game->getSocialFollowLayer(), nullptr);
    EXPECT_NE(findLabel(hud(), "31"), nullptr);
}

} // namespace
