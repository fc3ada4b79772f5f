/*
 * Drives the overlay shown over a finished classic level through its layout, fade-in, flash,
 * sharing state and removal. A test sets a level index, lets the fixture build an overlay under a
 * fresh parent layer, starts one of its animations and moves time on with the driver. The opacity,
 * child count and callback checks each belong to one point on that time line, so the order and
 * length of the advances matter as much as the values expected.
 */
#include "support/ScreenTest.h"

#include "Classic/LCompleteLayer.h"
#include "Online/DeploymentConfig.h"
#include "Space/SPButton.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <vector>

namespace {

class LCompleteLayerTest : public ScreenTest {
protected:
    // The index has to be in the settings before the overlay is created, because nothing else
    // tells the overlay its level. Each call replaces `parent`, so a test that looks up children
    // by tag sees the parent of its latest overlay.
    LCompleteLayer* presentAtLevel(int index) {
        engine::SettingsStore::getInstance().setIntegerForKey("presentLevelIndex", index);
        parent = engine::Layer::create();
        show(parent);
        LCompleteLayer* overlay = LCompleteLayer::create();
        parent->addChild(overlay, LCompleteLayer::Z_ORDER, LCompleteLayer::TAG);
        return overlay;
    }
    static void expectAt(const engine::Node* node, float x, float y) {
        EXPECT_NEAR(node->getPositionX(), x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), y, 0.01f);
    }

    engine::Layer* parent = nullptr;
};

TEST_F(LCompleteLayerTest, RateButtonJoinsFromTheSixthLevel) {
    LCompleteLayer* early = presentAtLevel(5);
    // Index 5 is the last without a rate button and 6 the first with one. Alone, the share button
    // stands in the middle at x = 360; as a pair the two stand at 216 and 504.
    EXPECT_EQ(early->getRateButton(), nullptr);
    expectAt(early->getShareButton(), 0.5f * 720, 0.1f * 1280);
    EXPECT_FLOAT_EQ(early->getShareButton()->getContentSize().width, 0.225f * 720);

    LCompleteLayer* later = presentAtLevel(6);
    ASSERT_NE(later->getRateButton(), nullptr);
    expectAt(later->getShareButton(), 0.3f * 720, 0.1f * 1280);
    expectAt(later->getRateButton(), 0.7f * 720, 0.1f * 1280);
    expectAt(later->getSecondShareButton(), 0.15f * 720, 0.1f * 1280);
    EXPECT_FALSE(later->getSiteLabel()->isVisible());
    EXPECT_EQ(later->getLogo()->getOpacity(), 0);
    EXPECT_EQ(later->getBackground()->getOpacity(), 0);
    // The bounding box includes the scale, so this holds whatever size the background picture has.
    engine::Rect cover = later->getBackground()->getBoundingBox();
    EXPECT_NEAR(cover.size.width, 720, 0.01f);
    EXPECT_NEAR(cover.size.height, 1280, 0.01f);
}

TEST_F(LCompleteLayerTest, PresentationFadesInAndIgnoresThePlayerForOneSecond) {
    LCompleteLayer* overlay = presentAtLevel(8);
    overlay->setBackgroundColor({10, 20, 30});
    overlay->startPresentation();
    EXPECT_TRUE(overlay->isPresenting());
    EXPECT_FALSE(overlay->getSecondShareButton()->isVisible());
    EXPECT_EQ(overlay->getBackground()->getColor(), engine::Color3B(10, 20, 30));

    // The parts come in one after another: at 0.4 s the background has reached 200 while the
    // buttons are still clear, at 0.9 s the share button and logo are full but the rate button is
    // not, and at 1 s everything is in and the presentation ends.
    driver.advance(0.4f);
    EXPECT_EQ(overlay->getBackground()->getOpacity(), 200);
    EXPECT_EQ(overlay->getShareButton()->getContentSprite()->getOpacity(), 0);
    driver.advance(0.5f);
    EXPECT_EQ(overlay->getShareButton()->getContentSprite()->getOpacity(), 255);
    EXPECT_EQ(overlay->getLogo()->getOpacity(), 255);
    EXPECT_LT(overlay->getRateButton()->getContentSprite()->getOpacity(), 255);
    EXPECT_TRUE(overlay->isPresenting());
    driver.advance(0.1f);
    EXPECT_FALSE(overlay->isPresenting());
    EXPECT_EQ(overlay->getRateButton()->getContentSprite()->getOpacity(), 255);
}

