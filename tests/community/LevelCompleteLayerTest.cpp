/*
 * Drives the level-complete overlay on a simulated 720 by 1280 screen, checking where its buttons
 * stand and how it comes and goes over time. Both tests choose the buttons with setShoButtons on a
 * new overlay; the first reads positions straight away, the second steps the driver's clock
 * through the entry and the exit. Removal is judged through the parent layer, since the overlay
 * itself may be gone by then.
 */
#include "support/ScreenTest.h"

#include "Community/LevelCompleteLayer.h"
#include "Shell/LumButton.h"

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <map>

namespace {

class LevelCompleteLayerTest : public ScreenTest {
protected:
    // A new parent is shown on each call, so a loop over cases finds one overlay per parent and
    // the lookup by TAG stays unambiguous.
    LevelCompleteLayer* addOverlay() {
        parent = engine::Layer::create();
        show(parent);
        LevelCompleteLayer* overlay = LevelCompleteLayer::create();
        parent->addChild(overlay, LevelCompleteLayer::Z_ORDER, LevelCompleteLayer::TAG);
        return overlay;
    }

    engine::Layer* parent = nullptr;
};

TEST_F(LevelCompleteLayerTest, ButtonsShareTheBottomLineByWhatIsShown) {
    struct Case {
        bool like, invite, favourite;
        // x as a fraction of the width; negative: not made.
        float share, likeX, inviteX, favouriteX;
    };
    const Case cases[] = {
        {false, true, false, 0.3f, -1, 0.7f, -1},  {false, true, true, 0.25f, -1, 0.75f, 0.5f},
        {false, false, false, 0.5f, -1, -1, -1},   {false, false, true, 0.3f, -1, -1, 0.7f},
        {true, false, false, 0.3f, 0.7f, -1, -1},  {true, false, true, 0.25f, 0.75f, -1, 0.5f},
        {true, true, false, 0.3f, 0.5f, 0.7f, -1},
    };
    for (const Case& c : cases) {
        LevelCompleteLayer* overlay = addOverlay();
        overlay->setShoButtons(true, c.like, c.invite, false, c.favourite);
        // A negative entry also means the button must be absent: one made by mistake would be
        // compared with -720 and fail.
        std::map<int, float> expected{{LUM_TAG_SHARE, c.share},
                                      {LUM_TAG_LIKE, c.likeX},
                                      {LUM_TAG_INVITE_PLAY, c.inviteX},
                                      {LUM_TAG_FAVOURITE, c.favouriteX}};
        size_t made = 0;
        for (LumButton* button : overlay->existingButtons()) {
            ++made;
            EXPECT_NEAR(button->getPositionX(), expected.at(button->getTag()) * 720, 0.01f)
                << button->getTag() << " like " << c.like << " invite " << c.invite;
            EXPECT_NEAR(button->getPositionY(), 0.1f * 1280, 0.01f);
            EXPECT_FLOAT_EQ(button->getContentSize().width, 0.2f * 720);
        }
        // The loop above visits existing buttons only, so a missing one shows up just in this
        // count. Like with invite, for example, wants three.
        size_t wanted = 0;
        for (const auto& [tag, x] : expected) {
            wanted += x >= 0 ? 1 : 0;
        }
        EXPECT_EQ(made, wanted);
    }
}

TEST_F(LevelCompleteLayerTest, ButtonsAppearOneAfterTheOtherAndTheOverlayLeavesBeforeCallingBack) {
    LevelCompleteLayer* overlay = addOverlay();
    EXPECT_EQ(overlay->getBackground()->getOpacity(), 0);
    EXPECT_FALSE(overlay->getLogo()->isVisible()) << "the logo is for the share picture only";
    overlay->setShoButtons(true, true, false, false, true);
    overlay->setBackgroundColor({1, 2, 3});
    overlay->startPresentation();
    EXPECT_TRUE(overlay->isPresenting());
    LumButton* share = overlay->getShareButton();
    LumButton* favourite = overlay->getFavouriteButton();
    EXPECT_FALSE(share->isActive());
    // Share comes first and like second, so at 0.86 s the favourite is still asleep; it is awake
    // at 1.06 s.
    driver.advance(0.86f);
    EXPECT_TRUE(share->isActive());
    EXPECT_EQ(share->getContentSprite()->getOpacity(), 255);
    EXPECT_FALSE(favourite->isActive()) << "third in line, 0.2 s later";
    driver.advance(0.2f);
    EXPECT_TRUE(favourite->isActive());
    EXPECT_FALSE(overlay->isPresenting());
    EXPECT_EQ(overlay->getBackground()->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(overlay->getBackground()->getOpacity(), 200);

    // Starts as true so that the test also fails when the callback is not run.
    bool stillThere = true;
    overlay->removeSelfPresentation(
        [&] { stillThere = parent->getChildByTag(LevelCompleteLayer::TAG) != nullptr; });
    driver.advance(0.9f);
    EXPECT_NE(parent->getChildByTag(LevelCompleteLayer::TAG), nullptr);
    driver.advance(0.2f);
    EXPECT_FALSE(stillThere);
    EXPECT_EQ(parent->getChildByTag(LevelCompleteLayer::TAG), nullptr);
}

} // namespace
