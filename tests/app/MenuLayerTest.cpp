/*
 * Drives the main menu as a player would, with taps, the back key and passing time, and checks
 * where its buttons stand and which screen or prompt results. The fixture's runMenu puts a menu
 * scene on the director, keeps the layer in a shared pointer and lets the intro play out, so it
 * comes before anything that touches the menu. Two tests run several cases in one body and rebuild
 * the fixture between them. The parameterized suites repeat the layout checks on other screen
 * sizes.
 */
#include "support/ClassicTest.h"
#include "support/ClosedPromotionServer.h"
#include "support/ScreenShapes.h"
#include "support/WithNavigator.h"

#include "App/MenuLayer.h"
#include "Classic/GameScene.h"
#include "Classic/HUDLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/NotifyLayer.h"
#include "Promotion/AODLayer.h"
#include "Promotion/AOD_UI_Listener.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TransitionScene.h"

#include <algorithm>
#include <string>

namespace {

using engine::Director;
using engine::Vec2;

class MenuLayerTest : public WithNavigator<ClassicTest> {
protected:
    ClosedPromotionServer promotionServer;

    explicit MenuLayerTest(int width = 720, int height = 1280)
        : WithNavigator<ClassicTest>(width, height) {}

    // Runs a menu scene and lets its intro end.
    void runMenu(engine::Scene* scene, float seconds = 1.5f) {
        Director::getInstance().runWithScene(scene);
        driver.step();
        // The scene is created by the caller, so the layer is looked up by tag. Tests that call
        // this again get the pointer replaced with the new menu.
        menu = dynamic_cast<MenuLayer*>(scene->getChildByTag(MenuLayer::MENU_TAG));
        ASSERT_NE(menu, nullptr);
        driver.advance(seconds);
    }

    // Tests compare this height with its value before the prompt opened, when the panel is parked
    // below the screen.
    float panelY() { return menu->getExitGameLayer()->getPositionY(); }

