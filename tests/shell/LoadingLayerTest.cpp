/*
 * Checks the loading indicator, three dots that pulse one after another, with a callback that gets
 * the number of finished rounds. The tests start the animation, step the time and read opacities
 * at chosen moments. They also tell the two ways of stopping apart: an animated stop fades the
 * dots and then calls its completion, while a plain stop removes them and calls nothing.
 */
#include "support/ScreenTest.h"

#include "Shell/LoadingLayer.h"

#include "engine/Sprite.h"

#include <vector>

namespace {

class LoadingLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        layer = LoadingLayer::create();
        show(layer);
    }

    LoadingLayer* layer = nullptr;
};

TEST_F(LoadingLayerTest, ThreeDotsPulseInTurnAndReportEachRound) {
    std::vector<int> rounds;
    layer->runAnimation([&rounds](int count) { rounds.push_back(count); });
    const std::vector<engine::Sprite*>& dots = layer->getDots();
    ASSERT_EQ(dots.size(), 3u);
    // A dot is 0.05 * 720 = 36 wide, and centres are two widths apart, so the dots stand at x =
    // 288, 360 and 432.
    float c = 0.05f * 720;
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* dot = dots[i];
        EXPECT_EQ(dot->getTag(), 10 + i);
        EXPECT_EQ(dot->getParent(), layer);
        EXPECT_EQ(dot->getOpacity(), 0);
        EXPECT_NEAR(dot->getBoundingBox().size.width, c, 0.01f);
        EXPECT_NEAR(dot->getPositionX(), 360 + (i - 1) * 2 * c, 0.01f);
        EXPECT_NEAR(dot->getPositionY(), 640, 0.01f);
    }
    driver.advance(0.5f);
    // The dots are staggered: at half a second the first is at its peak of 200, the second about
    // halfway and the third not yet begun.
    EXPECT_EQ(dots[0]->getOpacity(), 200);
    EXPECT_NEAR(dots[1]->getOpacity(), 100, 15);
    EXPECT_EQ(dots[2]->getOpacity(), 0);
    driver.advance(0.7f);
    for (engine::Sprite* dot : dots) {
        EXPECT_EQ(dot->getOpacity(), 200);
    }
    // The clock stands at 1.5 seconds after this step and at 1.6 after the next, so a round ends
    // between the two. The later 1.5 seconds complete exactly one more.
    driver.advance(0.3f);
    EXPECT_TRUE(rounds.empty());
    driver.advance(0.1f);
    EXPECT_EQ(rounds, std::vector<int>{1});
    EXPECT_EQ(dots[1]->getOpacity(), 100);
    EXPECT_EQ(dots[2]->getOpacity(), 100);
    driver.advance(1.5f);
    EXPECT_EQ(rounds, (std::vector<int>{1, 2}));
    EXPECT_EQ(layer->getCycleCount(), 2);
}

TEST_F(LoadingLayerTest, AnimatedStopFadesTheDotsThenCompletes) {
    layer->runAnimation([](int) {});
    std::vector<engine::Sprite*> dots = layer->getDots();
    driver.advance(0.5f);
    int completions = 0;
    layer->stopAnimation(true, [&completions] { ++completions; });
    // The layer forgets its dots and its count at once, but the sprites stay its children through
    // the fade. That is why they are looked up by tag further down.
    EXPECT_TRUE(layer->getDots().empty());
    EXPECT_EQ(layer->getCycleCount(), 0);
    // The fade ends between 0.1 and 0.2 seconds, and the completion waits for it.
    driver.advance(0.1f);
    EXPECT_EQ(completions, 0);
    driver.advance(0.1f);
    EXPECT_EQ(completions, 1);
    for (int tag = 10; tag <= 12; ++tag) {
        engine::Node* dot = layer->getChildByTag(tag);
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->getOpacity(), 0);
    }
    // Two more seconds show that the completion does not come a second time.
    driver.advance(2);
    EXPECT_EQ(completions, 1);

    // A new run replaces the faded dots; a stop with nothing to fade completes at once.
    layer->runAnimation([](int) {});
    // Three children and not six: the faded dots of the last run were removed when the new ones
    // were made.
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    layer->stopAnimation(false, {});
    // The plain stop has already removed the dots, so this completion runs inside the call, with
    // no time passing.
    layer->stopAnimation(true, [&completions] { ++completions; });
    EXPECT_EQ(completions, 2);
}

TEST_F(LoadingLayerTest, PlainStopRemovesTheDotsWithoutCompletion) {
    std::vector<int> rounds;
    layer->runAnimation([&rounds](int count) { rounds.push_back(count); });
    int completions = 0;
    layer->stopAnimation(false, [&completions] { ++completions; });
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Three seconds would be enough for a whole round, so an empty list proves that the animation
    // really ended.
    driver.advance(3);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(rounds.empty());
}

TEST_F(LoadingLayerTest, BackgroundIsMadeOnceInTheIndicatorBlue) {
    engine::Sprite* background = layer->getBackground();
    EXPECT_EQ(layer->getBackground(), background);
    EXPECT_EQ(background->getColor(), engine::Color3B(18, 33, 64));
    EXPECT_EQ(background->getContentSize(), engine::Size(720, 1280));
    EXPECT_NEAR(background->getPositionX(), 360, 0.01f);
    // Two calls to the getter leave one child, so the second call added nothing.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

} // namespace
