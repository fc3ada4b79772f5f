/*
 * Shows a drawing that was just saved and lets the player share a picture of it or send it to
 * friends. createSceneWithLevelValue builds the screen, hands it the store and loads the level
 * onto a board. Sharing is a chain of callbacks, from flash to snapshot to saved file to the
 * platform's share call, with touches switched off until endSharing. A touch elsewhere leaves the
 * screen, preferably straight back to the list of own levels if that is on the scene stack. For a
 * first level the screen also logs whether each of the two buttons was used.
 */
#include "Creator/LevelCreateFinalScreen.h"

#include "Board/BoardLayer.h"
#include "Board/ColorTheme.h"
#include "Board/LoopTile.h"
#include "Core/GameConstants.h"
#include "Core/Level.h"
#include "Creator/LevelsCreateMy.h"
#include "Online/DeploymentConfig.h"
#include "Online/FacebookLinks.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"
#include "Shell/PlatformManager.h"
#include "Shell/SoundDirector.h"
#include "Space/SPSprite.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"

using engine::Director;
using engine::Label;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int SAVED_BOARD_Z = 100;
constexpr int BUTTON_Z = 11;
// Higher than the saved board, the site label and the flash, so the logo is drawn over them.
constexpr int LOGO_Z = 111;
// The hint bubble on the invite button appears at most this many times. Pressing the button while
// the bubble is up stores this same value, which ends the hints early.
constexpr int SEND_PUZZLE_SHOWS = 3;
constexpr const char* SHARE_TEXT =
    "I made a puzzle in Lumora Loop - can you close every loop? #LumoraLoop";

// The callers test firstLevel_ before logging, as this helper does not.
void logFirst(const char* action, const char* label) {
    AnalitycsManager::logEvent("FIRST_LEVEL_CREATOR", action, label, 0);
}

using lumora::settings;

} // namespace

