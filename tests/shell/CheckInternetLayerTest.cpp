/*
 * Checks the notice that asks the player to check the internet connection. It is laid over a
 * button in the middle of the screen, and the button's press count shows whether a touch was
 * swallowed or went through. One test follows the notice from fading in to removing itself,
 * another leaves it inactive, and a last one checks its layout on a range of screen shapes.
 */
#include "support/ScreenShapes.h"
#include "support/ScreenTest.h"

#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace {

class CheckInternetLayerTest : public ScreenTest {
protected:
    // The size is a parameter so that the same fixture can also run at other screen shapes.
    explicit CheckInternetLayerTest(int width = 720, int height = 1280)
        : ScreenTest(width, height) {}
    void SetUp() override {
        ScreenTest::SetUp();
        screen = engine::Layer::create();
        show(screen);
        button = LumButton::createAndConfigure(LUM_TAG_TOP_FIVE, {200, 200});
        screen->addChild(button);
        button->setPosition(width() / 2, height() / 2);
        button->setVoidTouchDownCallback([this] { ++presses; });
        notice = CheckInternetLayer::create();
        notice->setAutoRemove(true);
        // The high z order puts the notice above the button, so it is offered a touch first.
        screen->addChild(notice, 999999);
    }

    engine::Layer* screen = nullptr;
    LumButton* button = nullptr;
    CheckInternetLayer* notice = nullptr;
    int presses = 0;
};

TEST_F(CheckInternetLayerTest, ATapAnywhereDismissesItAndReachesNothingBelow) {
    EXPECT_EQ(notice->getTitleLabel()->getString(), "PLEASE CHECK YOUR\nINTERNET CONNECTION");
    int shown = 0;
    notice->setActive(true, true, [&shown] { ++shown; });
    // The callback must have run by the end of the fade-in, and exactly once.
    driver.advance(0.3f);
    EXPECT_EQ(shown, 1);
    for (engine::Node* part : {static_cast<engine::Node*>(notice->getBackground()),
                               static_cast<engine::Node*>(notice->getIcon()),
                               static_cast<engine::Node*>(notice->getTitleLabel())}) {
        EXPECT_EQ(part->getOpacity(), CheckInternetLayer::SHOWN_OPACITY);
    }

    // This is the button's own centre, so zero presses proves that the notice took the touch.
    driver.tap({width() / 2, height() / 2});
    EXPECT_EQ(presses, 0);
    // The notice is inactive at once, while its removal from the screen waits for the fade-out.
    // After that the test no longer uses the notice pointer, since the tree has let go of it.
    EXPECT_FALSE(notice->isActive());
    driver.advance(0.25f);
    EXPECT_EQ(screen->getChildren().size(), 1u) << "the notice removed itself";

    driver.tap({width() / 2, height() / 2});
    EXPECT_EQ(presses, 1);
}

TEST_F(CheckInternetLayerTest, InactiveItLetsTouchesThrough) {
    // Auto-remove is on here too, yet hiding without animation leaves the notice attached to its
    // parent.
    notice->setActive(false, false);
    EXPECT_FALSE(notice->isVisible());
    driver.tap({width() / 2, height() / 2});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(notice->getParent(), screen);
}

using CheckInternetLayerShapes = AtEveryShape<CheckInternetLayerTest>;

TEST_P(CheckInternetLayerShapes, TheNoticeStaysOnTheScreen) {
    // The screen's own rectangle, from (0, 0) to its full size; the label's box must lie wholly
    // within it.
    const engine::Rect screenArea(0, 0, width(), height());
    EXPECT_TRUE(inside(screenArea, screenBox(notice->getTitleLabel())))
        << screenBox(notice->getTitleLabel());
    EXPECT_FALSE(overlap(screenBox(notice->getTitleLabel()), screenBox(notice->getIcon())));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CheckInternetLayerShapes, ::testing::ValuesIn(SCREEN_SHAPES),
                         shapeName);

} // namespace