TEST_F(LCompleteLayerTest, EachFlashCallsBackOnceAfterTheWhiteSpriteHasGone) {
    LCompleteLayer* overlay = presentAtLevel(1);
    overlay->startPresentation();
    // Counted before the flash, so that a callback made with the white sprite still attached would
    // record one child more.
    size_t children = overlay->getChildrenCount();
    std::vector<size_t> childrenAtCallback;
    overlay->setFlashCallback([&] { childrenAtCallback.push_back(overlay->getChildrenCount()); });
    overlay->flashScreen();
    ASSERT_EQ(overlay->getChildrenCount(), children + 1);
    auto* flash = dynamic_cast<engine::Sprite*>(overlay->getChildren().back());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 100);
    EXPECT_EQ(flash->getContentSize(), engine::Size(720, 1280));
    driver.step();
    EXPECT_GT(flash->getOpacity(), 100);

    driver.advance(0.5f);
    EXPECT_TRUE(childrenAtCallback.empty());
    driver.advance(0.05f);
    EXPECT_EQ(childrenAtCallback, std::vector<size_t>{children});
    // The callback stays set after its first call, so a second flash needs no new registration and
    // adds exactly one entry.
    overlay->flashScreen();
    driver.advance(1);
    EXPECT_EQ(childrenAtCallback, (std::vector<size_t>{children, children}));
}

TEST_F(LCompleteLayerTest, SharingShowsTheAddressInsteadOfTheButtons) {
    DeploymentConfig& config = DeploymentConfig::getInstance();
    const std::string site = config.get(DeploymentConfig::INVITATION_SITE);
    config.set(DeploymentConfig::INVITATION_SITE, "http://site.example:8765/view/");
    LCompleteLayer* overlay = presentAtLevel(7);
    // The setting goes back as soon as the overlay exists, so the label text checked below must
    // have been taken during creation. Scheme, port and path are dropped from it.
    config.set(DeploymentConfig::INVITATION_SITE, site);
    overlay->startPresentation();
    overlay->prepareToShare();
    EXPECT_FALSE(overlay->getShareButton()->isVisible());
    EXPECT_FALSE(overlay->getRateButton()->isVisible());
    EXPECT_TRUE(overlay->getSiteLabel()->isVisible());
    EXPECT_EQ(overlay->getSiteLabel()->getString(), "site.example");
    overlay->shareIsOver();
    EXPECT_TRUE(overlay->getShareButton()->isVisible());
    EXPECT_TRUE(overlay->getRateButton()->isVisible());
    EXPECT_FALSE(overlay->getSiteLabel()->isVisible());
    overlay->flashScreen();
    overlay->removeSelfPresentation();
    SPButton* second = overlay->getSecondShareButton();
    // Removal can take the overlay and its children away within these frames, so the button is
    // kept alive by its own reference. A flash and a removal running together must not bring it
    // back into view.
    second->retain();
    for (int frame = 0; frame < 90; ++frame) {
        driver.step();
        EXPECT_FALSE(second->isVisible());
    }
    second->release();
}

TEST_F(LCompleteLayerTest, RemovalCallsBackOnlyAfterLeavingTheParent) {
    LCompleteLayer* overlay = presentAtLevel(3);
    overlay->startPresentation();
    driver.advance(1.1f);
    std::vector<int> codes;
    // Starts as true so that the last check also fails if the callback does not run at all.
    bool foundByTag = true;
    overlay->setRemovalCallback([&](engine::Ref* sender, int code) {
        EXPECT_EQ(sender, overlay);
        codes.push_back(code);
        foundByTag = parent->getChildByTag(LCompleteLayer::TAG) != nullptr;
    });
    overlay->removeSelfPresentation();
    // Buttons and logo go first: they are clear after 0.3 s while the background still shows. The
    // callback has not come at 0.95 s and has come by 1.05 s.
    driver.advance(0.3f);
    EXPECT_EQ(overlay->getShareButton()->getContentSprite()->getOpacity(), 0);
    EXPECT_EQ(overlay->getLogo()->getOpacity(), 0);
    EXPECT_GT(overlay->getBackground()->getOpacity(), 0);
    driver.advance(0.65f);
    EXPECT_TRUE(codes.empty());
    driver.advance(0.1f);
    EXPECT_EQ(codes, std::vector<int>{LCompleteLayer::REMOVED});
    EXPECT_FALSE(foundByTag);
    EXPECT_EQ(parent->getChildByTag(LCompleteLayer::TAG), nullptr);
}

} // namespace
