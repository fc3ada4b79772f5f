/*
 * Checks what a LumLayer draws behind a screen and how it treats touches: the faint grid, the
 * plain background sprite, the gradient and the theme colour that tints them. The fixture puts a
 * fresh layer into the scene before each test. The tests then step the driver's clock by hand, so
 * fades and tints are read at chosen moments and not in real time. Expected sizes and positions
 * rest on a screen of 720 by 1280 points, whose centre is (360, 640).
 */
#include "support/ToolkitTestSupport.h"

#include "Board/LumLayer.h"
#include "Space/SPSprite.h"

#include "engine/GradientLayer.h"
#include "engine/Random.h"
#include "engine/Texture.h"

using engine::Color3B;

namespace {

// Takes touches when asked to, counting what reaches it.
class TouchLayer : public LumLayer {
public:
    static TouchLayer* create() {
        auto* layer = new TouchLayer();
        return engine::autoreleasedOrNull(layer, layer->init());
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        // Counted before the answer is given, so a touch that this layer declines still shows in
        // began.
        ++began;
        return claim;
    }
    void onTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }

    bool claim = true;
    int began = 0;
    int ended = 0;
};

class LumLayerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        layer = LumLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
    }

    LumLayer* layer = nullptr;
};

} // namespace

TEST_F(LumLayerTest, TheGridCoversTheScreenAndFadesInToFifteen) {
    SPSprite* grid = layer->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getLocalZOrder(), 2);
    EXPECT_TRUE(grid->getTexture()->isRepeat());
    EXPECT_TRUE(grid->getTexture()->isLinearFilter());
    // 240 pixels at 4/3 pixels per point: 180 points, repeated 4 across and 8 down.
    EXPECT_EQ(grid->getTextureRect(), engine::Rect(0, 0, 720, 180 * 8));
    EXPECT_EQ(grid->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(grid->getOpacity(), 0);
    // The fade-in starts without a call from the test: the grid is created at opacity 0 and
    // reaches its faint 15 out of 255 within 0.3 seconds.
    driver.advance(0.3f);
    EXPECT_EQ(grid->getOpacity(), 15);
}

TEST_F(LumLayerTest, TheGridIgnoresChangesUntilItsFadeInIsOver) {
    SPSprite* grid = layer->getGrid();
    driver.advance(0.1f);
    // 0.1 seconds falls inside the fade-in, so both the animated and the immediate change must be
    // dropped. The grid still ends at 15, not 10, once 0.35 seconds have passed.
    layer->scaleGrid(10, true);
    layer->scaleGrid(10, false);
    driver.advance(0.25f);
    EXPECT_EQ(grid->getOpacity(), 15);

    layer->scaleGrid(10, true);
    driver.advance(0.1f);
    // Still between 15 and 10 after 0.1 seconds, which shows that the change is animated and did
    // not jump. By 0.25 seconds it is complete.
    EXPECT_GT(grid->getOpacity(), 10);
    driver.advance(0.15f);
    EXPECT_EQ(grid->getOpacity(), 10);
    layer->scaleGrid(15, false);
    EXPECT_EQ(grid->getOpacity(), 15);
}

