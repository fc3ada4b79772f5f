/*
 * Turns a button's tag into its look and adds the animated extras. configure() sizes the
 * transparent button node, puts the content sprite back to scale 1, lets buildLook() choose a
 * picture, a plate with an icon or a text, and has fillSize() stretch the result over the button.
 * The inside icon and the bubbles are children of the content sprite, found again by tag, so they
 * follow its scale and are reused once made. A new tag changes the look only when configure() runs
 * again, which is how the sound button moves through its states.
 */
#include "Shell/LumButton.h"

#include "Core/GameConstants.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"

#include <map>

namespace {

constexpr int BUTTON_LABEL_TAG = 1;
constexpr int BUBBLE_ACTION_TAG = 1;
constexpr int INSIDE_ANIMATION_TAG = 1;
constexpr float BUTTON_FONT_SIZE = 30;
const char* const BUTTON_FONT = lumora::DISPLAY_FONT;
const char* const PLATE_PICTURE = "buttons/empty_button.png";
const char* const SEND_PUZZLE_BUBBLE_PICTURE = "universal/send_puzzle_bubble.png";
const char* const SLOTS_FULL_BUBBLE_PICTURE = "universal/slots_full_bubble.png";

// Built on the first call and shared by all buttons. Both arrows use one picture, which
// buildLook() mirrors for the next arrow.
const std::map<int, std::string>& pictures() {
    static const std::map<int, std::string> table = {
        {LUM_TAG_PAUSE, "buttons/pause_button.png"},
        {LUM_TAG_ARROW_PREVIOUS, "buttons/arrow_button_long.png"},
        {LUM_TAG_ARROW_NEXT, "buttons/arrow_button_long.png"},
        {LUM_TAG_SHARE, "buttons/photo button.png"},
        {LUM_TAG_RATE, "buttons/rate_button.png"},
        {LUM_TAG_BACK_SMALL, "buttons/button_back.png"},
        {LUM_TAG_YES, "buttons/YES_button.png"},
        {LUM_TAG_NO, "buttons/NO_button.png"},
        {LUM_TAG_CREATOR_SMALL, "buttons/creator_button_small.png"},
        {LUM_TAG_BACK, "buttons/new_back_button.png"},
        {LUM_TAG_CREATIVE_LOUNGE, "buttons/creator_button_big.png"},
        {LUM_TAG_FAVOURITES, "buttons/favorites.png"},
        {LUM_TAG_FRIEND_LEVELS, "buttons/friend_levels.png"},
        {LUM_TAG_BOARD_ARROW, "buttons/arrow_back_button.png"},
        {LUM_TAG_NEXT, "buttons/next_button.png"},
        {LUM_TAG_CLEAR_BOARD, "buttons/clear_creators_board.png"},
        {LUM_TAG_INVITE_FRIEND, "buttons/invite_fb_friend.png"},
        {LUM_TAG_PUBLISH, "buttons/publish_on_level_saved.png"},
        {LUM_TAG_EXIT_LEVEL, "buttons/exit_level_button.png"},
        {LUM_TAG_FAVOURITE, "buttons/favorite_on_level_complete.png"},
        {LUM_TAG_LIKE, "buttons/like_on_level_complete.png"},
        {LUM_TAG_SHARE_SECOND, "buttons/photo button.png"},
        {LUM_TAG_ERASER, "buttons/creator_eraser_button.png"},
        {LUM_TAG_CHANGE_COLOR, "buttons/creator_change_color.png"},
        {LUM_TAG_LIKE_PRESSED, "buttons/like_on_level_complete_presed.png"},
        {LUM_TAG_FB_LOGIN, "buttons/fb_login_button.png"},
        {LUM_TAG_INVITE_PLAY, "buttons/invite_fb_friend.png"},
        {LUM_TAG_SEND_PUZZLE_BUBBLE, SEND_PUZZLE_BUBBLE_PICTURE},
        {LUM_TAG_PROMOTE_YES, "dev_promote/devpromote_yes.png"},
        {LUM_TAG_PROMOTE_NO, "dev_promote/devpromote_no.png"},
        {LUM_TAG_FB_INVITE_NO_LEVELS, "buttons/fbnolevels_invite_btn.png"},
        {LUM_TAG_NAME_YES, "fbnametrigger/fb_name_yes.png"},
        {LUM_TAG_NAME_NO, "fbnametrigger/fb_name_no.png"},
        {LUM_TAG_CLASSIC, "buttons/button_classic_mode.png"},
        {LUM_TAG_TOP_FIVE, "buttons/button_5_best.png"},
        {LUM_TAG_FAVOURITE_PRESSED, "buttons/favorite_on_level_complete_pressed.png"},
        {LUM_TAG_GLOBAL_PUZZLES, "buttons/random_level_open.png"},
        {LUM_TAG_MY_LEVELS, "buttons/my_levels_icon_new.png"},
        {LUM_TAG_MORE_SLOTS, "favourites/add more slots button.png"},
        {LUM_TAG_GIFT, "top5gifts/gift_screen_gift_button.png"},
        {LUM_TAG_GIFT_NEXT, "top5gifts/gift_screen_next_button.png"},
        {LUM_TAG_TWITTER, "buttons/new_tw.png"},
        {LUM_TAG_INSTAGRAM, "buttons/new_ins.png"},
    };
    return table;
}

// Being a key here is what makes a tag a plate kind: pictureFor() checks this table first and
// returns the plate for its tags, so such a tag needs no entry in pictures().
const std::map<int, std::string>& insideIcons() {
    static const std::map<int, std::string> table = {
        {LUM_TAG_LEADERBOARDS, "buttons/leaderboards_button.png"},
        {LUM_TAG_REPLAY, "buttons/replay_button.png"},
        {LUM_TAG_SOUND_ALL_ON, "buttons_sound/button_sounds_all_on.png"},
        {LUM_TAG_SOUND_ALL_OFF, "buttons_sound/button_sounds_all_off.png"},
        {LUM_TAG_SOUND_MUSIC_ONLY, "buttons_sound/button_music_on.png"},
        {LUM_TAG_SOUND_EFFECTS_ONLY, "buttons_sound/button_sfx_on.png"},
    };
    return table;
}

// An unknown tag gives an empty string, which the callers take to mean that there is nothing to
// show.
std::string lookUp(const std::map<int, std::string>& table, int tag) {
    const auto found = table.find(tag);
    return found != table.end() ? found->second : std::string();
}

float scaledFontSize() {
    return SpaceDirector::getInstance()->getScaledFontSize(BUTTON_FONT_SIZE);
}

} // namespace

