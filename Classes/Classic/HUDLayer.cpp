/*
 * Builds the in-game controls and moves the menu between two states: open, and folded onto the
 * pause button. Open places are worked out on demand from the pause button's corner, so building,
 * flights and the free board band agree on them. A change of state goes through setMenuOn, which
 * stops running actions, then either sets the end values at once or starts staggered flights. The
 * flights share a tag, by which isMenuAnimating sees them and presses are refused. Since init
 * leaves the buttons unfolded, the owner has to call setMenuOn once to fix the starting state.
 */
#include "Classic/HUDLayer.h"

#include "Classic/LevelSwitcher.h"
#include "Core/GameConstants.h"
#include "Shell/LumButton.h"
#include "Shell/PlayGamesService.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* NUMBER_FONT = lumora::DISPLAY_FONT;
constexpr const char* HUD_LEADERBOARD = "main";
// Opacity, out of 255, that the pause picture keeps while the menu is open; closing brings it back
// to 255.
constexpr uint8_t PAUSE_DIMMED = 100;
constexpr float ICON_FADE = 0.2f;
constexpr float FLIGHT = 0.5f;
constexpr float FLIGHT_PERIOD = 1.0f;
constexpr float GROW = 0.08f;
constexpr float RETURN = 0.18f;
constexpr float SHRINK = 0.3f;
// Seconds the switcher stays visible after an animated close begins, so that its slide can be seen
// before it is hidden.
constexpr float SLIDE_OUT = 0.3f;

engine::FiniteTimeAction* elasticMove(float duration, engine::Vec2 to, float period) {
    return engine::EaseElasticOut::create(engine::MoveTo::create(duration, to), period);
}

// The icon hangs under the button's picture, not under the button itself. The result is null when
// the picture has no child with that tag.
engine::Node* insideIcon(LumButton* button) {
    return button->getContentSprite()->getChildByTag(LUM_INSIDE_ICON_TAG);
}

} // namespace

HUDLayer* HUDLayer::create() {
    auto* hud = new HUDLayer();
    return engine::autoreleasedOrNull(hud, hud->init());
}

bool HUDLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    buildMenuButtons();
    buildHiddenButtons();
    buildLevelSwitcher();
    return true;
}

// Both switches count as on for any value but 0: music 1 with effects 0 gives the music-only tag,
// 0 with 1 the effects-only one.
int HUDLayer::soundButtonTag(int musicOn, int effectsOn) {
    if (musicOn != 0) {
        return effectsOn != 0 ? LUM_TAG_SOUND_ALL_ON : LUM_TAG_SOUND_MUSIC_ONLY;
    }
    return effectsOn != 0 ? LUM_TAG_SOUND_EFFECTS_ONLY : LUM_TAG_SOUND_ALL_OFF;
}

LumButton* HUDLayer::makeButton(int tag, float side, float touchAreaScale) {
    LumButton* button = LumButton::createAndConfigure(tag, engine::Size(side, side));
    button->setTouchAreaScale(touchAreaScale);
    addChild(button);
    return button;
}

void HUDLayer::buildMenuButtons() {
    float width = getBoundingBox().size.width;
    pauseButton_ = makeButton(LUM_TAG_PAUSE, 0.15f * width, 2);
    auto sound = SoundDirector::getInstance();
    soundButton_ =
        makeButton(soundButtonTag(sound->musicIsEnabled(), sound->soundEffectsAreEnabled()),
                   0.1f * width, 1.5f);
    leaderboardsButton_ = makeButton(LUM_TAG_LEADERBOARDS, 0.1f * width, 1.5f);
    replayButton_ = makeButton(LUM_TAG_REPLAY, 0.1f * width, 1.5f);
    // Placing waits until all four exist, because getPositionForButton recognises a button by
    // comparing it with the fields and derives one place from another.
    for (LumButton* button : {pauseButton_, soundButton_, leaderboardsButton_, replayButton_}) {
        button->setPosition(getPositionForButton(button));
    }
    // Only sound and leaderboards are connected here; a press on pause or replay does nothing
    // until the owner sets a callback.
    auto handle = [this](engine::Ref* sender) { didSelectButton(sender); };
    soundButton_->setTouchDownCallback(handle);
    leaderboardsButton_->setTouchDownCallback(handle);
}

