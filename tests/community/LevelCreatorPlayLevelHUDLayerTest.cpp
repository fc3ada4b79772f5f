/*
 * Exercises the in-level HUD: the places of its buttons, the menu flying out and in, the level
 * switcher of the top-five mode and the falling place number. makeHud fixes the mode, shows the
 * HUD and closes the menu without animation, so the tests share one starting state. They then open
 * or close the menu with setMenuOn, advance the clock beyond the animation and read positions,
 * opacities and tags. The sound test also goes through the shared SoundDirector, whose state it
 * sets first.
 */
#include "support/ScreenTest.h"

#include "Classic/LevelSwitcher.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Shell/LumButton.h"
#include "Shell/SoundDirector.h"

#include "engine/Label.h"

namespace {

class LevelCreatorPlayLevelHUDLayerTest : public ScreenTest {
protected:
    LevelCreatorPlayLevelHUDLayer* makeHud(bool top5, bool timeChallenge = false) {
        hud = LevelCreatorPlayLevelHUDLayer::create();
        hud->setIsTop5Level(top5);
        hud->setIsTimeChallange(timeChallenge);
        show(hud);
        hud->setMenuOn(false, false);
        return hud;
    }
    // A node's position is in its parent's coordinates, so the parent converts it to world space.
    // The tap lands 3 units off that point on both axes.
    void tap(engine::Node* node) {
        driver.tap(node->getParent()->convertToWorldSpace(node->getPosition()) +
                   engine::Vec2(3, -3));
    }
    static void expectAt(const engine::Node* node, float x, float y) {
        EXPECT_NEAR(node->getPositionX(), x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), y, 0.01f);
    }

    LevelCreatorPlayLevelHUDLayer* hud = nullptr;
};

TEST_F(LevelCreatorPlayLevelHUDLayerTest, ButtonsStandAroundTheTopRightCorner) {
    makeHud(false);
    const float w = 720, h = 1280;
    const float pause = 0.15f * w, small = 0.1f * w;
    struct Case {
        LumButton* button;
        float side;
        float x;
        float y;
    };
    // With pause 108 and small 72 this gives (660.6, 1220.6) for pause, 552.6 for the sound
    // button's x and (631.8, 1127) for replay. The back button's x of -86.4 puts it beyond the
    // left edge.
    const float pauseX = w - 0.55f * pause, pauseY = h - 0.55f * pause;
    const float soundX = pauseX - 1.5f * small;
    const Case cases[] = {
        {hud->getPauseButton(), pause, pauseX, pauseY},
        {hud->getBackButton(), small, -1.2f * small, h - 0.8f * small},
        {hud->getSoundButton(), small, soundX, pauseY},
        {hud->getReplayButton(), small, soundX + 1.1f * small, pauseY - 1.3f * small},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.button->getContentSize().width, c.side);
        // Asks for the place belonging to the open menu, because makeHud has left the menu closed.
        engine::Vec2 place = hud->getPositionForButton(c.button);
        EXPECT_NEAR(place.x, c.x, 0.01f);
        EXPECT_NEAR(place.y, c.y, 0.01f);
    }
    EXPECT_FALSE(hud->getBackButton()->isVisible());
    EXPECT_FALSE(hud->hasLevelSwitcher());
}

