/*
 * Runs the game's prompts headlessly: the show-name question, the Facebook login bar and the level
 * creator's advertisement. Each test builds a prompt, moves a simulated clock with
 * driver.advance() and reads phases, visibility, colours and screen boxes at set moments. Since
 * animations progress only as the driver advances, a check placed before an advance sees the
 * starting state and one after it the settled state. The last test repeats the layout check at
 * every listed screen shape.
 */
#include "support/ClosedPromotionServer.h"
#include "support/CreatorTest.h"
#include "support/ScreenShapes.h"
#include "support/WithNavigator.h"

#include "App/MenuLayer.h"
#include "Classic/GameScene.h"
#include "Classic/HUDLayer.h"
#include "Creator/FbShowNameTrigger.h"
#include "Creator/LevelCreateComposer.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatorPromotion.h"
#include "Creator/PleaseLoginFb.h"
#include "Shell/LumButton.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"

namespace {

class PromptsTest : public WithNavigator<CreatorTest> {
protected:
    ClosedPromotionServer promotionServer;

    // TEST_F builds the fixture with no arguments, so those cases run at 720 by 1280; the
    // parameters let a fixture built on this one choose another size.
    explicit PromptsTest(int width = 720, int height = 1280)
        : WithNavigator<CreatorTest>(width, height) {}
};

TEST_F(PromptsTest, TheShowNameAnswerIsStoredOnlyWhenItChangesAndShownInGreen) {
    const engine::Color3B green(0, 255, 0);
    const engine::Color3B white(255, 255, 255);
    // The four pairs put both answers over both stored values, so two of them repeat what is
    // already stored. With {true, false} the name starts hidden and the answer shows it:
    // getCacheHideFbname() must be false, Yes green and No white.
    const struct {
        bool stored;
        bool hide;
    } cases[] = {{false, false}, {false, true}, {true, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.hide);
        // Written in every round before the trigger is created, otherwise a round would start from
        // the answer the previous one left behind.
        settings().setBoolForKey(FbShowNameTrigger::HIDE_NAME_KEY, c.stored);
        FbShowNameTrigger* trigger = FbShowNameTrigger::create(engine::Size(720, 380));
        trigger->setDisableFbName(c.hide);
        EXPECT_EQ(FbShowNameTrigger::getCacheHideFbname(), c.hide);
        // The flag means hide while the question is about showing, so Yes is the green one when
        // hide is false.
        EXPECT_EQ(trigger->getYes()->getContentSprite()->getColor(), c.hide ? white : green);
        EXPECT_EQ(trigger->getNo()->getContentSprite()->getColor(), c.hide ? green : white);
    }
}

TEST_F(PromptsTest, ASecondLoginHintWhileTheRingPulsesCallsTheFallback) {
    PleaseLoginFb* bar = PleaseLoginFb::create(width());
    show(bar);
    int fallbacks = 0;
    // The first call starts the pulse and leaves the fallback alone. The second comes with no time
    // passed, finds the ring still pulsing and calls the fallback, which makes the count 1.
    bar->indicateNeedToLogin([&fallbacks] { ++fallbacks; });
    bar->indicateNeedToLogin([&fallbacks] { ++fallbacks; });
    EXPECT_EQ(fallbacks, 1);
    // Two seconds let the pulse end. The third call then counts as a first one again, so the count
    // stays at 1 instead of reaching 2.
    driver.advance(2.0f);
    bar->indicateNeedToLogin([&fallbacks] { ++fallbacks; });
    EXPECT_EQ(fallbacks, 1);
}

TEST_F(PromptsTest, ThePromotionBuildsUpInPhasesAndHidesAtOnce) {
    LevelCreatorPromotion* promotion = LevelCreatorPromotion::create();
    show(promotion);
    EXPECT_EQ(promotion->getPhase(), 1);
    EXPECT_FALSE(promotion->getYes()->isVisible());
    // Three seconds cover the whole build-up from phase 1 to LAST_PHASE. Yes is invisible at the
    // start, so a test that wants to tap an answer has to wait this long first.
    driver.advance(3.0f);
    EXPECT_EQ(promotion->getPhase(), LevelCreatorPromotion::LAST_PHASE);
    EXPECT_TRUE(promotion->getYes()->isVisible());
    EXPECT_EQ(promotion->getQuestion()->getString(), "TRY IT?");
    bool done = false;
    // With false the hiding has no animation: no frame runs before the checks, so the callback
    // must have been called inside hide() and the parts must already be invisible.
    promotion->hide(false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(promotion->getBg()->isVisible());
    EXPECT_FALSE(promotion->getShape()->isVisible());
}

TEST_F(PromptsTest, ClassicModeAdvertisesTheCreatorOnceAfterLevelTwentyFour) {
    setProgress(24, 24, 24);
    // Zero stands for not yet advertised. Together with the progress of 24 it sets up the
    // condition under which starting a level brings up the advertisement.
    settings().setIntegerForKey("promoteLevelCreator", 0);
    GameScene* game = GameScene::create();
    show(game);
    // The start-level code is sent straight to the scene, which spares the test from playing up to
    // that point.
    game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
    // The advertisement is found by its tag among the game's children. The cast gives null both
    // when nothing has the tag and when something else does, and the assertion stops the test
    // before the pointer is used.
    auto* promotion = dynamic_cast<LevelCreatorPromotion*>(game->getChildByTag(55));
    ASSERT_NE(promotion, nullptr);
    // The mark is stored as soon as the advertisement appears, before either button is tapped, so
    // it does not depend on the answer.
    EXPECT_EQ(intFor("promoteLevelCreator"), 1);
    EXPECT_FALSE(game->getHudLayer()->getPauseButton()->isVisible());
    driver.advance(3.0f);
    tap(promotion->getNo());
    driver.advance(1.5f);
    // Looked up by tag again rather than through the promotion pointer, which must not be used
    // once the node may have been removed.
    EXPECT_EQ(game->getChildByTag(55), nullptr);
    EXPECT_TRUE(game->getHudLayer()->getPauseButton()->isVisible());
}

TEST_F(PromptsTest, YesToTheCreatorAdvertisementOpensTheLoungeAndPlayGoesOnAfterIt) {
    setProgress(24, 24, 24);
    settings().setIntegerForKey("promoteLevelCreator", 0);
    GameScene* game = GameScene::create();
    // The scene is kept so that the test can tell the lounge from the game now and recognise the
    // game when it returns.
    engine::Scene* scene = show(game);
    game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
    auto* promotion = dynamic_cast<LevelCreatorPromotion*>(game->getChildByTag(55));
    ASSERT_NE(promotion, nullptr);
    driver.advance(3.0f);
    tap(promotion->getYes());
    driver.advance(1.5f);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, scene);
    EXPECT_NE(dynamic_cast<LevelCreateMenu*>(running->getChildren().front()), nullptr);
    // Under the lounge the game waits; back in it, the advertisement hides and play starts.
    driver.pressKey(engine::KeyCode::Back);
    driver.advance(1.5f);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
    EXPECT_EQ(game->getChildByTag(55), nullptr);
    EXPECT_TRUE(game->getHudLayer()->getPauseButton()->isVisible());
}

// A pulsing ring or glow around a white button must reach past the disc to be seen.
TEST_F(PromptsTest, PulsingRingsReachPastTheirButtons) {
    engine::Layer* screen = engine::Layer::create();
    show(screen);
    LevelCreateComposer* composer = LevelCreateComposer::create();
    PleaseLoginFb* bar = PleaseLoginFb::create(width());
    MenuLayer* menu = MenuLayer::create();
    // All three parts hang in the one shown layer, so their boxes are measured in the same running
    // scene.
    for (engine::Node* part : {static_cast<engine::Node*>(composer),
                               static_cast<engine::Node*>(bar), static_cast<engine::Node*>(menu)}) {
        screen->addChild(part);
    }
    engine::Node* topFive = menu->getTop5Button()->getContentSprite();
    const struct {
        const char* name;
        engine::Node* ring;
        engine::Node* disc;
    } rings[] = {{"next", composer->getNextRing(), composer->getNextButton()->getContentSprite()},
                 {"log in", bar->getButtonCircle(), bar->getFbLoginButton()->getContentSprite()},
                 {"top five", menu->getStarGlow(), topFive}};
    for (const auto& c : rings) {
        ASSERT_NE(c.ring, nullptr) << c.name;
        const engine::Rect ring = screenBox(c.ring);
        const engine::Rect disc = screenBox(c.disc);
        // The ring must be at least a fifth wider than the disc: for a disc 100 wide it needs 120,
        // which leaves 10 visible on either side when both share a centre. The two checks below
        // hold the centres within one unit of each other.
        EXPECT_GE(ring.size.width, 1.2f * disc.size.width) << c.name << ring << " " << disc;
        EXPECT_NEAR(ring.getMidX(), disc.getMidX(), 1) << c.name;
        EXPECT_NEAR(ring.getMidY(), disc.getMidY(), 1) << c.name;
    }
}

using PromptShapes = AtEveryShape<PromptsTest>;

// The advertisement's parts stand one under another: on 4:3 and 2:3 screens the pictures,
// sized by the width alone, ran over the question and each other.
TEST_P(PromptShapes, ThePromotionsPartsDoNotOverlap) {
    LevelCreatorPromotion* promotion = LevelCreatorPromotion::create();
    show(promotion);
    driver.advance(3.0f);
    // Parts that are still moving in would give meaningless boxes, so the test stops here unless
    // the last phase is reached.
    ASSERT_EQ(promotion->getPhase(), LevelCreatorPromotion::LAST_PHASE);
    const struct {
        const char* name;
        engine::Node* node;
    } parts[] = {{"title", promotion->getTitle()}, {"share", promotion->getShare()},
                 {"shape", promotion->getShape()}, {"question", promotion->getQuestion()},
                 {"yes", promotion->getYes()},     {"no", promotion->getNo()}};
    // The inner loop starts at i + 1, so each pair is compared once and no part with itself: six
    // parts give 5 + 4 + 3 + 2 + 1 = 15 pairs.
    for (size_t i = 0; i < std::size(parts); ++i) {
        const engine::Rect box = screenBox(parts[i].node);
        EXPECT_TRUE(inside(engine::Rect(0, 0, width(), height()), box)) << parts[i].name << box;
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            EXPECT_FALSE(overlap(box, screenBox(parts[j].node)))
                << parts[i].name << " " << box << " and " << parts[j].name << " "
                << screenBox(parts[j].node);
        }
    }
}

// Makes one run of each PromptShapes test for every entry of SCREEN_SHAPES, with shapeName
// supplying the readable suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Shapes, PromptShapes, ::testing::ValuesIn(SCREEN_SHAPES), shapeName);

} // namespace
