/*
 * Checks the buttons whose look is chosen by their tag. A button is an invisible body that takes
 * touches, with a content sprite stretched over it; that sprite shows a picture, a plate with an
 * icon, or text. The first tests go through the tags and compare textures and sizes, the later
 * ones cover what changes at run time: the sound states, the icon animation and the two bubbles.
 * The bubbles also widen the area in which a touch counts, so drawing and touch handling have to
 * change together.
 */
#include "support/ToolkitTestSupport.h"

#include "Shell/LumButton.h"
#include "Shell/SoundDirector.h"

#include "engine/Label.h"
#include "engine/TextureCache.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Ties a tag's number to the file it must show. The numbers are written out instead of the LUM_TAG
// names, so a changed constant makes a test fail.
struct PictureKind {
    int tag;
    const char* picture;
};

// The picture of every one-picture kind.
const std::vector<PictureKind> PICTURE_KINDS = {
    {2, "buttons/pause_button.png"},
    {6, "buttons/arrow_button_long.png"},
    {7, "buttons/arrow_button_long.png"},
    {9, "buttons/photo button.png"},
    {10, "buttons/rate_button.png"},
    {25, "buttons/button_back.png"},
    {27, "buttons/YES_button.png"},
    {28, "buttons/NO_button.png"},
    {33, "buttons/creator_button_small.png"},
    {34, "buttons/new_back_button.png"},
    {35, "buttons/creator_button_big.png"},
    {36, "buttons/favorites.png"},
    {37, "buttons/friend_levels.png"},
    {38, "buttons/arrow_back_button.png"},
    {39, "buttons/next_button.png"},
    {40, "buttons/clear_creators_board.png"},
    {41, "buttons/invite_fb_friend.png"},
    {42, "buttons/publish_on_level_saved.png"},
    {43, "buttons/exit_level_button.png"},
    {44, "buttons/favorite_on_level_complete.png"},
    {45, "buttons/like_on_level_complete.png"},
    {46, "buttons/photo button.png"},
    {47, "buttons/creator_eraser_button.png"},
    {48, "buttons/creator_change_color.png"},
    {49, "buttons/like_on_level_complete_presed.png"},
    {50, "buttons/fb_login_button.png"},
    {52, "buttons/invite_fb_friend.png"},
    {54, "universal/send_puzzle_bubble.png"},
    {56, "dev_promote/devpromote_yes.png"},
    {57, "dev_promote/devpromote_no.png"},
    {58, "buttons/fbnolevels_invite_btn.png"},
    {59, "fbnametrigger/fb_name_yes.png"},
    {60, "fbnametrigger/fb_name_no.png"},
    {65, "buttons/button_classic_mode.png"},
    {66, "buttons/button_5_best.png"},
    {69, "buttons/favorite_on_level_complete_pressed.png"},
    {70, "buttons/random_level_open.png"},
    {73, "buttons/my_levels_icon_new.png"},
    {75, "favourites/add more slots button.png"},
    {76, "top5gifts/gift_screen_gift_button.png"},
    {77, "top5gifts/gift_screen_next_button.png"},
    {82, "buttons/new_tw.png"},
    {83, "buttons/new_ins.png"},
};

// For these kinds the file is the icon on the plate; the plate's own picture is the same for the
// whole list.
const std::vector<PictureKind> PLATE_KINDS = {
    {4, "buttons/leaderboards_button.png"},         {5, "buttons/replay_button.png"},
    {11, "buttons_sound/button_sounds_all_on.png"}, {12, "buttons_sound/button_sounds_all_off.png"},
    {13, "buttons_sound/button_music_on.png"},      {14, "buttons_sound/button_sfx_on.png"},
};

// The cache returns the same texture object for the same file, so comparing pointers is enough to
// tell which picture a sprite shows.
engine::Texture* textureOf(const std::string& file) {
    return engine::TextureCache::getInstance().addImage(file);
}

class LumButtonTest : public ToolkitTest {
protected:
    // The button is placed at (360, 640) with its centre there, which the touch points in the
    // bubble tests are measured from.
    LumButton* make(int tag, engine::Size size = {120, 80}) {
        LumButton* button = LumButton::createAndConfigure(tag, size);
        button->setPosition(360, 640);
        scene->addChild(button);
        return button;
    }

