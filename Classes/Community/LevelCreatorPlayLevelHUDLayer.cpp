/*
 * Builds the buttons that lie over a community puzzle and animates the pause menu around them.
 * setMenuOn stops whatever is running, then opens or closes: sound and replay fly from the pause
 * button to their places, or shrink back onto it, while the level switcher slides in or out. Both
 * directions take their targets from getPositionForButton, so the layout is decided in one place.
 * The flights carry MENU_ACTION_TAG, which isMenuAnimating looks for before a press on the sound
 * button counts. introduceLevelNumber runs apart from the menu and reports through its callback.
 */
#include "Community/LevelCreatorPlayLevelHUDLayer.h"

#include "Classic/HUDLayer.h"
#include "Classic/LevelSwitcher.h"
#include "Core/GameConstants.h"
#include "Shell/LumButton.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr const char* NUMBER_FONT = lumora::DISPLAY_FONT;
constexpr uint8_t PAUSE_DIMMED = 100;
// Open, each separator of the switcher stands this much of the width further out.
constexpr float SEPARATOR_SPREAD = 0.175f;

// Puts the icon within a button into its end state at once. Its running actions are stopped first,
// since a fade or scale still under way would overwrite the values set here. A button without such
// an icon is left as it is.
void setInsideIcon(LumButton* button, bool on) {
    Node* icon = button->getContentSprite()->getChildByTag(LUM_INSIDE_ICON_TAG);
    if (icon == nullptr) {
        return;
    }
    icon->stopAllActions();
    icon->setOpacity(on ? 255 : 0);
    Sprite* picture = button->getContentSprite();
    icon->setScaleX(on ? picture->getScaleX() : 0);
    icon->setScaleY(on ? picture->getScaleY() : 0);
}

} // namespace

LevelCreatorPlayLevelHUDLayer* LevelCreatorPlayLevelHUDLayer::create() {
    auto* hud = new LevelCreatorPlayLevelHUDLayer();
    return autoreleasedOrNull(hud, hud->init());
}

bool LevelCreatorPlayLevelHUDLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    float width = getBoundingBox().size.width;
    pauseButton_ = makeButton(LUM_TAG_PAUSE, 0.15f * width, 2);
    backButton_ = makeButton(LUM_TAG_BACK, 0.1f * width, 2);
    backButton_->setVisible(false);
    auto sound = SoundDirector::getInstance();
    soundButton_ = makeButton(
        HUDLayer::soundButtonTag(sound->musicIsEnabled(), sound->soundEffectsAreEnabled()),
        0.1f * width, 1.5f);
    replayButton_ = makeButton(LUM_TAG_REPLAY, 0.1f * width, 1.5f);
    // Placing waits until all four members are set: getPositionForButton tells the buttons apart
    // by comparing with them, and replay's place is derived from sound's, which is derived from
    // pause's.
    for (LumButton* button : {pauseButton_, backButton_, soundButton_, replayButton_}) {
        button->setPosition(getPositionForButton(button));
    }
    soundButton_->setTouchDownCallback([this](Ref* sender) { didSelectButton(sender); });
    return true;
}

LumButton* LevelCreatorPlayLevelHUDLayer::makeButton(int tag, float side, float touchAreaScale) {
    LumButton* button = LumButton::createAndConfigure(tag, Size(side, side));
    button->setTouchAreaScale(touchAreaScale);
    addChild(button);
    return button;
}

LevelSwitcher* LevelCreatorPlayLevelHUDLayer::getLevelSwitcher() {
    if (levelSwitcher_ == nullptr) {
        Size screen = getBoundingBox().size;
        Size size(screen.width, 0.2f * screen.height);
        auto metrics = SpaceDirector::getInstance();
        if (metrics->isAspectRatio4to3()) {
            size = size * metrics->getAspectRatio();
        }
        levelSwitcher_ = LevelSwitcher::create();
        // The flag is read only here, so setIsTop5Level has no effect on a switcher that already
        // exists.
        levelSwitcher_->setTopFiveMode(isTop5Level_);
        levelSwitcher_->setTextureRect(Rect(0, 0, size.width, size.height));
        levelSwitcher_->setPosition(0.5f * screen.width, size.height / 2);
        addChild(levelSwitcher_);
        levelSwitcher_->configure();
        // Starts slid out to match a closed menu; openMenu slides it in.
        levelSwitcher_->slideOut(false);
    }
    return levelSwitcher_;
}