LevelCreateFinalScreen* LevelCreateFinalScreen::create() {
    auto* screen = new LevelCreateFinalScreen();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Returns null if the screen cannot be built. The store is passed as a plain pointer and used
// later, when the invite button is pressed, so it has to stay alive while this screen is shown.
engine::Scene* LevelCreateFinalScreen::createSceneWithLevelValue(rapidjson::Value& level,
                                                                 LevelsMyDataModel* store) {
    LevelCreateFinalScreen* screen = create();
    if (screen == nullptr) {
        return nullptr;
    }
    screen->setLevelsStore(store);
    screen->loadLevelWithData(level);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

// Defined in this file because Level is a complete type here, which deleting level_ requires.
LevelCreateFinalScreen::~LevelCreateFinalScreen() = default;

bool LevelCreateFinalScreen::init() {
    if (!LevelCreateLayer::init()) {
        return false;
    }
    const Size& size = getContentSize();
    getBackButton()->setVisible(false);
    // There is no back button on this screen: a touch outside the other buttons leaves it through
    // onNextButtonPress.
    getBackButton()->setActive(false);
    finalBackground_ = Sprite::create("universal/black_box.png");
    if (finalBackground_ == nullptr) {
        finalBackground_ = Sprite::create();
        finalBackground_->setTextureRect(engine::Rect(0, 0, 1, 1));
    }
    const Size own = finalBackground_->getContentSize();
    finalBackground_->setScaleX(size.width / own.width);
    finalBackground_->setScaleY(size.height / own.height);
    finalBackground_->setPosition(0.5f * size.width, 0.5f * size.height);
    finalBackground_->setColor(engine::Color3B(0, 0, 0));
    finalBackground_->setOpacity(0);
    // The dark layer goes directly above the grid, and at 3 when there is no grid. It has to stay
    // below BUTTON_Z or it would dim the buttons too.
    int gridZ = getGrid() != nullptr ? getGrid()->getLocalZOrder() : 2;
    addChild(finalBackground_, gridZ + 1);
    // Stops at 180 of 255, about 71 percent black, so the background still shows through.
    finalBackground_->runAction(engine::FadeTo::create(0.225f, 180));
    getTitleLabel()->setString("PUZZLE SAVED!");
    getShareButton();
    getInviteButton();
    getSiteLabel();
    // Touches are refused at first, so a tap made while the screen is just appearing does not
    // close it again.
    runAction(
        engine::Sequence::create({engine::Delay::create(TOUCH_LOCK_SECONDS),
                                  engine::CallFunction::create([this] { touchLock_ = false; })}));
    return true;
}

BoardLayer* LevelCreateFinalScreen::getFinalBoard() {
    if (finalBoard_ == nullptr) {
        finalBoard_ = BoardLayer::create();
        // Set before a level is loaded, so that the tiles appear as they were drawn and not
        // shuffled into a puzzle.
        finalBoard_->setDisableShuffle(true);
        addChild(finalBoard_, SAVED_BOARD_Z);
    }
    return finalBoard_;
}

LumButton* LevelCreateFinalScreen::getShareButton() {
    if (shareButton_ == nullptr) {
        const Size& size = getContentSize();
        float side = aspectScaled(0.2f * size.width);
        shareButton_ = LumButton::createAndConfigure(LUM_TAG_SHARE, Size(side, side));
        shareButton_->setPosition(0.5f * size.width, 0.12f * size.height);
        shareButton_->setVoidTouchDownCallback([this] { onShareButtonPress(); });
        addChild(shareButton_, BUTTON_Z);
    }
    return shareButton_;
}

LumButton* LevelCreateFinalScreen::getInviteButton() {
    if (inviteButton_ == nullptr) {
        const Size& size = getContentSize();
        float side = aspectScaled(0.2f * size.width);
        inviteButton_ = LumButton::createAndConfigure(LUM_TAG_INVITE_PLAY, Size(side, side));
        inviteButton_->setPosition(0.25f * size.width, 0.12f * size.height);
        inviteButton_->setVoidTouchDownCallback([this] { didSelectInviteLeveButton(); });
        addChild(inviteButton_, BUTTON_Z);
    }
    return inviteButton_;
}

Label* LevelCreateFinalScreen::getSiteLabel() {
    if (siteLabel_ == nullptr) {
        const Size& size = getContentSize();
        const std::string site = DeploymentConfig::siteName(
            DeploymentConfig::getInstance().get(DeploymentConfig::INVITATION_SITE));
        siteLabel_ =
            Label::create(site, FONT, scaledFont(48), Size::ZERO, engine::TextAlignment::Center);
        siteLabel_->setPosition(0.5f * size.width, 0.15f * size.height);
        // Shown only while the snapshot is taken. It shares the lower part of the screen with the
        // buttons, which are hidden at that moment.
        siteLabel_->setVisible(false);
        addChild(siteLabel_, SAVED_BOARD_Z);
    }
    return siteLabel_;
}

Sprite* LevelCreateFinalScreen::getLogo() {
    if (logo_ == nullptr) {
        const Size& size = getContentSize();
        logo_ = Sprite::create("buttons/Lumora_loop_logo.png");
        if (logo_ == nullptr) {
            logo_ = Sprite::create();
        }
        logo_->setPosition(0.5f * size.width, 0.9f * size.height);
        logo_->setScale(SpaceDirector::getInstance()->getDeviceSizeType() == 3 ? 0.6f : 0.8f);
        logo_->setVisible(false);
        addChild(logo_, LOGO_Z);
    }
    return logo_;
}

void LevelCreateFinalScreen::loadLevelWithData(rapidjson::Value& level) {
    // Takes a deep copy with the document's own allocator, so the caller's value may go away
    // afterwards. The Level is then built from this copy.
    levelDocument_.CopyFrom(level, levelDocument_.GetAllocator());
    level_ = std::make_unique<Level>(0, levelDocument_);
    int color = level_->getLevelColor();
    setThemeColor(color);
    applyColor(color);
    BoardLayer* board = getFinalBoard();
    board->setLevel(level_.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
    const Size& size = getContentSize();
    board->getCarpet()->setPosition(0.5f * size.width, 0.55f * size.height);
    // Has to follow setLevel, because the tiles being styled and tinted come from the level just
    // loaded.
    board->setAllTilesStyle(LOOP_TILE_STYLE_COMPLETED);
    for (LoopTile* tile : board->getTiles()) {
        tile->getTex()->setColor(getTextureColor(color, LOOP_TILE_STYLE_COMPLETED));
    }
}

// The button becomes active when the delay ends, at the start of the fade and not after it. With a
// delay of 0.55 it can be pressed from 0.55 seconds and is fully visible at 0.85. A button without
// a picture is just activated.
void LevelCreateFinalScreen::fadeInButton(LumButton* button, float delay) {
    button->runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::CallFunction::create([button] {
             if (Sprite* picture = button->getContentSprite()) {
                 picture->runAction(engine::FadeTo::create(0.3f, 255));
             }
             button->setActive(true);
         })}));
}