    MenuLayer* menu = nullptr;
};

TEST_F(MenuLayerTest, TheIntroSlidesEveryButtonAndTheLogoHome) {
    // No time is given to the intro, so the nodes are caught one screen away from home. At 720 by
    // 1280 the classic button starts at 216 - 720 = -504, the lounge button at 504 + 720 = 1224
    // and the logo at 960 + 1280 = 2240.
    runMenu(MenuLayer::createScene(), 0);
    EXPECT_NEAR(menu->getClassicButton()->getPositionX(), 0.3f * width() - width(), 0.5f);
    EXPECT_NEAR(menu->getCLButton()->getPositionX(), 0.7f * width() + width(), 0.5f);
    EXPECT_NEAR(menu->getLogo()->getPositionY(), 0.75f * height() + height(), 0.5f);
    driver.advance(1.3f);
    struct Home {
        engine::Node* node;
        Vec2 position;
    };
    const Home homes[] = {{menu->getClassicButton(), {0.3f * width(), 0.475f * height()}},
                          {menu->getCLButton(), {0.7f * width(), 0.475f * height()}},
                          {menu->getGlobalPuzzleButton(), {0.2f * width(), 0.25f * height()}},
                          {menu->getTop5Button(), {0.8f * width(), 0.25f * height()}},
                          {menu->getLogo(), {0.5f * width(), 0.75f * height()}}};
    for (const Home& home : homes) {
        EXPECT_NEAR(home.node->getPositionX(), home.position.x, 0.5f);
        EXPECT_NEAR(home.node->getPositionY(), home.position.y, 0.5f);
    }
    engine::Label* label = findLabel(menu->getClassicButton(), "CLASSIC MODE");
    ASSERT_NE(label, nullptr);
    // The height is in the button's own coordinates, so a negative one puts the label below the
    // button's origin.
    EXPECT_LT(label->getPositionY(), 0);
    EXPECT_NEAR(menu->getLogo()->getBoundingBox().size.width, 0.4f * width(), 0.5f);
    ASSERT_NE(menu->getStarGlow(), nullptr);
    EXPECT_FALSE(menu->getStarGlow()->isVisible());
}

TEST_F(MenuLayerTest, TheLabelsOfNeighbouringButtonsLeaveAGap) {
    runMenu(MenuLayer::createScene(), 1.5f);
    engine::Label* classic = findLabel(menu->getClassicButton(), "CLASSIC MODE");
    engine::Label* lounge = findLabel(menu->getCLButton(), "CREATIVE LOUNGE");
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(lounge, nullptr);
    // The label's screen point is taken as its middle, so half the width on either side gives the
    // facing edges.
    float classicRight = screenPointOf(classic).x + classic->getBoundingBox().size.width / 2;
    float loungeLeft = screenPointOf(lounge).x - lounge->getBoundingBox().size.width / 2;
    EXPECT_LT(classicRight, loungeLeft);
}

struct ScreenSize {
    int width, height;
};

class MenuLabelTest : public WithNavigator<ClassicTest>,
                      public ::testing::WithParamInterface<ScreenSize> {
protected:
    ClosedPromotionServer promotionServer;

    // The base class takes the screen size in its constructor, so the parameter is read here and
    // not in SetUp.
    MenuLabelTest() : WithNavigator<ClassicTest>(GetParam().width, GetParam().height) {}
};

// The top pair is set larger than the bottom pair; fitting a narrow screen keeps that.
TEST_P(MenuLabelTest, TheTopLabelsStayLargerThanTheBottomOnes) {
    Director::getInstance().runWithScene(MenuLayer::createScene());
    driver.step();
    auto* menu = dynamic_cast<MenuLayer*>(
        Director::getInstance().getRunningScene()->getChildByTag(MenuLayer::MENU_TAG));
    ASSERT_NE(menu, nullptr);
    // A label can be shrunk by its scale while its font size stays the same, so only the product
    // tells how large the text looks.
    const auto shown = [](engine::Label* label) {
        return label->getFontSize() * label->getScale();
    };
    engine::Label* top[] = {findLabel(menu->getClassicButton(), "CLASSIC MODE"),
                            findLabel(menu->getCLButton(), "CREATIVE LOUNGE")};
    engine::Label* bottom[] = {findLabel(menu->getGlobalPuzzleButton(), "GLOBAL\nPUZZLES"),
                               findLabel(menu->getTop5Button(), "DAILY TOP 5\nPUZZLES")};
    for (engine::Label* label : {top[0], top[1], bottom[0], bottom[1]}) {
        ASSERT_NE(label, nullptr);
    }
    EXPECT_FLOAT_EQ(shown(top[0]), shown(top[1]));
    EXPECT_FLOAT_EQ(shown(bottom[0]), shown(bottom[1]));
    // Sizes of 40 and 35 give a ratio of about 1.143. Comparing the ratio lets both pairs shrink
    // together on a small screen.
    EXPECT_NEAR(shown(top[0]) / shown(bottom[0]), 40.0f / 35.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(ThreeScreens, MenuLabelTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{768, 1024},
                                           ScreenSize{320, 480}),
                         [](const ::testing::TestParamInfo<ScreenSize>& shown) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is written as 720x1280.
                             return std::to_string(shown.param.width) + "x" +
                                    std::to_string(shown.param.height);
                         });

TEST_F(MenuLayerTest, TheBackKeyTogglesTheLeavePromptButNotWhileItSlides) {
    runMenu(MenuLayer::createScene());
    // Read before the first key press, since the closing half of the test expects the panel back
    // at this very height.
    float parked = panelY();
    EXPECT_LT(parked, 0);
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(menu->isExitShowing());
    // The panel is still moving 0.2 s after the first press, so the second press has to leave the
    // prompt open.
    driver.advance(0.2f);
    driver.pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(menu->isExitShowing());
    driver.advance(0.5f);
    float panelHeight = menu->getExitGameLayer()->getContentSize().height;
    EXPECT_NEAR(panelY(), 0.45f * panelHeight, 0.5f);
    EXPECT_GT(menu->getClassicButton()->getPositionX(), -width());
    // Now 0.9 s after the first press, the button rests one screen width left of home, at 216 -
    // 720 = -504, which is also where the intro starts it.
    driver.advance(0.2f);
    EXPECT_NEAR(menu->getClassicButton()->getPositionX(), 0.3f * width() - width(), 0.5f);

    driver.pressKey(engine::KeyCode::Back);
    EXPECT_FALSE(menu->isExitShowing());
    // The way back is checked by position too: the flag changes at the key press, while the panel
    // and the button need time to arrive.
    driver.advance(0.6f);
    EXPECT_NEAR(panelY(), parked, 0.5f);
    EXPECT_NEAR(menu->getClassicButton()->getPositionX(), 0.3f * width(), 0.5f);
}

// Looks at direct children only and also accepts classes derived from T.
template <typename T> bool hasChildOfType(engine::Node* node) {
    const auto& children = node->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](engine::Node* child) { return dynamic_cast<T*>(child) != nullptr; });
}