TEST_F(LevelCreatorPlayLevelHUDLayerTest, TheSoundButtonWaitsUntilTheMenuHasFlownOut) {
    makeHud(false);
    auto sound = SoundDirector::getInstance();
    // The sound button's tag follows these two settings, so both must be on before the first tag
    // is checked.
    sound->setBacgroundMusicOn(1);
    sound->setSoundEffectsOn(1);
    hud->setMenuOn(true, true);
    EXPECT_TRUE(hud->isMenuAnimating());
    // Calls the handler directly while the menu is still moving; the unchanged tag shows that the
    // press was dropped.
    hud->didSelectButton(hud->getSoundButton());
    EXPECT_EQ(hud->getSoundButton()->getTag(), LUM_TAG_SOUND_ALL_ON);

    driver.advance(0.7f);
    EXPECT_FALSE(hud->isMenuAnimating());
    expectAt(hud->getReplayButton(), hud->getPositionForButton(hud->getReplayButton()).x,
             hud->getPositionForButton(hud->getReplayButton()).y);
    // The pause button dims to 100 while the menu is open and returns to 255 once it has closed.
    EXPECT_EQ(hud->getPauseButton()->getContentSprite()->getOpacity(), 100);
    tap(hud->getSoundButton());
    EXPECT_EQ(hud->getSoundButton()->getTag(), LUM_TAG_SOUND_EFFECTS_ONLY);
    EXPECT_EQ(sound->musicIsEnabled(), 0);

    hud->setMenuOn(false, true);
    driver.advance(0.5f);
    engine::Vec2 pause = hud->getPositionForButton(hud->getPauseButton());
    // Closed, both buttons lie on the pause button, shrunk to nothing and hidden.
    for (LumButton* button : {hud->getSoundButton(), hud->getReplayButton()}) {
        expectAt(button, pause.x, pause.y);
        EXPECT_FLOAT_EQ(button->getScale(), 0);
        EXPECT_FALSE(button->isVisible());
    }
    EXPECT_EQ(hud->getPauseButton()->getContentSprite()->getOpacity(), 255);
}

TEST_F(LevelCreatorPlayLevelHUDLayerTest, TheTopFiveSwitcherOpensWiderAndShowsItsPanel) {
    makeHud(true);
    LevelSwitcher* switcher = hud->getLevelSwitcher();
    ASSERT_TRUE(switcher->isTopFiveMode());
    switcher->setLevel(3);
    hud->setMenuOn(true, true);
    driver.advance(0.7f);
    // In this mode both separators end 126 units further out than their own open positions, one to
    // each side.
    float spread = 0.175f * 720;
    EXPECT_NEAR(switcher->getLeftSeparator()->getPositionX(),
                switcher->getLeftSeparatorOpenX() - spread, 0.5f);
    EXPECT_NEAR(switcher->getRightSeparator()->getPositionX(),
                switcher->getRightSeparatorOpenX() + spread, 0.5f);
    EXPECT_EQ(switcher->getPlaceLabel()->getOpacity(), 255);
    EXPECT_EQ(switcher->getSuffixLabel()->getString(), "RD");

    hud->setMenuOn(false, true);
    driver.advance(0.5f);
    EXPECT_EQ(switcher->getPlaceLabel()->getOpacity(), 0);
    EXPECT_LT(switcher->getPreviousArrow()->getPositionY(), 0);
}

TEST_F(LevelCreatorPlayLevelHUDLayerTest, TheTimeChallengeKeepsItsSwitcherOut) {
    makeHud(true, true);
    LevelSwitcher* switcher = hud->getLevelSwitcher();
    hud->setMenuOn(true, false);
    // The menu opens without animation, so no time has to pass: the arrow is still below the
    // screen while the sound button already shows.
    EXPECT_LT(switcher->getPreviousArrow()->getPositionY(), 0);
    EXPECT_TRUE(hud->getSoundButton()->isVisible());
}

TEST_F(LevelCreatorPlayLevelHUDLayerTest, ThePlaceNumberDropsThroughTheScreenThenCallsBack) {
    makeHud(true);
    int calls = 0;
    hud->introduceLevelNumber(4, [&calls] { ++calls; });
    EXPECT_EQ(hud->getLevelSwitcher()->getPlaceLabel()->getString(), "4");
    engine::Label* number = nullptr;
    // The falling number is recognised by its text among the HUD's direct children; with several
    // matches the last would be taken.
    for (engine::Node* child : hud->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "4") {
            number = label;
        }
    }
    ASSERT_NE(number, nullptr);
    EXPECT_GT(number->getPositionY(), 1280);
    // Keeps the label alive after the HUD lets go of it, so that getParent can still be asked
    // below; release balances this.
    number->retain();
    driver.advance(0.9f);
    EXPECT_NEAR(number->getPositionY(), 640, 2);
    EXPECT_EQ(calls, 0);
    driver.advance(0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(number->getParent(), nullptr);
    number->release();
}

} // namespace