void HUDLayer::buildHiddenButtons() {
    engine::Size size = getBoundingBox().size;
    // Beyond the left edge: on a screen 1000 wide, a button 100 wide centred at -120 ends at -70.
    // Nothing in this class brings these two in; the owner does.
    engine::Vec2 offScreen(-0.12f * size.width, size.height - 0.08f * size.width);
    creatorButton_ = makeButton(LUM_TAG_CREATOR_SMALL, 0.1f * size.width, 2);
    creatorButton_->getContentSprite()->setOpacity(0);
    creatorButton_->setOpacity(0);
    creatorButton_->setPosition(offScreen);
    backButton_ = makeButton(LUM_TAG_BACK, 0.1f * size.width, 2);
    backButton_->getContentSprite()->setOpacity(0);
    backButton_->setPosition(offScreen);
}

void HUDLayer::buildLevelSwitcher() {
    engine::Size screen = getBoundingBox().size;
    engine::Size size(screen.width, 0.2f * screen.height);
    auto metrics = SpaceDirector::getInstance();
    if (metrics->isAspectRatio4to3()) {
        // Scales width and height alike, so on 4:3 screens the bar may be wider than the screen;
        // it stays centred, and its lower edge stays on the bottom.
        size = size * metrics->getAspectRatio();
    }
    levelSwitcher_ = LevelSwitcher::create();
    levelSwitcher_->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    levelSwitcher_->setPosition(0.5f * screen.width, size.height / 2);
    addChild(levelSwitcher_);
    levelSwitcher_->configure();
}

// Uses the buttons' open places, not their current ones, so the upper limit is the same while they
// are folded or in flight. The lower limit is the switcher's box as it stands now.
engine::Rect HUDLayer::getMenuBoardArea() const {
    const engine::Size size = getBoundingBox().size;
    float top = size.height;
    for (LumButton* button : {pauseButton_, soundButton_, leaderboardsButton_, replayButton_}) {
        if (button != nullptr) {
            top = std::min(top, getPositionForButton(button).y - 0.5f * button->getSize().height);
        }
    }
    const float bottom =
        levelSwitcher_ != nullptr ? levelSwitcher_->getBoundingBox().getMaxY() : 0.0f;
    // If the buttons reach below the switcher's top, the height becomes 0 instead of negative.
    return {0, bottom, size.width, std::max(0.0f, top - bottom)};
}

// Each place hangs on the previous one: pause, sound, leaderboards, replay. On a 1000 by 1800
// screen with a pause button of 150 and the others of 100, they get (917.5, 1717.5), (717.5,
// 1717.5), (767.5, 1577.5) and (897.5, 1507.5), a curve to the left of and below the pause button.
// Moving one moves those after it. A null or foreign button gives zero.
engine::Vec2 HUDLayer::getPositionForButton(LumButton* button) const {
    if (button == nullptr) {
        return engine::Vec2::ZERO;
    }
    engine::Size own = button->getContentSize();
    if (button == pauseButton_) {
        engine::Size screen = getBoundingBox().size;
        return {screen.width - 0.55f * own.width, screen.height - 0.55f * own.height};
    }
    if (button == soundButton_) {
        engine::Vec2 pause = getPositionForButton(pauseButton_);
        return {pause.x - 2 * own.width, pause.y};
    }
    if (button == leaderboardsButton_) {
        engine::Vec2 sound = getPositionForButton(soundButton_);
        return {sound.x + 0.5f * own.width, sound.y - 1.4f * own.height};
    }
    if (button == replayButton_) {
        engine::Vec2 leaderboards = getPositionForButton(leaderboardsButton_);
        return {leaderboards.x + 1.3f * own.width, leaderboards.y - 0.7f * own.height};
    }
    return engine::Vec2::ZERO;
}

// Looks for the tagged sequences of flyOut and flyBack. Their delays are part of the sequence, so
// a button still waiting to start counts as animating too.
bool HUDLayer::isMenuAnimating() const {
    for (LumButton* button : {replayButton_, leaderboardsButton_, soundButton_}) {
        if (button->getActionByTag(MENU_ACTION_TAG) != nullptr) {
            return true;
        }
    }
    return false;
}