// Keeps the choices in order, so a test sees both which answer was given and that it was given
// once.
struct RecordedChoice : AOD_UI_Listener {
    void onDidSelect(aoday::ACTION action) override { choices.push_back(action); }
    std::vector<aoday::ACTION> choices;
};

// A modal layer over the menu takes the back key: the leave prompt never opens under it.
TEST_F(MenuLayerTest, TheBackKeyGoesToTheModalLayerOverTheMenu) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "promotion banner" : "connection notice");
        // Twenty unlocked levels get the tap on the global puzzles past the sign-in prompt, so
        // that the offline answer on the next line brings up the connection notice.
        setProgress(0, 20, 0);
        NativeHelper::registerBoolMethod("checkForInternetConnection", [] { return false; });
        runMenu(MenuLayer::createScene());
        // The layer is handed a plain pointer to this listener. It lives until the end of the
        // round, after TearDown has run.
        RecordedChoice recorded;
        if (banner) {
            AODLayer* layer = AODLayer::create();
            layer->setMainTexture(engine::Texture::create(400, 200, nullptr, [](void*) {}));
            layer->setUIListener(&recorded);
            // The banner becomes a sibling of the menu, while the connection notice below is a
            // child of it, so both places for a modal layer are covered.
            menu->getParent()->addChild(layer, 9999);
            // The result of preparing comes through a callback, and the banner is shown only if it
            // succeeded.
            layer->prepare([layer](bool prepared) {
                if (prepared) {
                    layer->show();
                }
            });
        } else {
            tap(menu->getGlobalPuzzleButton());
            ASSERT_TRUE(hasChildOfType<CheckInternetLayer>(menu));
        }
        driver.advance(1.3f);
        driver.pressKey(engine::KeyCode::Back);
        driver.advance(0.8f);
        EXPECT_FALSE(menu->isExitShowing());
        if (banner) {
            // The back key counts as a refusal of the banner and is reported exactly once.
            EXPECT_EQ(recorded.choices, std::vector<aoday::ACTION>{aoday::ACTION_NO});
        } else {
            EXPECT_FALSE(hasChildOfType<CheckInternetLayer>(menu));
            // With the notice gone the same key belongs to the menu again, which shows that the
            // earlier press was taken by the notice and not simply lost.
            driver.pressKey(engine::KeyCode::Back);
            EXPECT_TRUE(menu->isExitShowing());
        }
        // The framework runs TearDown once more after the test body, so each round has to end with
        // a fresh SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuLayerTest, ATapWhileThePromptShowsOnlyClosesIt) {
    runMenu(MenuLayer::createScene());
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(0.8f);
    // This is the home of the classic button, (216, 608) on this screen. The button has slid away,
    // so the tap may close the prompt but must not start a game.
    driver.tap(Vec2(0.3f * width(), 0.475f * height()));
    EXPECT_FALSE(menu->isExitShowing());
    driver.advance(0.6f);
    // A single scene on the stack means that the tap pushed nothing.
    EXPECT_EQ(Director::getInstance().getSceneStack().size(), 1u);
    EXPECT_FALSE(Director::getInstance().isEndRequested());
}