LumButton* LumButton::createWith(int tag) {
    auto* button = new LumButton();
    button->getContentSprite();
    button->setTag(tag);
    return engine::autoreleasedOrNull(button, button->init());
}

LumButton* LumButton::createAndConfigure(int tag, const engine::Size& size) {
    LumButton* button = createWith(tag);
    if (button != nullptr) {
        // The size must come first, because configure() reads it for the button's rectangle and
        // for the stretching.
        button->setSize(size);
        button->configure();
    }
    return button;
}

std::string LumButton::pictureFor(int tag) {
    return insideIcons().count(tag) != 0 ? PLATE_PICTURE : lookUp(pictures(), tag);
}

std::string LumButton::insideIconFor(int tag) {
    return lookUp(insideIcons(), tag);
}

void LumButton::configure() {
    const engine::Size size = getSize();
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    // The button node itself stays invisible and only provides the area; what the player sees is
    // the content sprite.
    setOpacity(0);
    SPSprite* content = getContentSprite();
    content->setPosition(bodyCentre());
    // Measured unscaled, so that configuring again gives the same size.
    content->setScale(1);
    // The look comes before the stretching, since fillSize() measures the picture that buildLook()
    // has just set.
    buildLook();
    fillSize();
}

void LumButton::buildLook() {
    SPSprite* content = getContentSprite();
    const int tag = getTag();
    // Set for every tag, not just the next arrow, so that a button whose tag changes away from it
    // loses the mirroring.
    content->setFlippedX(tag == LUM_TAG_ARROW_NEXT);
    if (tag == LUM_TAG_SKIP || tag == LUM_TAG_COMPLETE || tag == LUM_TAG_FB_LOGOUT) {
        // Text kinds carry no picture. The content takes the button's own size instead, so
        // fillSize() finds a box that already fits and the text is not distorted.
        content->setTexture(static_cast<engine::Texture*>(nullptr));
        content->setTextureRect(engine::Rect::ZERO);
        content->setContentSize(getContentSize());
        if (tag == LUM_TAG_FB_LOGOUT) {
            addLogOutLabel();
        } else {
            addCentredLabel(tag == LUM_TAG_SKIP ? "SKIP" : "COMPLETE");
        }
        return;
    }
    const std::string picture = pictureFor(tag);
    // A tag without a picture leaves the content's texture as it was.
    if (picture.empty()) {
        return;
    }
    content->setTexture(picture);
    const std::string icon = insideIconFor(tag);
    if (!icon.empty()) {
        addInsideIcon(icon);
    }
}