void HUDLayer::setMenuOn(bool on, bool animated) {
    // A new state replaces whatever flight is still under way.
    for (LumButton* button : {replayButton_, leaderboardsButton_, soundButton_}) {
        // This also drops the Hide at the end of a fold; left running, it would hide a button that
        // has just been opened again.
        button->stopAllActions();
    }
    pauseButton_->getContentSprite()->stopAllActions();
    // Cancels the delayed hide of an animated close, which would otherwise make the switcher
    // vanish from a reopened menu.
    levelSwitcher_->stopAllActions();
    if (on) {
        openMenu(animated);
    } else {
        closeMenu(animated);
    }
}

// Visibility comes first, since closing ends by hiding these nodes. The animated way sets no
// positions: each button flies from where it is, which after a close is the pause button.
void HUDLayer::openMenu(bool animated) {
    for (LumButton* button : {soundButton_, leaderboardsButton_, replayButton_}) {
        button->setVisible(true);
    }
    levelSwitcher_->setVisible(true);
    engine::Sprite* pausePicture = pauseButton_->getContentSprite();
    if (!animated) {
        pausePicture->setOpacity(PAUSE_DIMMED);
        for (LumButton* button : {soundButton_, leaderboardsButton_, replayButton_}) {
            setInsideIcon(button, true);
            button->setScale(1);
            button->setPosition(getPositionForButton(button));
        }
        levelSwitcher_->slideIn(false, 0);
        return;
    }
    for (LumButton* button : {soundButton_, leaderboardsButton_, replayButton_}) {
        button->setScale(0);
    }
    pausePicture->runAction(engine::FadeTo::create(ICON_FADE, PAUSE_DIMMED));
    replayButton_->turnOnInsideAnimationAfter(0.2f, 255, false);
    leaderboardsButton_->turnOnInsideAnimationAfter(0.3f, 255, false);
    soundButton_->turnOnInsideAnimationAfter(0.4f, 255, false);

    // The control points are offsets in button widths from the pause button and from the button's
    // own place. With the places worked out at getPositionForButton, the sound button leaves
    // (917.5, 1717.5), bends through (867.5, 1782.5) and (767.5, 1782.5), and lands at (717.5,
    // 1717.5), so it arcs over the top.
    engine::Vec2 p = getPositionForButton(pauseButton_);
    float w = replayButton_->getContentSize().width;
    engine::Vec2 e = getPositionForButton(replayButton_);
    flyOut(replayButton_, 0, {p.x - 1.2f * w, p.y - w}, {e.x - 1.2f * w, e.y + w});
    w = leaderboardsButton_->getContentSize().width;
    e = getPositionForButton(leaderboardsButton_);
    flyOut(leaderboardsButton_, 0.1f, {p.x - 1.1f * w, p.y + 0.5f * w}, {e.x + 0.2f * w, e.y + w});
    w = soundButton_->getContentSize().width;
    e = getPositionForButton(soundButton_);
    flyOut(soundButton_, 0.15f, {p.x - 0.5f * w, p.y + 0.65f * w},
           {e.x + 0.5f * w, e.y + 0.65f * w});
    levelSwitcher_->slideIn(true, 0);
}

// Runs two actions side by side: the button reaches full size in 0.08 seconds while the springy
// flight takes 0.5. Only the flight has the tag, as it ends last; the sound button, delayed by
// 0.15, blocks presses for 0.65 seconds.
void HUDLayer::flyOut(LumButton* button, float delay, engine::Vec2 control1,
                      engine::Vec2 control2) {
    engine::BezierPath path{control1, control2, getPositionForButton(button)};
    auto* flight = engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::EaseElasticOut::create(engine::BezierTo::create(FLIGHT, path), FLIGHT_PERIOD)});
    flight->setTag(MENU_ACTION_TAG);
    button->runAction(flight);
    button->runAction(
        engine::Sequence::create({engine::Delay::create(delay), engine::ScaleTo::create(GROW, 1)}));
}

// Closed, the shrunken menu buttons rest on the pause button; they are hidden so that they
// cannot take its touches, and the switcher with them.
void HUDLayer::closeMenu(bool animated) {
    engine::Vec2 pause = getPositionForButton(pauseButton_);
    if (!animated) {
        pauseButton_->getContentSprite()->setOpacity(255);
        for (LumButton* button : {soundButton_, leaderboardsButton_, replayButton_}) {
            button->setPosition(pause);
            button->setScale(0);
            setInsideIcon(button, false);
            button->setVisible(false);
        }
        levelSwitcher_->slideOut(false);
        levelSwitcher_->setVisible(false);
        return;
    }
    // Icons, flights and their delays keep the opening order: replay first, sound last.
    replayButton_->turnOnInsideAnimationAfter(0.06f, 0, true);
    leaderboardsButton_->turnOnInsideAnimationAfter(0.12f, 0, true);
    soundButton_->turnOnInsideAnimationAfter(0.18f, 0, true);
    pauseButton_->getContentSprite()->runAction(engine::FadeTo::create(ICON_FADE, 255));
    flyBack(replayButton_, 0);
    flyBack(leaderboardsButton_, 0.08f);
    flyBack(soundButton_, 0.13f);
    levelSwitcher_->slideOut(true);
    levelSwitcher_->runAction(
        engine::Sequence::create({engine::Delay::create(SLIDE_OUT), engine::Hide::create()}));
}