TEST_F(MenuLayerTest, YesLeavesTheGameAndNoStays) {
    runMenu(MenuLayer::createScene());
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(0.8f);
    tap(menu->getNoButton());
    EXPECT_FALSE(menu->isExitShowing());
    EXPECT_FALSE(Director::getInstance().isEndRequested());
    // The panel has to finish sliding out first, because the back key does nothing while it moves.
    driver.advance(0.6f);

    // Set before leaving, since the analytics event sent with the yes answer carries this count in
    // its text.
    SpaceDirector::getInstance()->setCompletedLevelsInSession(3);
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(0.8f);
    tap(menu->getYesButton());
    EXPECT_TRUE(Director::getInstance().isEndRequested());
    EXPECT_TRUE(analytics->hasEvent("levels completed", "Levels completed per session",
                                    "Completed levels per session: 3"));
}

TEST_F(MenuLayerTest, TheClassicButtonSlidesTheClassicGameIn) {
    runMenu(MenuLayer::createScene());
    tap(menu->getClassicButton());
    // One frame lets the change of scene take effect. While the slide lasts, the running scene is
    // the transition itself, which is why its tag can be checked here.
    driver.step();
    auto* transition =
        dynamic_cast<engine::TransitionScene*>(Director::getInstance().getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTag(), MenuLayer::CLASSIC_TRANSITION_TAG);
    // The slide is over after 0.6 s, and the running scene is then the game's own.
    driver.advance(0.6f);
    engine::Scene* running = Director::getInstance().getRunningScene();
    auto* game = dynamic_cast<GameScene*>(running->getChildByTag(GameScene::SCENE_LAYER_TAG));
    ASSERT_NE(game, nullptr);
    EXPECT_NE(findLabel(game->getHudLayer(), "1"), nullptr);
}