// Gives the place of a button in the open menu, from its own size and the screen's. On a screen of
// 1000 by 2000 with a pause button of 150 and the others of 100, pause stands at (917.5, 1917.5),
// sound at (767.5, 1917.5) and replay at (877.5, 1787.5). Back gets x = -120, outside the left
// edge, from where it can be slid in. Null or a button that is not one of the four gives zero.
Vec2 LevelCreatorPlayLevelHUDLayer::getPositionForButton(LumButton* button) const {
    if (button == nullptr) {
        return Vec2::ZERO;
    }
    Size own = button->getContentSize();
    Size screen = getBoundingBox().size;
    if (button == pauseButton_) {
        return {screen.width - 0.55f * own.width, screen.height - 0.55f * own.height};
    }
    if (button == backButton_) {
        return {-1.2f * own.width, screen.height - 0.8f * own.height};
    }
    if (button == soundButton_) {
        Vec2 pause = getPositionForButton(pauseButton_);
        return {pause.x - 1.5f * own.width, pause.y};
    }
    if (button == replayButton_) {
        Vec2 sound = getPositionForButton(soundButton_);
        return {sound.x + 1.1f * own.width, sound.y - 1.3f * own.height};
    }
    return Vec2::ZERO;
}

bool LevelCreatorPlayLevelHUDLayer::isMenuAnimating() const {
    return replayButton_->getActionByTag(MENU_ACTION_TAG) != nullptr ||
           soundButton_->getActionByTag(MENU_ACTION_TAG) != nullptr;
}

// In a time challenge a switcher that exists still does not slide in. closeMenu does not ask this
// and slides out whichever switcher there is.
bool LevelCreatorPlayLevelHUDLayer::switcherShown() const {
    return levelSwitcher_ != nullptr && !isTimeChallenge_;
}

// May be called while the opposite change is still running. Without the stops, the Hide at the end
// of an unfinished flyBack would make a button vanish from the menu that has just been opened.
void LevelCreatorPlayLevelHUDLayer::setMenuOn(bool on, bool animated) {
    for (LumButton* button : {replayButton_, soundButton_}) {
        button->stopAllActions();
    }
    pauseButton_->getContentSprite()->stopAllActions();
    if (levelSwitcher_ != nullptr) {
        levelSwitcher_->stopAllActions();
    }
    if (on) {
        openMenu(animated);
    } else {
        closeMenu(animated);
    }
}

void LevelCreatorPlayLevelHUDLayer::openMenu(bool animated) {
    // closeMenu leaves both buttons hidden, so they must be visible again before they fly.
    soundButton_->setVisible(true);
    replayButton_->setVisible(true);
    float spread = SEPARATOR_SPREAD * getBoundingBox().size.width;
    if (switcherShown()) {
        levelSwitcher_->setVisible(true);
        levelSwitcher_->slideIn(animated, spread);
    }
    Sprite* pausePicture = pauseButton_->getContentSprite();
    if (!animated) {
        pausePicture->setOpacity(PAUSE_DIMMED);
        for (LumButton* button : {soundButton_, replayButton_}) {
            setInsideIcon(button, true);
            button->setScale(1);
            button->setPosition(getPositionForButton(button));
        }
        return;
    }
    pausePicture->runAction(FadeTo::create(0.2f, PAUSE_DIMMED));
    soundButton_->turnOnInsideAnimationAfter(0.4f, 255, false);
    replayButton_->turnOnInsideAnimationAfter(0.2f, 255, false);
    Vec2 p = getPositionForButton(pauseButton_);
    float w = replayButton_->getContentSize().width;
    Vec2 e = getPositionForButton(replayButton_);
    // The control points bend the two paths apart: replay swings out to the left of its place and
    // comes back to it, while sound arcs above the line between pause and its own place.
    flyOut(replayButton_, 0, {p.x - 1.2f * w, p.y - w}, {e.x - 1.2f * w, e.y + w});
    w = soundButton_->getContentSize().width;
    e = getPositionForButton(soundButton_);
    flyOut(soundButton_, 0.15f, {p.x - 0.5f * w, p.y + 0.65f * w},
           {e.x + 0.5f * w, e.y + 0.65f * w});
}