// Both buttons are first made transparent and inactive, then brought back by fadeInButton. Without
// the invite button, share sits in the middle. With it, the two stand at 0.3 and 0.7 of the width,
// so 300 and 700 on a width of 1000, and invite follows share by a tenth of a second.
void LevelCreateFinalScreen::setInviteLevelVisible(bool visible) {
    const Size& size = getContentSize();
    LumButton* share = getShareButton();
    LumButton* invite = getInviteButton();
    for (LumButton* button : {share, invite}) {
        if (Sprite* picture = button->getContentSprite()) {
            picture->setOpacity(0);
        }
        button->setActive(false);
    }
    if (!visible) {
        invite->setVisible(false);
        share->setPosition(0.5f * size.width, 0.12f * size.height);
        fadeInButton(share, 0.55f);
        return;
    }
    invite->setVisible(true);
    share->setPosition(0.3f * size.width, 0.12f * size.height);
    invite->setPosition(0.7f * size.width, 0.12f * size.height);
    fadeInButton(share, 0.55f);
    fadeInButton(invite, 0.65f);
    invite->runAction(engine::Sequence::create(
        {engine::Delay::create(0.65f), engine::CallFunction::create([invite] {
             // The counter is read when the button appears and raised with each bubble. Stored
             // values 0, 1 and 2 show it and become 1, 2 and 3, and from 3 on it stays away.
             int shown = settings().getIntegerForKey(SEND_PUZZLE_COUNTER_KEY, 0);
             if (shown < SEND_PUZZLE_SHOWS) {
                 settings().setIntegerForKey(SEND_PUZZLE_COUNTER_KEY, shown + 1);
                 settings().flush();
                 invite->setSendThisToFriendBubble(true, 0.5f, nullptr);
             }
         })}));
}

bool LevelCreateFinalScreen::onTouchBegan(engine::Touch*, engine::Event*) {
    if (touchLock_) {
        // Returning false leaves the touch unclaimed while the lock is on.
        return false;
    }
    onNextButtonPress();
    return true;
}

void LevelCreateFinalScreen::onNextButtonPress() {
    // The director is asked before leaving_ is set, so a tap refused during another scene change
    // can be repeated. Once set, the flag keeps a second tap from popping another scene.
    if (leaving_ || !engine::Director::getInstance().acceptsSceneChange()) {
        return;
    }
    leaving_ = true;
    // A yes is logged at the moment of pressing, so what remains on leaving is to log a no for a
    // button that was not used.
    if (firstLevel_) {
        if (!invitePressed_) {
            logFirst("FRIENDS_INVITES", "no");
        }
        if (!sharePressed_) {
            logFirst("SHARE_PRESSED", "no");
        }
    }
    Director& director = Director::getInstance();
    for (engine::Scene* scene : director.getSceneStack()) {
        auto* list =
            dynamic_cast<LevelsCreateMy*>(scene->getChildByTag(LevelsCreateMy::SCREEN_TAG));
        if (list == nullptr) {
            continue;
        }
        // Drops the scenes above the list in one step. The transition wraps the scene returned to,
        // and its tag and delegate let the list recognise that the player came back from here.
        director.popToScene(scene, [list](engine::Scene* previous) -> engine::Scene* {
            CustomTransitionSlideInR* transition =
                CustomTransitionSlideInR::create(TRANSITION_SECONDS, previous);
            transition->setTag(RETURN_TRANSITION_TAG);
            transition->setDelegate(list);
            return transition;
        });
        return;
    }
    // Reached when no scene on the stack holds the list, and then the ordinary step back is used.
    LevelCreateLayer::onBackButtonPress();
}

void LevelCreateFinalScreen::onShareButtonPress() {
    // Touches stay off through the flash, the snapshot and the sharing, so nothing can leave the
    // screen or start a second share in between. endSharing turns them on again, called by the
    // platform's callback or when the snapshot cannot be saved.
    Director::getInstance().setTouchEnabled(false);
    if (firstLevel_) {
        sharePressed_ = true;
        logFirst("SHARE_PRESSED", "yes");
    }
    SoundDirector::getInstance()->playSound(SOUND_MENU_BUTTON);
    // Registered before the chain starts, so it is in place when afterImageSave calls the
    // platform. The result is ignored, as a cancelled share ends in the same way.
    PlatformManager::setShareDidFinishCallBack([this](bool) { endSharing(); });
    flashScreen();
}

void LevelCreateFinalScreen::endSharing() {
    Director::getInstance().setTouchEnabled(true);
    getShareButton()->setVisible(true);
    getShareButton()->setActive(true);
}