// An icon that exists already only changes its picture, keeping its place and scale.
void LumButton::addInsideIcon(const std::string& icon) {
    SPSprite* content = getContentSprite();
    if (auto* existing =
            dynamic_cast<engine::Sprite*>(content->getChildByTag(LUM_INSIDE_ICON_TAG))) {
        existing->setTexture(icon);
        return;
    }
    SPSprite* sprite = SPSprite::create(icon);
    if (sprite == nullptr) {
        return;
    }
    const engine::Rect box = content->getBoundingBox();
    sprite->setPosition(box.size.width / 2, box.size.height / 2);
    // configure() has set the content to scale 1 by now, so the icon keeps 1 as well and gets its
    // final size from the stretching of the plate around it.
    iconScaleX_ = content->getScaleX();
    iconScaleY_ = content->getScaleY();
    sprite->setScaleX(iconScaleX_);
    sprite->setScaleY(iconScaleY_);
    content->addChild(sprite, 0, LUM_INSIDE_ICON_TAG);
}

void LumButton::addCentredLabel(const std::string& text) {
    auto* label = engine::Label::create(text, BUTTON_FONT, scaledFontSize());
    if (label == nullptr) {
        return;
    }
    label->setAnchorPoint({0.5f, 0.5f});
    // The content has the button's size for the text kinds, so the button's centre is also the
    // right place inside the content.
    label->setPosition(bodyCentre());
    getContentSprite()->addChild(label, 0, BUTTON_LABEL_TAG);
}

void LumButton::addLogOutLabel() {
    SPSprite* content = getContentSprite();
    const engine::Size area = content->getContentSize();
    auto* label = engine::Label::create("LOG OUT", BUTTON_FONT, scaledFontSize());
    if (label == nullptr) {
        return;
    }
    // The scaled font runs past the button on some screens (narrow ones, very tall ones).
    label->shrinkToWidth(area.width);
    // The text is anchored at its right end and the icon is placed from there leftwards. With an
    // area 300 wide and a label 100 wide, the label ends at 300 and the icon's right edge is at
    // 300 - 110 = 190, a gap of a tenth of the label.
    label->setAnchorPoint({1.0f, 0.5f});
    label->setPosition(area.width, area.height * 0.5f);
    content->addChild(label);
    SPSprite* icon = SPSprite::create("universal/fb_icon_white.png");
    // Without a usable icon the label stands alone; the width check also protects the division
    // below.
    if (icon == nullptr || icon->getContentSize().width <= 0) {
        return;
    }
    // Makes the icon 15% of the button's width, whatever the size of its picture.
    icon->setScale(getSize().width * 0.15f / icon->getContentSize().width);
    icon->setAnchorPoint({1.0f, 0.5f});
    icon->setPosition(label->getPositionX() - label->getContentSize().width * 1.1f,
                      area.height * 0.5f);
    content->addChild(icon);
}

