/*
 * Checks the base layer of the game's screens: whether it holds back touches from what lies
 * beneath, and how its background, header, container and title are sized and placed. Touches are
 * counted by a listener on a node under the layer. The layout is checked on a phone-shaped and on
 * a wider tablet-shaped screen, because the container follows the width on one and the height on
 * the other.
 */
#include "support/ScreenTest.h"

#include "Shell/GameLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

namespace {

class GameLayerTest : public ScreenTest {
protected:
    explicit GameLayerTest(int width = 720, int height = 1280) : ScreenTest(width, height) {}

    // A listener under the layer that counts the touches reaching it.
    void listenBelow(engine::Node* node) {
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            // Claims the touch, as a real control under the layer would.
            return true;
        };
        engine::Director::getInstance().getInputDispatcher().addTouchListener(listener, node);
    }

    int touchesBelow = 0;
};

TEST_F(GameLayerTest, ABlockingLayerTakesEveryTouchAndAnOpenOneLetsThemThrough) {
    engine::Node* ground = engine::Node::create();
    engine::Scene* scene = show(ground);
    GameLayer* layer = GameLayer::create();
    // A z order of 1 puts the layer above the ground node, so it gets to decide on a touch first.
    scene->addChild(layer, 1);
    driver.step();
    listenBelow(ground);
    // Blocking is the state a new layer starts in; a layer has to be opened explicitly.
    EXPECT_TRUE(layer->getTouchBlock());
    driver.tap({100, 100});
    EXPECT_EQ(touchesBelow, 0);
    layer->setTouchBlock(false);
    driver.tap({100, 100});
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(GameLayerTest, PartsAreLaidOutOnThePhoneScreen) {
    GameLayer* layer = GameLayer::create();
    show(layer);
    EXPECT_EQ(layer->getBg()->getContentSize(), engine::Size(720, 1280));
    engine::Sprite* header = layer->getHeader();
    EXPECT_EQ(header->getContentSize(), engine::Size(720, 128));
    // The header is a tenth of the screen high, 128 of 1280, and its centre lies half of that
    // below the top edge.
    EXPECT_EQ(header->getPosition(), engine::Vec2(360, 1280 - 64));
    EXPECT_EQ(header->getColor(), engine::Color3B(223, 75, 82));
    // The width decides here: 1.77 * 720 = 1274.4 still fits into the height of 1280.
    EXPECT_EQ(layer->getContainer()->getContentSize(), engine::Size(720, 1.77f * 720));
    EXPECT_EQ(layer->getContainer()->getOpacity(), 0);
    engine::Label* title = layer->getTitleLabel();
    EXPECT_EQ(title->getString(), "TITLE X");
    // The title is sized from the container and not from the screen: 0.03 * 1274.4 is about 38.
    EXPECT_NEAR(title->getBoundingBox().size.height, 0.03f * 1.77f * 720, 0.5f);
    EXPECT_EQ(layer->getHeader(), header);
}

class TabletGameLayerTest : public GameLayerTest {
protected:
    TabletGameLayerTest() : GameLayerTest(768, 1024) {}
};

TEST_F(TabletGameLayerTest, TheContainerKeepsPhoneProportionsOnAWideScreen) {
    GameLayer* layer = GameLayer::create();
    show(layer);
    // 1.77 * 768 would be about 1359, more than the 1024 available. So the height decides, and the
    // width becomes 0.5625 * 1024 = 576, centred on the screen.
    EXPECT_EQ(layer->getContainer()->getContentSize(), engine::Size(0.5625f * 1024, 1024));
    EXPECT_EQ(layer->getContainer()->getPosition(), engine::Vec2(384, 512));
}

} // namespace
