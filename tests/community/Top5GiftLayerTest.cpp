/*
 * Follows the daily gift layer through its phases: 1 offers the gift, 2 shows it as collected and
 * 3 points to tomorrow. The fixture lays the gift layer over an ordinary button and counts presses
 * on that button, received gifts and next presses. Its receive callback moves the layer on to
 * phase 2, so one tap on the gift drives the whole path. The last test leaves the layer aside and
 * measures the gift picture itself.
 */
#include "support/ScreenTest.h"

#include "Community/Top5Gift.h"
#include "Community/Top5GiftLayer.h"
#include "Shell/LumButton.h"

#include "engine/Label.h"
#include "engine/Layer.h"

namespace {

class Top5GiftLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen = engine::Layer::create();
        show(screen);
        // Sits under the gift layer as a probe: a touch that falls through at this spot raises
        // belowPresses.
        below = LumButton::createAndConfigure(LUM_TAG_SHARE, {300, 300});
        screen->addChild(below);
        below->setPosition(width() / 2, 0.22f * height());
        below->setVoidTouchDownCallback([this] { ++belowPresses; });
        gift = Top5GiftLayer::create();
        screen->addChild(gift, Top5GiftLayer::Z_ORDER, Top5GiftLayer::TAG);
        gift->setDidSelectReceiveGift([this](Top5GiftLayer* layer) {
            ++receives;
            layer->setPhase(2, true);
        });
        gift->setDidNextButtonCallback([this](Top5GiftLayer*) { ++nexts; });
    }
    void tap(engine::Node* node) {
        driver.tap(node->getParent()->convertToWorldSpace(node->getPosition()) +
                   engine::Vec2(3, -3));
    }

    engine::Layer* screen = nullptr;
    LumButton* below = nullptr;
    Top5GiftLayer* gift = nullptr;
    int belowPresses = 0;
    int receives = 0;
    int nexts = 0;
};

TEST_F(Top5GiftLayerTest, TheGiftIsTakenOnceAndThenLeadsOn) {
    gift->setReward(15);
    gift->setPhase(1, true);
    EXPECT_EQ(gift->getTitle()->getString(), "DAILY TOP 5\nCOMPLETED");
    EXPECT_EQ(gift->getCaption()->getString(), "COLLECT A GIFT");
    driver.advance(0.8f);
    LumButton* giftButton = gift->getGiftButton();
    tap(giftButton);
    // The second tap uses the same pointer, so the button must still be in the tree after the gift
    // is received, yet may not fire again.
    tap(giftButton);
    EXPECT_EQ(receives, 1);
    EXPECT_EQ(gift->getTitle()->getString(), "GIFT COLLECTED");
    EXPECT_EQ(gift->getGift()->getNumberLabel()->getString(), "15");
    EXPECT_EQ(gift->getNextButton(), nullptr) << "the next button comes after half a second";
    driver.advance(0.8f);
    ASSERT_NE(gift->getNextButton(), nullptr);
    tap(gift->getNextButton());
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(belowPresses, 0);
}

TEST_F(Top5GiftLayerTest, WithTodaysGiftCollectedItSaysComeBackTomorrow) {
    gift->setPhase(3, false);
    EXPECT_EQ(gift->getCaption()->getString(), "CHECK FOR\nNEW PUZZLES TOMORROW");
    EXPECT_EQ(gift->getGiftButton(), nullptr);
    driver.tap({10, 10});
    driver.tap({width() / 2, 0.22f * height()});
    EXPECT_EQ(belowPresses, 0) << "touches never reach the board beneath";
}

TEST_F(Top5GiftLayerTest, ANothingRewardStillShowsFive) {
    // No reward was set, and the label reads 5. Without animation the next button exists at once
    // instead of after a delay.
    gift->setPhase(2, false);
    EXPECT_EQ(gift->getGift()->getNumberLabel()->getString(), "5");
    EXPECT_NE(gift->getNextButton(), nullptr);
}

TEST_F(Top5GiftLayerTest, TheNumberStandsInFromTheGiftsRightEdgeByItsLength) {
    struct Case {
        int amount;
        float inset;
    };
    // The inset is counted in widths of the number itself: if "20" were 40 wide, its x would be 30
    // short of the right edge, while "15" at that width would stand 40 short.
    for (const Case& c : {Case{9, 1.5f}, Case{15, 1.0f}, Case{20, 0.75f}, Case{25, 1.0f}}) {
        Top5Gift* shown = Top5Gift::create(top5gifts::AUTO_COMPLETES, 100, c.amount);
        float numberWidth = shown->getNumberLabel()->getContentSize().width;
        EXPECT_NEAR(shown->getNumberLabel()->getPositionX(),
                    shown->getContentSize().width - numberWidth * c.inset, 0.01f)
            << c.amount;
    }
}

} // namespace