// Stretches each axis on its own, so proportions are not kept: a 200 × 100 picture on a 300 × 120
// button gets the scales 1.5 and 1.2. This relies on the content being at scale 1 when measured.
// An axis that measures zero keeps its scale, which avoids a division by zero.
void LumButton::fillSize() {
    const engine::Rect box = getContentSprite()->getBoundingBox();
    const engine::Size size = getSize();
    if (box.size.width > 0) {
        setContentScaleX(size.width / box.size.width);
    }
    if (box.size.height > 0) {
        setContentScaleY(size.height / box.size.height);
    }
}

// Does nothing for a button without an inside icon. `opacity` runs from 0 to 255 and is the fade's
// target when hiding too, so it is the scale going to 0 that makes the icon disappear.
void LumButton::turnOnInsideAnimationAfter(float delay, float opacity, bool hide) {
    SPSprite* content = getContentSprite();
    engine::Node* icon = content->getChildByTag(LUM_INSIDE_ICON_TAG);
    if (icon == nullptr) {
        return;
    }
    const float scaleX = hide ? 0.0f : iconScaleX_;
    const float scaleY = hide ? 0.0f : iconScaleY_;
    // A newer call wins over one still waiting (a menu closed right after opening).
    icon->stopActionByTag(INSIDE_ANIMATION_TAG);
    // Showing starts from nothing, so the icon stays unseen during the delay. Hiding starts from
    // whatever state the icon is in.
    if (!hide) {
        icon->setOpacity(0);
        icon->setScale(0);
    }
    // Both run together: the fade is over after 0.1 seconds, while the elastic scaling takes 0.3.
    auto* grow = engine::Spawn::create(
        {engine::FadeTo::create(0.1f, static_cast<uint8_t>(opacity)),
         engine::EaseElasticOut::create(engine::ScaleTo::create(0.3f, scaleX, scaleY), 0.6f)});
    auto* animation = engine::Sequence::create({engine::Delay::create(delay), grow});
    // The tag lets the next call find and stop this animation.
    animation->setTag(INSIDE_ANIMATION_TAG);
    icon->runAction(animation);
}

// Each press sets the switches and moves the tag one state on: all on, effects only, music only,
// all off, and round again. The first switch is the music and the second the effects, as the pair
// (0, 1) leading to effects only shows. configure() then swaps the picture of the existing icon.
void LumButton::soundButtonTogglle() {
    SPSprite* content = getContentSprite();
    // configure() refits the content to the button, so the scale it had before is kept here and
    // put back at the end.
    const float scaleX = content->getScaleX();
    const float scaleY = content->getScaleY();
    auto sound = SoundDirector::getInstance();
    // Also the result for a tag outside the four states: such a button becomes the all-on button
    // while the switches stay untouched.
    int next = LUM_TAG_SOUND_ALL_ON;
    switch (getTag()) {
    case LUM_TAG_SOUND_ALL_ON:
        sound->setSwitches(0, 1);
        next = LUM_TAG_SOUND_EFFECTS_ONLY;
        break;
    case LUM_TAG_SOUND_EFFECTS_ONLY:
        sound->setSwitches(1, 0);
        next = LUM_TAG_SOUND_MUSIC_ONLY;
        break;
    case LUM_TAG_SOUND_MUSIC_ONLY:
        sound->setSwitches(0, 0);
        next = LUM_TAG_SOUND_ALL_OFF;
        break;
    case LUM_TAG_SOUND_ALL_OFF:
        sound->setSwitches(1, 1);
        next = LUM_TAG_SOUND_ALL_ON;
        break;
    default:
        break;
    }
    setTag(next);
    configure();
    setContentScaleX(scaleX);
    setContentScaleY(scaleY);
}

// The bubble child of the content sprite, made hidden on first use: as wide as two
// content widths and standing on top of the button.
engine::Sprite* LumButton::bubble(int tag, const std::string& picture) {
    SPSprite* content = getContentSprite();
    if (auto* existing = dynamic_cast<engine::Sprite*>(content->getChildByTag(tag))) {
        return existing;
    }
    SPSprite* sprite = SPSprite::create(picture);
    // Callers must expect null: a picture that is missing or has no width gives no bubble, and the
    // width is a divisor below.
    if (sprite == nullptr || sprite->getContentSize().width <= 0) {
        return nullptr;
    }
    const engine::Size area = content->getContentSize();
    sprite->setScale(2 * area.width / sprite->getContentSize().width);
    // Anchored at its bottom centre, so it grows upwards from a point 7.5% of the content's height
    // above the top edge.
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition(area.width * 0.5f, area.height * 1.075f);
    // Stays hidden until growBubble() shows it, so a call that only hides can make the bubble
    // without it appearing.
    sprite->setVisible(false);
    content->addChild(sprite, 0, tag);
    return sprite;
}