    // Measures the content sprite by its bounding box, which includes its scale, so a picture of
    // any pixel size passes once it is stretched to the button's size. Tests call it again after a
    // change of look, because a new picture must not change the size.
    static void expectFills(LumButton* button, engine::Size size, const std::string& what) {
        const engine::Rect box = button->getContentSprite()->getBoundingBox();
        EXPECT_NEAR(box.size.width, size.width, 0.01) << what;
        EXPECT_NEAR(box.size.height, size.height, 0.01) << what;
        EXPECT_EQ(button->getContentSprite()->getPosition(), Vec2(size.width / 2, size.height / 2))
            << what;
        EXPECT_EQ(button->getOpacity(), 0) << what << ": the body is invisible";
    }

    // The icon is a child of the content sprite, not of the button, and therefore takes on that
    // sprite's scale.
    static engine::Node* icon(LumButton* button) {
        return button->getContentSprite()->getChildByTag(LUM_INSIDE_ICON_TAG);
    }
};

} // namespace

TEST_F(LumButtonTest, EveryPictureKindShowsItsPictureStretchedOverTheButton) {
    for (const PictureKind& kind : PICTURE_KINDS) {
        const std::string what = std::to_string(kind.tag);
        LumButton* button = make(kind.tag);
        // Without this check a missing file would give null on both sides of the next comparison,
        // and the test would pass with no picture at all.
        ASSERT_NE(textureOf(kind.picture), nullptr) << kind.picture;
        EXPECT_EQ(button->getContentSprite()->getTexture(), textureOf(kind.picture)) << what;
        // Only the tag LUM_TAG_ARROW_NEXT is mirrored. Tags may share a picture, as 6 and 7 do,
        // and then the texture alone does not tell them apart.
        EXPECT_EQ(button->getContentSprite()->isFlippedX(), kind.tag == LUM_TAG_ARROW_NEXT) << what;
        EXPECT_EQ(button->getContentSprite()->getChildrenCount(), 0u) << what;
        expectFills(button, {120, 80}, what);
    }
}

TEST_F(LumButtonTest, PlateKindsCarryTheirIconInTheMiddleOfThePlate) {
    for (const PictureKind& kind : PLATE_KINDS) {
        const std::string what = std::to_string(kind.tag);
        LumButton* button = make(kind.tag, {100, 100});
        SPSprite* plate = button->getContentSprite();
        EXPECT_EQ(plate->getTexture(), textureOf("buttons/empty_button.png")) << what;
        auto* inside = dynamic_cast<engine::Sprite*>(icon(button));
        ASSERT_NE(inside, nullptr) << what;
        EXPECT_EQ(inside->getTexture(), textureOf(kind.picture)) << what;
        // The middle is taken in the plate's own unscaled units. Half of the button's size would
        // be wrong wherever the plate picture is not 100 by 100.
        EXPECT_EQ(inside->getPosition(),
                  Vec2(plate->getContentSize().width / 2, plate->getContentSize().height / 2))
            << what;
        EXPECT_FLOAT_EQ(inside->getScaleX(), 1) << what << ": the plate's scale when made";
        expectFills(button, {100, 100}, what);
    }
}

TEST_F(LumButtonTest, TextKindsShowTheirWordsInTheButtonFont) {
    for (int tag : {LUM_TAG_SKIP, LUM_TAG_COMPLETE}) {
        LumButton* button = make(tag, {200, 60});
        // The text is found under tag 1 in the content sprite.
        auto* label = dynamic_cast<engine::Label*>(button->getContentSprite()->getChildByTag(1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), tag == LUM_TAG_SKIP ? "SKIP" : "COMPLETE");
        EXPECT_EQ(label->getFontFile(), "fonts/Capsuula.ttf");
        EXPECT_FLOAT_EQ(label->getFontSize(), SpaceDirector::getInstance()->getScaledFontSize(30));
        // The middle of the 200 by 60 button.
        EXPECT_EQ(label->getPosition(), Vec2(100, 30));
        EXPECT_GT(label->getContentSize().width, 0) << "the glyphs were drawn";
        EXPECT_EQ(button->getContentSprite()->getTexture(), nullptr);
        // A sprite with no texture could still draw a filled rectangle, so its texture area has to
        // be empty. The size of the content is kept all the same, as the last check shows.
        EXPECT_EQ(button->getContentSprite()->getTextureRect().size, engine::Size::ZERO)
            << "no plain rectangle behind the text";
        expectFills(button, {200, 60}, "text");
    }
}

