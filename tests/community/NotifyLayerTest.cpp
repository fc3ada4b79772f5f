/*
 * Checks at each listed screen shape that the titles of two notices, one default and one set by
 * hand, stay clear of the side edges.
 */
#include "support/ScreenShapes.h"
#include "support/ScreenTest.h"

#include "Community/NotifyLayer.h"

#include "engine/Label.h"
#include "engine/Layer.h"

namespace {

class NotifyLayerTest : public ScreenTest {
protected:
    explicit NotifyLayerTest(int width = 720, int height = 1280) : ScreenTest(width, height) {}
};

using NotifyLayerShapes = AtEveryShape<NotifyLayerTest>;

// The sign-in prompt's title keeps a margin at both edges.
TEST_P(NotifyLayerShapes, TheSignInPromptsTitleKeepsOffTheEdges) {
    engine::Layer* screen = engine::Layer::create();
    show(screen);
    NotifyLayer* global = NotifyLayer::create();
    NotifyLayer* share = NotifyLayer::create();
    share->setTitle("TO SHARE LEVEL\n\n\n\n\n\n\n\nLOGIN TO FACEBOOK");
    for (NotifyLayer* notice : {global, share}) {
        screen->addChild(notice);
        const engine::Rect box = screenBox(notice->getTitleLabel());
        // The allowed box leaves 4% of the width free on either side: on a 720 wide screen the
        // title must lie between 28.8 and 691.2, at whatever height.
        EXPECT_TRUE(inside(engine::Rect(0.04f * width(), 0, 0.92f * width(), height()), box))
            << notice->getTitleLabel()->getString() << box;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, NotifyLayerShapes, ::testing::ValuesIn(SCREEN_SHAPES), shapeName);

} // namespace
