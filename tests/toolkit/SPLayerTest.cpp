/*
 * Checks that a layer's background is a single textureless black sprite covering the 720 by 1280
 * screen at z-order 0, and that asking again returns the same sprite without adding a child.
 */
#include "support/ToolkitTestSupport.h"

#include "Space/SPLayer.h"
#include "Space/SPSprite.h"

TEST_F(ToolkitTest, LayerBackgroundIsOneBlackScreenSizedRectangle) {
    SPLayer* layer = SPLayer::create();
    scene->addChild(layer);
    SPSprite* background = layer->getBgSprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(layer->getBgSprite(), background);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(background->getTexture(), nullptr);
    EXPECT_EQ(background->getBoundingBox(), engine::Rect(0, 0, 720, 1280));
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getColor(), engine::Color3B::BLACK);
}