// Starts the button at scale 0 on the pause button, then moves it along the curve to its place. It
// reaches full size 0.08 seconds after the delay, so nearly the whole flight of 0.5 seconds is
// seen at full size.
void LevelCreatorPlayLevelHUDLayer::flyOut(LumButton* button, float delay, Vec2 control1,
                                           Vec2 control2) {
    button->setScale(0);
    button->setPosition(getPositionForButton(pauseButton_));
    BezierPath path{control1, control2, getPositionForButton(button)};
    auto* flight = Sequence::create(
        {Delay::create(delay), EaseElasticOut::create(BezierTo::create(0.5f, path), 1.0f)});
    // Only the movement is tagged, as it outlasts the scaling; the menu therefore counts as
    // animating until the later button lands, 0.65 seconds after opening.
    flight->setTag(MENU_ACTION_TAG);
    button->runAction(flight);
    button->runAction(Sequence::create({Delay::create(delay), ScaleTo::create(0.08f, 1)}));
}

// Closed, the shrunken menu buttons rest on the pause button, hidden so that they cannot
// take its touches.
void LevelCreatorPlayLevelHUDLayer::closeMenu(bool animated) {
    Vec2 pause = getPositionForButton(pauseButton_);
    if (levelSwitcher_ != nullptr) {
        levelSwitcher_->slideOut(animated);
    }
    if (!animated) {
        pauseButton_->getContentSprite()->setOpacity(255);
        for (LumButton* button : {soundButton_, replayButton_}) {
            button->setPosition(pause);
            button->setScale(0);
            setInsideIcon(button, false);
            button->setVisible(false);
        }
        return;
    }
    soundButton_->turnOnInsideAnimationAfter(0.18f, 0, true);
    replayButton_->turnOnInsideAnimationAfter(0.06f, 0, true);
    pauseButton_->getContentSprite()->runAction(FadeTo::create(0.2f, 255));
    flyBack(replayButton_, 0);
    flyBack(soundButton_, 0.13f);
}

// The move takes 0.18 seconds and the shrinking 0.3, and Hide waits for the longer one. With
// sound's delay of 0.13 the menu is closed after 0.43 seconds.
void LevelCreatorPlayLevelHUDLayer::flyBack(LumButton* button, float delay) {
    Vec2 pause = getPositionForButton(pauseButton_);
    auto* back = Sequence::create(
        {Delay::create(delay),
         Spawn::create({EaseIn::create(MoveTo::create(0.18f, pause), 2), ScaleTo::create(0.3f, 0)}),
         Hide::create()});
    back->setTag(MENU_ACTION_TAG);
    button->runAction(back);
}

// Drops the number in from above the screen, lets it swing to rest in the middle and sends it out
// at the bottom. The switcher is created here if there is none yet, so it shows the same level
// when the menu opens.
void LevelCreatorPlayLevelHUDLayer::introduceLevelNumber(int n, Done done) {
    getLevelSwitcher()->setLevel(n);
    auto metrics = SpaceDirector::getInstance();
    float fontSize = metrics->getDeviceSizeType() == 3 ? 150 : 300;
    if (metrics->isAspectRatio4to3()) {
        fontSize *= metrics->getAspectRatio();
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", n);
    Label* label = Label::create(text, NUMBER_FONT, metrics->getScaledFontSize(fontSize));
    Size screen = getBoundingBox().size;
    float height = label->getContentSize().height;
    // Half its height above the top edge, so that the label starts just out of sight.
    label->setPosition(screen.width / 2, screen.height + height / 2);
    addChild(label);
    label->runAction(Sequence::create(
        {EaseElasticOut::create(MoveTo::create(0.9f, {screen.width / 2, screen.height / 2}), 1.7f),
         EaseIn::create(MoveTo::create(0.35f, {screen.width / 2, -height}), 2.5f),
         CallFunction::create([done] {
             // An empty callback is allowed; calling it unchecked would throw. It runs once the
             // number has left, just before the label removes itself.
             if (done) {
                 done();
             }
         }),
         RemoveSelf::create()}));
}

void LevelCreatorPlayLevelHUDLayer::didSelectButton(Ref* sender) {
    // A press during a flight is dropped, so the button's state cannot change while it is still
    // moving.
    if (sender != soundButton_ || isMenuAnimating()) {
        return;
    }
    SoundDirector::getInstance()->playSound(SOUND_MENU_BUTTON);
    soundButton_->soundButtonTogglle();
}