TEST_F(LumButtonTest, LogOutPutsTheIconLeftOfTheRightAlignedText) {
    LumButton* button = make(LUM_TAG_FB_LOGOUT, {200, 60});
    // The order matters to the casts below: the label is added first, the logo second.
    const auto& parts = button->getContentSprite()->getChildren();
    ASSERT_EQ(parts.size(), 2u);
    auto* label = dynamic_cast<engine::Label*>(parts[0]);
    auto* logo = dynamic_cast<engine::Sprite*>(parts[1]);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(label->getString(), "LOG OUT");
    // Anchored at the middle of its right edge and placed at x = 200, the label ends at the
    // button's edge and grows to the left.
    EXPECT_EQ(label->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(label->getPosition(), Vec2(200, 30));
    EXPECT_EQ(logo->getTexture(), textureOf("universal/fb_icon_white.png"));
    EXPECT_NEAR(logo->getBoundingBox().size.width, 200 * 0.15f, 0.01);
    // The gap is a tenth of the label's width. With a label 100 wide, the logo would end at 200 -
    // 110 = 90 and the text begin at 100.
    EXPECT_NEAR(logo->getBoundingBox().getMaxX(), 200 - label->getContentSize().width * 1.1f, 0.01);
    EXPECT_LT(logo->getBoundingBox().getMaxX(), label->getBoundingBox().getMinX());
}

TEST_F(LumButtonTest, AnUnlistedTagHasNoLookButKeepsItsSize) {
    LumButton* button = make(3);
    EXPECT_EQ(button->getContentSprite()->getTexture(), nullptr);
    EXPECT_EQ(button->getContentSprite()->getChildrenCount(), 0u);
    expectFills(button, {120, 80}, "unlisted");

    // createWith() only stores the tag; the look comes with configure(), which
    // createAndConfigure() has already called for the other buttons.
    LumButton* bare = LumButton::createWith(LUM_TAG_PAUSE);
    EXPECT_EQ(bare->getTag(), LUM_TAG_PAUSE);
    EXPECT_EQ(bare->getContentSprite()->getTexture(), nullptr) << "no look before configure";
}

TEST_F(LumButtonTest, ConfiguringAgainAfterATagChangeKeepsTheSize) {
    LumButton* button = make(LUM_TAG_LIKE);
    // Setting the tag does not change the look by itself. configure() reads the current tag and
    // swaps the picture while the size stays.
    button->setTag(LUM_TAG_LIKE_PRESSED);
    button->configure();
    EXPECT_EQ(button->getContentSprite()->getTexture(),
              textureOf("buttons/like_on_level_complete_presed.png"));
    expectFills(button, {120, 80}, "reconfigured");
}

TEST_F(LumButtonTest, TheSoundButtonCyclesFourStatesAndKeepsItsSize) {
    // The sound settings live in a shared object, so both are switched on first to match the tag
    // the button starts with.
    SoundDirector& sound = *SoundDirector::getInstance();
    sound.setBacgroundMusicOn(1);
    sound.setSoundEffectsOn(1);
    LumButton* button = make(LUM_TAG_SOUND_ALL_ON, {90, 90});
    // Lets the icon finish growing before its scale and place are recorded, since a value taken in
    // mid-animation would not hold for the comparisons in the loop.
    button->turnOnInsideAnimationAfter(0, 255, false);
    driver.advance(0.5f);
    engine::Node* inside = icon(button);
    const float iconScale = inside->getScaleX();
    const Vec2 iconPlace = inside->getPosition();

    struct State {
        int tag;
        int music, effects;
        const char* icon;
    };
    // The order of the presses, starting from all on: effects only, music only, all off, and back
    // to all on. The button's tag holds the state, and each press writes both settings.
    const State cycle[] = {
        {LUM_TAG_SOUND_EFFECTS_ONLY, 0, 1, "buttons_sound/button_sfx_on.png"},
        {LUM_TAG_SOUND_MUSIC_ONLY, 1, 0, "buttons_sound/button_music_on.png"},
        {LUM_TAG_SOUND_ALL_OFF, 0, 0, "buttons_sound/button_sounds_all_off.png"},
        {LUM_TAG_SOUND_ALL_ON, 1, 1, "buttons_sound/button_sounds_all_on.png"},
    };
    for (const State& state : cycle) {
        button->soundButtonTogglle();
        EXPECT_EQ(button->getTag(), state.tag);
        EXPECT_EQ(sound.musicIsEnabled(), state.music) << state.tag;
        EXPECT_EQ(sound.soundEffectsAreEnabled(), state.effects) << state.tag;
        // The same node stays and only its texture is exchanged, so a scale or position it has
        // reached is not lost on a press.
        EXPECT_EQ(icon(button), inside) << "the icon is kept";
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(inside)->getTexture(), textureOf(state.icon));
        EXPECT_FLOAT_EQ(inside->getScaleX(), iconScale);
        EXPECT_EQ(inside->getPosition(), iconPlace);
        EXPECT_EQ(button->getContentSprite()->getChildrenCount(), 1u);
        expectFills(button, {90, 90}, std::to_string(state.tag));
    }

    LumButton* other = make(LUM_TAG_PAUSE);
    // A button whose tag is not one of the four states is turned into the all-on state.
    other->soundButtonTogglle();
    EXPECT_EQ(other->getTag(), LUM_TAG_SOUND_ALL_ON);
    EXPECT_EQ(sound.musicIsEnabled(), 1) << "other kinds leave the settings alone";
}