// Move and shrink start together, but the move takes 0.18 seconds and the shrink 0.3, so the
// button reaches the pause button before it is gone. Hide follows the longer one. With its delay
// of 0.13 the sound button finishes last, after 0.43 seconds.
void HUDLayer::flyBack(LumButton* button, float delay) {
    engine::Vec2 pause = getPositionForButton(pauseButton_);
    auto* back = engine::Sequence::create(
        {engine::Delay::create(delay),
         engine::Spawn::create({engine::EaseIn::create(engine::MoveTo::create(RETURN, pause), 2),
                                engine::ScaleTo::create(SHRINK, 0)}),
         engine::Hide::create()});
    back->setTag(MENU_ACTION_TAG);
    button->runAction(back);
}

void HUDLayer::setInsideIcon(LumButton* button, bool on) {
    engine::Node* icon = insideIcon(button);
    if (icon == nullptr) {
        return;
    }
    // A fade or scaling still running on the icon would overwrite the values set below.
    icon->stopAllActions();
    icon->setOpacity(on ? 255 : 0);
    engine::Sprite* picture = button->getContentSprite();
    icon->setScaleX(on ? picture->getScaleX() : 0);
    icon->setScaleY(on ? picture->getScaleY() : 0);
}

// The number drops from above the screen to the centre in 0.9 seconds, then leaves below it in
// 0.35. After those 1.25 seconds the callback gets code 3, which GameScene calls CODE_SHOW_LEVEL,
// and the label removes itself.
void HUDLayer::introduceLevelNumber(int n) {
    levelSwitcher_->setLevel(n);
    auto metrics = SpaceDirector::getInstance();
    float fontSize = metrics->getDeviceSizeType() == 3 ? 150 : 300;
    if (metrics->isAspectRatio4to3()) {
        fontSize *= metrics->getAspectRatio();
    }
    // Room for any 32-bit int: the longest, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    engine::Label* label =
        engine::Label::create(text, NUMBER_FONT, metrics->getScaledFontSize(fontSize));
    engine::Size screen = getBoundingBox().size;
    float height = label->getContentSize().height;
    label->setPosition(screen.width / 2, screen.height + height);
    addChild(label);
    label->runAction(engine::Sequence::create(
        {elasticMove(0.9f, {screen.width / 2, screen.height / 2}, 1.7f),
         engine::EaseIn::create(engine::MoveTo::create(0.35f, {screen.width / 2, -height}), 2.5f),
         engine::CallFunction::create([this] {
             // Calls a copy, so that a handler may set another callback without destroying the
             // function that is running.
             Callback callback = callback_;
             if (callback) {
                 callback(this, NUMBER_INTRODUCED);
             }
         }),
         engine::RemoveSelf::create()}));
}

void HUDLayer::didSelectButton(engine::Ref* sender) {
    if (sender != soundButton_ && sender != leaderboardsButton_) {
        return;
    }
    // During a flight the press is dropped, not queued, and makes no sound.
    if (isMenuAnimating()) {
        return;
    }
    SoundDirector::getInstance()->playSound(SOUND_MENU_BUTTON);
    if (sender == soundButton_) {
        soundButton_->soundButtonTogglle();
        return;
    }
    PlayGamesService* playGames = PlayGamesService::getInstance();
    if (playGames == nullptr) {
        return;
    }
    // The stored flag decides, and a missing one counts as not connected. In that case the press
    // only asks for sign-in; nothing here opens the leaderboard afterwards.
    if (engine::SettingsStore::getInstance().getBoolForKey("gplayconnected", false)) {
        playGames->showLeaderboard(HUD_LEADERBOARD);
    } else {
        playGames->signin();
    }
}