// The global puzzles are earned by twenty classic levels (or a sign-in); both online modes
// need the network, and say so rather than open an empty screen.
TEST_F(MenuLayerTest, TheOnlineButtonsOpenTheirModeOnlyWhenEarnedAndOnline) {
    enum class Opens { SignInPrompt, NoConnectionNotice, Mode };
    struct Case {
        bool topFive;
        int unlocked;
        bool online;
        Opens opens;
    };
    // 19 and 20 lie on either side of the limit for the global puzzles. At 19 the sign-in prompt
    // comes even though the network is there; from 20 on the network decides. The top five opens
    // with 0 unlocked levels, so only the network counts for it.
    const Case cases[] = {
        {false, 19, true, Opens::SignInPrompt}, {false, 20, false, Opens::NoConnectionNotice},
        {false, 20, true, Opens::Mode},         {true, 0, false, Opens::NoConnectionNotice},
        {true, 0, true, Opens::Mode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topFive ? "top five" : "global puzzles") + ", unlocked " +
                     std::to_string(c.unlocked) + (c.online ? ", online" : ", offline"));
        setProgress(0, c.unlocked, 0);
        // The handler holds a reference to the case, which stays valid because the array outlives
        // the loop.
        NativeHelper::registerBoolMethod("checkForInternetConnection", [&c] { return c.online; });
        runMenu(MenuLayer::createScene());
        tap(c.topFive ? menu->getTop5Button() : menu->getGlobalPuzzleButton());
        driver.step();
        Director& director = Director::getInstance();
        const auto* running = director.getRunningScene();
        if (c.opens == Opens::Mode) {
            // The menu must no longer be a direct child of the running scene, which is by now the
            // transition or the new screen.
            ASSERT_NE(running->getChildByTag(MenuLayer::MENU_TAG), menu);
            if (c.topFive) {
                EXPECT_EQ(running->getTag(), LevelCreatorPlayLevel::TOP_FIVE_TRANSITION_TAG);
            }
            driver.advance(0.6f);
            EXPECT_NE(
                dynamic_cast<LevelCreatorPlayLevel*>(
                    director.getRunningScene()->getChildByTag(LevelCreatorPlayLevel::CONTENT_TAG)),
                nullptr);
        } else {
            EXPECT_EQ(running->getChildByTag(MenuLayer::MENU_TAG), menu);
            // Both layers are looked for in each refused case, so the right one has to be there
            // and the other one absent.
            EXPECT_EQ(hasChildOfType<NotifyLayer>(menu), c.opens == Opens::SignInPrompt);
            EXPECT_EQ(hasChildOfType<CheckInternetLayer>(menu),
                      c.opens == Opens::NoConnectionNotice);
        }
        // The next case starts from a fresh screen, as a test of its own would.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuLayerTest, AMenuWithoutIntroPlaysItWhenThePlayerComesBack) {
    setProgress(0, 0, 0);
    runMenu(MenuLayer::createSceneWihoutIntro(), 0.1f);
    // Without the intro the content layer is still empty after 0.1 s, so the buttons must not be
    // asked for before the player comes back.
    EXPECT_EQ(menu->getContentLayer()->getChildrenCount(), 0u);
    // Pushing keeps the menu's scene on the stack beneath the game, so that leaving the game can
    // return to it.
    Director::getInstance().pushScene(GameScene::createScene());
    driver.step();
    auto* game = dynamic_cast<GameScene*>(
        Director::getInstance().getRunningScene()->getChildByTag(GameScene::SCENE_LAYER_TAG));
    ASSERT_NE(game, nullptr);
    game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
    driver.advance(2.0f);
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(0.8f);
    tap(game->getHudLayer()->getBackButton());
    driver.advance(0.6f);
    // The same layer object is back, not a newly made menu.
    ASSERT_EQ(Director::getInstance().getRunningScene()->getChildByTag(MenuLayer::MENU_TAG), menu);
    EXPECT_FALSE(menu->getNoIntro());
    // Caught 0.6 s after the tap, the button stands at the start of its slide, -504 on this
    // screen; 1.3 s later it is home at 216.
    EXPECT_NEAR(menu->getClassicButton()->getPositionX(), 0.3f * width() - width(), 0.5f);
    driver.advance(1.3f);
    EXPECT_NEAR(menu->getClassicButton()->getPositionX(), 0.3f * width(), 0.5f);
}

using MenuLayerShapes = AtEveryShape<MenuLayerTest>;

// On a 4:3 screen the question ran into the yes and no circles below it.
TEST_P(MenuLayerShapes, TheLeaveQuestionStandsClearOfItsAnswers) {
    runMenu(MenuLayer::createScene());
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(1.0f);
    engine::Label* question = findLabel(menu->getExitGameLayer(), "LEAVE THE GAME?");
    ASSERT_NE(question, nullptr);
    // Both boxes are in screen coordinates with y growing upwards, so an answer is clear of the
    // question when its top edge lies below the text's bottom edge, and on the screen when its own
    // bottom edge is not negative.
    const engine::Rect text = screenBox(question);
    for (LumButton* answer : {menu->getYesButton(), menu->getNoButton()}) {
        const engine::Rect circle = screenBox(answer);
        EXPECT_LT(circle.getMaxY(), text.getMinY()) << circle << " under " << text;
        EXPECT_GE(circle.getMinY(), 0.0f) << circle;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayerShapes, ::testing::ValuesIn(SCREEN_SHAPES), shapeName);

} // namespace
