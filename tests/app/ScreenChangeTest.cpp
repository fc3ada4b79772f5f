/*
 * Checks that changing screens keeps the scene stack in order. From the menu, the lounge and the
 * puzzle list, each button is tapped twice within one frame, and the stack must grow by exactly
 * one scene and shrink back on the Back key. The walk goes deeper step by step, and each round
 * must end on the screen it began on because the next one starts there. A second test cuts a
 * transition's movement short and expects the new scene to take over anyway.
 */
#include "support/ClosedPromotionServer.h"
#include "support/CreatorTest.h"
#include "support/WithNavigator.h"

#include "support/StoresTest.h"

#include "App/MenuLayer.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatedCell.h"
#include "Creator/LevelsCreateMy.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/LumButton.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

#include <functional>
#include <string>

namespace {

using engine::Director;

// The menu and the lounge of a signed-in player against a real lumora-server.
class ScreenChangeTest : public WithNavigator<CreatorTest> {
protected:
    ClosedPromotionServer promotionServer;

    void SetUp() override {
        WithNavigator::SetUp();
        online = true;
        DeploymentConfig& config = DeploymentConfig::getInstance();
        config.set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
        // The Facebook graph address points at the same local process as the API, so no request
        // for either needs an outside host.
        config.set(DeploymentConfig::FACEBOOK_GRAPH_HOST, server.graphBase());
        FacebookService::install(std::make_unique<FriendlyFacebook>(true, "fb-hands-1"));
    }
    void TearDown() override {
        Director::getInstance().reset();
        // Work queued for the main thread is drained after the reset, so that nothing left by this
        // test runs during the next one.
        engine::mainThreadQueue().drain();
        FacebookService::install(nullptr);
        DeploymentConfig::getInstance().load();
        WithNavigator::TearDown();
    }

    static engine::Scene* running() { return Director::getInstance().getRunningScene(); }
    static size_t depth() { return Director::getInstance().getSceneStack().size(); }

    // Back key presses until `scene` shows again, each given time for its slide.
    void backTo(engine::Scene* scene) {
        // Does nothing when the scene already runs. The limit of three presses ends the loop if
        // Back has no effect, and the caller's checks then report it.
        for (int press = 0; press < 3 && running() != scene; ++press) {
            driver.pressKey(engine::KeyCode::Back);
            driver.advance(1.0f);
        }
    }

    // Two taps on the button before a frame runs open one screen, and back leads home.
    void doubleTapThenBack(const std::function<engine::Node*()>& button) {
        // The button comes as a function so that it is looked up at the moment of the tap. A null
        // one ends only this helper, as the assertion returns from the function it stands in.
        engine::Scene* home = running();
        const size_t homeDepth = depth();
        engine::Node* target = button();
        ASSERT_NE(target, nullptr);
        tap(target);
        tap(target);
        driver.advance(1.0f);
        EXPECT_NE(running(), home);
        // After a second the transition must have given way to the screen itself.
        EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running()), nullptr);
        // From a depth of 2 the stack must reach 3; a second tap that also opened a screen would
        // make it 4.
        EXPECT_EQ(depth(), homeDepth + 1);
        backTo(home);
        EXPECT_EQ(running(), home);
        EXPECT_EQ(depth(), homeDepth);
        // Input still suspended here would swallow the taps of the next round.
        EXPECT_FALSE(Director::getInstance().getInputDispatcher().isSuspended());
    }

    // Gives null when the scene has no MenuLayer under MENU_TAG. The 1.5 seconds let the menu
    // settle before it is tapped.
    MenuLayer* openMenu() {
        engine::Scene* scene = MenuLayer::createScene();
        Director::getInstance().runWithScene(scene);
        driver.step();
        driver.advance(1.5f);
        return dynamic_cast<MenuLayer*>(scene->getChildByTag(MenuLayer::MENU_TAG));
    }

    lumora_testing::LumoraServerProcess server;
};

TEST_F(ScreenChangeTest, EveryScreenButtonTakesOneOfTwoTapsInAFrame) {
    MenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const struct {
        const char* name;
        std::function<engine::Node*()> button;
    } menuButtons[] = {
        {"classic", [menu] { return menu->getClassicButton(); }},
        {"creative lounge", [menu] { return menu->getCLButton(); }},
        {"global puzzles", [menu] { return menu->getGlobalPuzzleButton(); }},
        {"top five", [menu] { return menu->getTop5Button(); }},
    };
    for (const auto& c : menuButtons) {
        SCOPED_TRACE(c.name);
        doubleTapThenBack(c.button);
    }

    // The last round ended on the menu, so its pointer is still good and the lounge can be opened
    // from it, this time to stay.
    tap(menu->getCLButton());
    driver.advance(1.0f);
    auto* lounge = dynamic_cast<LevelCreateMenu*>(running()->getChildren().front());
    ASSERT_NE(lounge, nullptr);
    const struct {
        const char* name;
        std::function<engine::Node*()> button;
    } loungeButtons[] = {
        {"MY PUZZLES", [lounge] { return lounge->getMyLevelsButton(); }},
        {"FRIEND PUZZLES", [lounge] { return lounge->getFriendLevelsButton(); }},
        {"MY FAVORITES", [lounge] { return lounge->getFavouritesButton(); }},
    };
    for (const auto& c : loungeButtons) {
        SCOPED_TRACE(c.name);
        doubleTapThenBack(c.button);
    }

    tap(lounge->getMyLevelsButton());
    driver.advance(1.0f);
    // A late reply could refill the list and replace the cell, so the replies are let in before
    // the create card is tapped.
    stepUntil([] { return engine::HttpClient::getInstance().getUndeliveredCount() == 0; });
    driver.advance(2.0f);
    auto* myPuzzles = dynamic_cast<LevelsCreateMy*>(running()->getChildren().front());
    ASSERT_NE(myPuzzles, nullptr);
    SCOPED_TRACE("the create card");
    doubleTapThenBack([myPuzzles]() -> engine::Node* {
        // If item 0 is not such a cell, null goes back and the helper's assertion fails the test.
        auto* card =
            dynamic_cast<LevelCreatedCell*>(myPuzzles->getCollectionView()->getCellAt(0, 0));
        return card != nullptr ? card->getGridBackground() : nullptr;
    });
}

// A movement stopped from outside still hands over to the incoming scene.
TEST_F(ScreenChangeTest, ATransitionEndsEvenWhenItsMovementIsStopped) {
    show(engine::Layer::create());
    engine::Scene* incoming = engine::Scene::create();
    auto* transition = CustomTransitionSlideInR::create(0.45f, incoming);
    ASSERT_TRUE(Director::getInstance().pushScene(transition));
    // One frame starts the transition, so that there is a movement to stop.
    driver.step();
    incoming->stopAllActions();
    // A push is refused while the transition runs, even with its movement stopped, so the stack
    // cannot change under it.
    EXPECT_FALSE(Director::getInstance().pushScene(engine::Scene::create()));
    // The planned 0.45 seconds, the grace period after which the transition ends by itself, and
    // 0.05 seconds of margin.
    driver.advance(0.45f + engine::TransitionScene::END_GRACE_SECONDS + 0.05f);
    EXPECT_EQ(running(), incoming);
    // The top of the stack must be the incoming scene as well, not the transition that was pushed.
    EXPECT_EQ(Director::getInstance().getSceneStack().back(), incoming);
}

} // namespace