TEST_F(LumLayerTest, TheBackgroundCoversTheScreenAndTakesTheThemeColour) {
    engine::Sprite* background = layer->getBackground();
    EXPECT_EQ(layer->getBackground(), background) << "made once";
    EXPECT_NEAR(background->getBoundingBox().size.width, 720, 0.01);
    EXPECT_NEAR(background->getBoundingBox().size.height, 1280, 0.01);
    EXPECT_EQ(background->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(background->getLocalZOrder(), 1);
    EXPECT_EQ(background->getColor(), Color3B(58, 108, 216));

    layer->applyColor(5);
    EXPECT_EQ(background->getColor(), Color3B(242, 94, 83));
    layer->applyColor(7, true);
    // With the second argument true the call itself leaves the colour alone; the new one is
    // reached as the clock moves.
    EXPECT_EQ(background->getColor(), Color3B(242, 94, 83)) << "tinted over time";
    driver.advance(0.3f);
    EXPECT_EQ(background->getColor(), Color3B(24, 178, 86));
}

TEST_F(LumLayerTest, TheSceneColourReplacesATintUnderWay) {
    engine::Sprite* background = layer->getBackground();
    layer->setThemeColor(3);
    layer->applySceneColor(true);
    driver.advance(0.1f);
    layer->setThemeColor(6);
    layer->applySceneColor(true);
    // The first tint is a third of a second or less in and not yet over. If the second one ran
    // beside it, two actions would write the colour on every step and the result would depend on
    // their order.
    EXPECT_EQ(background->getNumberOfRunningActions(), 1u);
    driver.advance(0.3f);
    EXPECT_EQ(background->getColor(), Color3B(255, 152, 29));
}

TEST_F(LumLayerTest, ShufflingNeverKeepsTheColour) {
    // A fixed seed makes the 50 shuffles the same on every run, so a failure can be repeated.
    engine::Random::shared().seed(11);
    layer->setThemeColor(5);
    for (int i = 0; i < 50; ++i) {
        const LUM_COLOR before = layer->getThemeColor();
        layer->shuffleThemeColor();
        EXPECT_NE(layer->getThemeColor(), before);
        EXPECT_GE(layer->getThemeColor(), 2);
        EXPECT_LE(layer->getThemeColor(), 7);
    }
}

TEST_F(LumLayerTest, TheGradientTakesTheThemeColoursAndFadesBackIn) {
    engine::GradientLayer* gradient = layer->getGradientBg();
    EXPECT_EQ(layer->getGradientBg(), gradient);
    EXPECT_EQ(gradient->getStartColor(), Color3B(88, 142, 249));
    EXPECT_EQ(gradient->getEndColor(), Color3B(55, 11, 83));
    EXPECT_EQ(gradient->getVector(), engine::Vec2(0, 1));
    EXPECT_EQ(gradient->getLocalZOrder(), 1);

    // The gradient is hidden first so that the next check can tell that a call without fades sets
    // full opacity at once, and does not just leave it as it was.
    gradient->setOpacity(0);
    layer->applyGradientColor(-1, false, false);
    EXPECT_EQ(gradient->getStartColor(), Color3B(31, 27, 88));
    EXPECT_EQ(gradient->getEndColor(), Color3B(91, 147, 243));
    EXPECT_EQ(gradient->getOpacity(), 255);

    layer->applyGradientColor(4, true, true);
    EXPECT_EQ(gradient->getStartColor(), Color3B(131, 30, 165));
    // With both flags set, the fade out takes the first 0.3 seconds and the fade in the next 0.34.
    // The start colour is already the new one before the clock moves.
    driver.advance(0.3f);
    EXPECT_EQ(gradient->getOpacity(), 0) << "faded out first";
    driver.advance(0.34f);
    EXPECT_EQ(gradient->getOpacity(), 255);

    gradient->setOpacity(0);
    // Without the fade out, the gradient goes straight from 0 to 255, so 0.34 seconds are enough.
    layer->applyGradientColor(6, false, true);
    driver.advance(0.34f);
    EXPECT_EQ(gradient->getOpacity(), 255);
}

TEST_F(LumLayerTest, TheBaseLayerTakesNoTouchWhileSubclassesDo) {
    TouchLayer* below = TouchLayer::create();
    // Order -1 puts this layer under the base layer, so the tap has to pass the base layer to be
    // counted here.
    scene->addChild(below, -1);
    driver.tap({100, 100});
    EXPECT_EQ(below->began, 1) << "the base layer lets the touch through";
    EXPECT_EQ(below->ended, 1);

    TouchLayer* above = TouchLayer::create();
    scene->addChild(above, 1);
    driver.tap({100, 100});
    EXPECT_EQ(above->began, 1);
    EXPECT_EQ(above->ended, 1);
    // Still the one touch from the first tap: the second was claimed by the layer at order 1.
    EXPECT_EQ(below->began, 1) << "a claimed touch reaches nothing below";
}