// Restarts the bubble's entrance from scale 0 after `delay` seconds and calls `completion`, if
// there is one, when the growth ends.
void LumButton::growBubble(engine::Sprite* sprite, float delay, Completion completion) {
    // The touch area grows to three times the height and twice the width so that it reaches over
    // the bubble; the hiding code sets it back to 1.
    setTouchAreaScaleY(3);
    setTouchAreaScaleX(2);
    sprite->setVisible(true);
    // An entrance still running is cut off here, and its completion is then not called.
    sprite->stopAllActions();
    // The sprite is already marked visible, so the zero scale is what keeps it unseen during the
    // delay.
    sprite->setScale(0);
    auto* animation = engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f), 1.1f),
         engine::CallFunction::create([completion] {
             if (completion) {
                 completion();
             }
         })});
    animation->setTag(BUBBLE_ACTION_TAG);
    sprite->runAction(animation);
}

void LumButton::setSendThisToFriendBubble(bool show, float delay, Completion completion) {
    if (getTag() != LUM_TAG_INVITE_PLAY) {
        return;
    }
    engine::Sprite* sprite = bubble(LUM_TAG_SEND_PUZZLE_BUBBLE, SEND_PUZZLE_BUBBLE_PICTURE);
    if (sprite == nullptr) {
        return;
    }
    if (show) {
        growBubble(sprite, delay, std::move(completion));
        return;
    }
    // Hiding is immediate: `delay` is ignored and `completion` is not called, as is also the case
    // for another tag or a missing picture.
    sprite->setVisible(false);
    setTouchAreaScale(1);
}

bool LumButton::inviteButtonContainsBubble() {
    // Tests whether the bubble has been made, not whether it is showing: one that was hidden again
    // still counts.
    return getTag() == LUM_TAG_INVITE_PLAY &&
           getContentSprite()->getChildByTag(LUM_TAG_SEND_PUZZLE_BUBBLE) != nullptr;
}

void LumButton::setSlotsFullBubble(bool show, float delay, Completion completion) {
    engine::Sprite* sprite = bubble(LUM_TAG_SLOTS_FULL_BUBBLE, SLOTS_FULL_BUBBLE_PICTURE);
    // While the bubble is still growing or fading, a new request is dropped and its completion is
    // not called. This differs from the bubble on the invite button, where a new show restarts the
    // growth.
    if (sprite == nullptr || sprite->getActionByTag(BUBBLE_ACTION_TAG) != nullptr) {
        return;
    }
    if (show) {
        // An earlier hide leaves the opacity at 0, so without this the bubble would grow unseen.
        sprite->setOpacity(255);
        growBubble(sprite, delay, std::move(completion));
        return;
    }
    // Hiding ignores `delay`. The touch area shrinks and `completion` runs only after the 0.35
    // second fade, and the hide step is what makes containsFullSlotsBubble() turn false.
    auto* animation =
        engine::Sequence::create({engine::FadeTo::create(0.35f, 0), engine::Hide::create(),
                                  engine::CallFunction::create([this, completion] {
                                      setTouchAreaScale(1);
                                      if (completion) {
                                          completion();
                                      }
                                  })});
    // Marks the fade as a bubble action, so the check at the top also holds off requests that
    // arrive during it.
    animation->setTag(BUBBLE_ACTION_TAG);
    sprite->runAction(animation);
}

bool LumButton::containsFullSlotsBubble() {
    engine::Node* sprite = getContentSprite()->getChildByTag(LUM_TAG_SLOTS_FULL_BUBBLE);
    // True from the moment a show is accepted, even during its delay, until the fade-out has
    // ended.
    return sprite != nullptr && sprite->isVisible();
}