TEST_F(LumButtonTest, TheInsideIconGrowsInAfterItsDelayAndShrinksAway) {
    LumButton* button = make(LUM_TAG_REPLAY, {72, 72});
    SPSprite* plate = button->getContentSprite();
    engine::Node* inside = icon(button);

    // The arguments are the delay in seconds, the opacity to reach and whether the icon shrinks.
    // The icon is hidden at once, before the delay has passed, so it does not flash at full size.
    button->turnOnInsideAnimationAfter(0.2f, 255, false);
    EXPECT_EQ(inside->getOpacity(), 0);
    EXPECT_FLOAT_EQ(inside->getScaleX(), 0);
    driver.advance(0.15f);
    EXPECT_EQ(inside->getOpacity(), 0) << "still waiting";
    driver.advance(0.4f);
    EXPECT_EQ(inside->getOpacity(), 255);
    // The plate scales its icon: on the screen the icon keeps its share of the plate.
    const float shown = inside->getBoundingBox().size.width * plate->getScaleX();
    // The plate's scale cancels out, so this holds when the icon's own scale is back at 1. For
    // example, an icon 60 wide on a plate 120 wide, shown at 72, has a plate scale of 0.6 and
    // appears 36 wide: 36 / 72 equals 60 / 120.
    EXPECT_NEAR(shown / 72, inside->getContentSize().width / plate->getContentSize().width, 1e-3f);

    button->turnOnInsideAnimationAfter(0.1f, 0, true);
    driver.advance(0.5f);
    EXPECT_EQ(inside->getOpacity(), 0);
    EXPECT_FLOAT_EQ(inside->getScaleX(), 0);

    // Opened and closed again at once: the later call wins.
    button->turnOnInsideAnimationAfter(0.4f, 255, false);
    // The opening has the longer delay, so if it were still pending it would run last and leave
    // the icon visible. Ending at 0 shows that the second call cancelled it.
    button->turnOnInsideAnimationAfter(0.06f, 0, true);
    driver.advance(1.0f);
    EXPECT_EQ(inside->getOpacity(), 0);
    EXPECT_FLOAT_EQ(inside->getScaleX(), 0);

    // A button without an inside icon has nothing to animate, so the call must start no action.
    LumButton* plain = make(LUM_TAG_PAUSE);
    plain->turnOnInsideAnimationAfter(0, 255, false);
    EXPECT_EQ(plain->getContentSprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(LumButtonTest, TheSendPuzzleBubbleWidensTheHitAreaWhileShown) {
    LumButton* invite = make(LUM_TAG_INVITE_PLAY, {100, 100});
    int completed = 0;
    EXPECT_FALSE(invite->inviteButtonContainsBubble());
    // This point is 130 above the centre. The plain button reaches only 50 up, so it misses until
    // the touch area grows.
    const Vec2 onBubble(360, 640 + 130);
    EXPECT_FALSE(invite->isTouchingButton(onBubble));

    // The wider touch area applies at once, before the bubble has finished growing.
    invite->setSendThisToFriendBubble(true, 0.2f, [&] { ++completed; });
    EXPECT_TRUE(invite->inviteButtonContainsBubble());
    engine::Node* bubble = invite->getContentSprite()->getChildByTag(54);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    // The anchor at the bottom middle makes the bubble grow upward from its lower edge.
    EXPECT_EQ(bubble->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(invite->getTouchAreaScaleX(), 2);
    EXPECT_FLOAT_EQ(invite->getTouchAreaScaleY(), 3);
    // The factors 2 and 3 widen the half-size of 50 to 100 across and 150 up. So 130 up and 99 to
    // the side are inside, while 151 up is outside.
    EXPECT_TRUE(invite->isTouchingButton(onBubble));
    EXPECT_TRUE(invite->isTouchingButton({360 - 99, 640}));
    EXPECT_FALSE(invite->isTouchingButton({360, 640 + 151}));
    // Growth takes 0.2 + 0.5 = 0.7 seconds, so the completion is still due at 0.6 and done at 0.8.
    driver.advance(0.6f);
    EXPECT_EQ(completed, 0) << "the growth lasts the delay plus 0.5 s";
    driver.advance(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 1);

    int clicks = 0;
    invite->setTouchDownCallback([&](engine::Ref*) { ++clicks; });
    driver.tap(onBubble);
    EXPECT_EQ(clicks, 1) << "a press on the bubble presses the button";

    // Hiding takes effect within the call: the touch area shrinks back, so the empty space above
    // no longer presses the button.
    invite->setSendThisToFriendBubble(false, 0, [&] { ++completed; });
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FLOAT_EQ(invite->getTouchAreaScaleY(), 1);
    EXPECT_TRUE(invite->inviteButtonContainsBubble()) << "hidden, but still there";
    driver.advance(1.0f);
    EXPECT_EQ(completed, 1) << "hiding calls no completion";

    LumButton* share = make(LUM_TAG_SHARE);
    // On a kind that is not an invite button the call does nothing at all, and its completion is
    // not called either. Callers must not wait for it there.
    share->setSendThisToFriendBubble(true, 0, [&] { ++completed; });
    driver.advance(1.0f);
    EXPECT_EQ(share->getContentSprite()->getChildByTag(54), nullptr) << "invite buttons only";
    EXPECT_EQ(completed, 1);
}

TEST_F(LumButtonTest, TheSlotsFullBubbleShowsHidesAndIgnoresCallsWhileMoving) {
    LumButton* slots = make(LUM_TAG_MORE_SLOTS, {100, 100});
    std::vector<std::string> done;
    EXPECT_FALSE(slots->containsFullSlotsBubble());

    // The bubble counts as present from the moment of the call, and the touch area widens with it.
    slots->setSlotsFullBubble(true, 0, [&] { done.push_back("shown"); });
    EXPECT_TRUE(slots->containsFullSlotsBubble());
    EXPECT_FLOAT_EQ(slots->getTouchAreaScaleX(), 2);
    // While the bubble is still growing, a second call is dropped together with its completion. It
    // is not queued, so a caller who wants to hide the bubble must ask again later.
    slots->setSlotsFullBubble(false, 0, [&] { done.push_back("ignored"); });
    driver.advance(0.6f);
    EXPECT_EQ(done, std::vector<std::string>{"shown"});

    slots->setSlotsFullBubble(false, 0, [&] { done.push_back("hidden"); });
    // Unlike the invite bubble, this one counts as contained only while visible, and hiding it
    // does call the completion. Both the flag and the touch area have returned to normal once the
    // fade has ended.
    EXPECT_TRUE(slots->containsFullSlotsBubble()) << "visible while it fades";
    driver.advance(0.4f);
    EXPECT_FALSE(slots->containsFullSlotsBubble());
    EXPECT_FLOAT_EQ(slots->getTouchAreaScaleX(), 1);
    EXPECT_FLOAT_EQ(slots->getTouchAreaScaleY(), 1);
    EXPECT_EQ(done, (std::vector<std::string>{"shown", "hidden"}));

    // A null completion is allowed. The earlier fade left the bubble transparent, so showing it
    // again has to restore its opacity as well as its visibility.
    slots->setSlotsFullBubble(true, 0, nullptr);
    driver.advance(0.6f);
    engine::Node* bubble = slots->getContentSprite()->getChildByTag(LUM_TAG_SLOTS_FULL_BUBBLE);
    EXPECT_EQ(bubble->getOpacity(), 255) << "shown again after a fade-out";
    EXPECT_TRUE(slots->containsFullSlotsBubble());
}