void LevelCreateFinalScreen::flashScreen() {
    const Size& size = getContentSize();
    Sprite* flash = Sprite::create();
    flash->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    flash->setAnchorPoint(Vec2(0, 0));
    flash->setOpacity(0);
    addChild(flash, SAVED_BOARD_Z);
    // The flash takes about 0.52 seconds: 0.02 in, 0.1 held and 0.4 out. The sprite is removed
    // before afterLevelCompleteFlash runs, or it would still be part of the scene that is
    // rendered.
    flash->runAction(engine::Sequence::create(
        {engine::CallFunction::create([flash] {
             flash->setOpacity(100);
             SoundDirector::getInstance()->playSound(SOUND_SHARE);
         }),
         engine::FadeIn::create(0.02f), engine::Delay::create(0.1f), engine::FadeOut::create(0.4f),
         engine::CallFunction::create([this, flash] {
             flash->removeFromParent(true);
             afterLevelCompleteFlash();
         })}));
}

void LevelCreateFinalScreen::setButtonsShown(bool shown) {
    for (LumButton* button : {getShareButton(), getInviteButton()}) {
        button->setActive(shown);
    }
    getShareButton()->setVisible(shown);
    getInviteButton()->setVisible(shown);
}

// Rearranges the screen for the picture, with logo and site name shown and title and buttons
// hidden, renders the scene into a texture and puts everything back. This happens within one call,
// so the player does not see the other layout.
void LevelCreateFinalScreen::afterLevelCompleteFlash() {
    getSiteLabel()->setVisible(true);
    // Remembered because setButtonsShown changes both buttons alike, and a hidden invite button
    // would otherwise turn up after the picture.
    bool inviteShown = getInviteButton()->isVisible();
    setButtonsShown(false);
    getLogo()->setVisible(true);
    getTitleLabel()->setVisible(false);
    engine::Scene* scene = getScene();
    const Size& size = getContentSize();
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture != nullptr && scene != nullptr) {
        texture->render(scene);
    }
    getTitleLabel()->setVisible(true);
    getSiteLabel()->setVisible(false);
    getLogo()->setVisible(false);
    setButtonsShown(true);
    getInviteButton()->setVisible(inviteShown);
    // With no texture the save is not attempted and the result is false. If the save is accepted,
    // sharing goes on in afterImageSave once the file path is reported.
    bool saved = texture != nullptr && texture->saveToFile(SNAPSHOT_FILE, true,
                                                           [this](engine::RenderTexture* picture,
                                                                  const std::string& path) {
                                                               afterImageSave(picture, path);
                                                           });
    if (!saved) {
        // No share call follows in this case, so no platform callback would come to switch touches
        // on again.
        endSharing();
    }
}

// Passes the file and a fixed text to the platform. Touches remain off until the callback set in
// onShareButtonPress runs.
void LevelCreateFinalScreen::afterImageSave(engine::RenderTexture*, const std::string& path) {
    PlatformManager::share(path.c_str(), SHARE_TEXT);
}

void LevelCreateFinalScreen::didSelectInviteLeveButton() {
    if (store_ == nullptr || store_->getLevelsCount() == 0) {
        return;
    }
    // Takes the last entry as the level just saved: with 5 levels in the store it is index 4.
    LevelCreatedItem* item = store_->getLevelItemAt(store_->getLevelsCount() - 1);
    if (item == nullptr) {
        return;
    }
    // Id and state are copied out before the release, since the item may not exist after it. The
    // release pairs with the reference obtained from getLevelItemAt.
    std::string levelId = item->getLevelId();
    bool published = item->isPublished();
    item->release();
    // A level that is not published or has no id gives no usable invitation link, so the press
    // ends here without logging.
    if (!published || levelId.empty()) {
        return;
    }
    LumButton* invite = getInviteButton();
    if (invite->inviteButtonContainsBubble()) {
        invite->setSendThisToFriendBubble(false, 0, nullptr);
        // Jumps to the limit, so a player who has used the button gets no more hints: a press at
        // the first bubble moves the counter from 1 to 3.
        settings().setIntegerForKey(SEND_PUZZLE_COUNTER_KEY, SEND_PUZZLE_SHOWS);
        settings().flush();
    }
    if (firstLevel_) {
        invitePressed_ = true;
        logFirst("FRIENDS_INVITES", "yes");
    }
    FacebookService* facebook = FacebookService::getInstance();
    if (facebook == nullptr) {
        return;
    }
    facebook->setListener(store_);
    facebook->inviteFriends(FacebookLinks::invitationLink(levelId),
                            FacebookLinks::invitationPreviewImage());
}
