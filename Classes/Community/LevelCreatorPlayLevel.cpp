#include "Community/LevelCreatorPlayLevel.h"

#include "Board/BoardLayer.h"
#include "Challenge/TimeChallengeData.h"
#include "Challenge/TimeChallengeFinish.h"
#include "Challenge/TimeChallengeView.h"
#include "Challenge/TimerView.h"
#include "Classic/LevelSwitcher.h"
#include "Community/AutoComplete.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Community/Top5GiftLayer.h"
#include "Core/Level.h"
#include "Core/TileData.h"
#include "Online/FacebookLinks.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/AdvertisementService.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/CustomTransitionSlideInL.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/LoadingLayer.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Shell/SocialFollowLayer.h"
#include "Shell/SoundDirector.h"
#include "Shell/TransitionActionCount.h"
#include "Shell/WorldConfig.h"
#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GradientLayer.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* SOCIAL_COUNT_KEY = "game_completed_for_social";
constexpr const char* SEND_PUZZLE_KEY = "sendPuzzleCounter";
constexpr const char* FIRST_AUTOCOMPLETE_KEY = "usedFirstTimeAutocomplete";
constexpr const char* STAR_PICTURE = "universal/star_bordered.png";
constexpr const char* DEFAULT_PHOTO = "fb_user_default_image.png";
constexpr const char* RANDOM_SHARE_PICTURE = "buttons/letter_button.png";
constexpr const char* LABEL_FONT = "fonts/NotoSans-Regular.ttf";
constexpr const char* NUMBER_FONT = "fonts/Capsuula.ttf";
constexpr const char* INTERSTITIAL_PLACEMENT = "gameover";
constexpr const char* HASHTAG = "#LumoraLoop";
constexpr float TRANSITION_SECONDS = 0.45f;
constexpr int FIRST_COLOR = 2;
constexpr int SOCIAL_EVERY = 10;
constexpr int SEND_PUZZLE_BUBBLE_LIMIT = 3;
constexpr uint8_t MENU_TILE_OPACITY = 100;
// Touches in the lowest part of the screen belong to the buttons there.
constexpr float BUTTON_ZONE = 0.2f;
constexpr int MENU_BACK_MOVE_TAG = 2222;
constexpr int PROMPT_Z = 999999;
// The gradient's colour for the end of a run.
constexpr int FINISH_GRADIENT = -1;

SettingsStore& settings() {
    return SettingsStore::getInstance();
}

void playSound(gSound sound) {
    SoundDirector::getInstance()->playSound(sound);
}

void logEvent(const std::string& category, const std::string& action,
              const std::string& label = "") {
    AnalitycsManager::logEvent(category, action, label, 0);
}

bool signedInToFacebook() {
    FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn();
}

bool online() {
    return PlatformManager::isInternetConnection();
}

float screenWidth() {
    return Director::getInstance().getVisibleSize().width;
}

float screenHeight() {
    return Director::getInstance().getVisibleSize().height;
}

// A board of nothing but empty cells is solved as it stands and could never be completed.
bool hasTileToTurn(const Level* level) {
    if (level == nullptr) {
        return false;
    }
    for (int i = 0; i < level->getTilesCount(); ++i) {
        if (level->getTileAt(i)->getType() != LOOP_TILE_EMPTY) {
            return true;
        }
    }
    return false;
}

// Widened on 4:3 screens.
float aspectScaled(float value) {
    auto metrics = SpaceDirector::getInstance();
    return metrics->isAspectRatio4to3() ? value * metrics->getAspectRatio() : value;
}

} // namespace

int LevelCreatorPlayLevel::linkPlayersWaiting_ = 0;

LevelCreatorPlayLevel* LevelCreatorPlayLevel::create() {
    auto* player = new LevelCreatorPlayLevel();
    return autoreleasedOrNull(player, player->init());
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createPlayRandomFBLevel(const std::string& userId) {
    LevelCreatorPlayLevel* player = create();
    if (player == nullptr) {
        return nullptr;
    }
    player->isPlayingRandomLevel_ = true;
    player->countsPlays_ = true;
    player->setMenuState(LUM_STATE_LOADING, false);
    player->waitForContent();
    player->getGetLevelModel()->performHttpRequest(userId);
    return player;
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createPlayAppLinkLevel(const std::string& levelId) {
    LevelCreatorPlayLevel* player = create();
    if (player == nullptr) {
        return nullptr;
    }
    player->countsPlays_ = true;
    player->openedFromLink_ = true;
    ++linkPlayersWaiting_;
    player->waitForContent();
    player->getGetLevelModel()->performHttpRequestLevel(levelId);
    return player;
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createTop5Levels() {
    LevelCreatorPlayLevel* player = create();
    if (player == nullptr) {
        return nullptr;
    }
    player->isPlayingTop5Levels_ = true;
    player->countsPlays_ = true;
    player->getHud()->setIsTop5Level(true);
    LevelSwitcher* switcher = player->getHud()->getLevelSwitcher();
    switcher->getPreviousArrow()->setVisible(false);
    switcher->getNextArrow()->setVisible(false);
    switcher->getPreviousArrow()->setVoidTouchDownCallback(
        [player] { player->switchLevelsLeft(); });
    switcher->getNextArrow()->setVoidTouchDownCallback([player] { player->switchLevelsRight(); });
    player->getAuthorPhoto();
    player->placeStar(0);
    player->setMenuState(LUM_STATE_LOADING, false);
    player->getBackground()->setOpacity(15);
    player->waitForContent();
    player->getTopFiveModel()->getTopFiveRequestModel()->performHttpRequest(
        gameplugin::UserInfo::getUserId());
    return player;
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createTimeChallengeLevels() {
    LevelCreatorPlayLevel* player = create();
    if (player == nullptr) {
        return nullptr;
    }
    player->isTimeChallenge_ = true;
    player->isPlayingTop5Levels_ = true;
    player->countsPlays_ = true;
    // Results a stopped earlier run left unconfirmed go out from now on.
    TimeChallengeData::getInstance();
    player->getGradientBg()->setOpacity(0);
    LevelCreatorPlayLevelHUDLayer* hud = player->getHud();
    hud->setIsTimeChallange(true);
    hud->getLevelSwitcher()->setVisible(false);
    player->getTimeChallengeView();
    player->setMenuState(LUM_STATE_LOADING, false);
    player->waitForContent();
    LevelsTopFiveDataModel* model = player->getTopFiveModel();
    if (!model->didDownloadTimeChallengeData()) {
        model->getTopFiveRequestModel()->performHttpRequest(gameplugin::UserInfo::getUserId());
    }
    return player;
}

void LevelCreatorPlayLevel::openAppLinkLevelIfPending() {
    std::string levelId = settings().getStringForKey(APP_LINK_KEY, "");
    if (levelId.empty() || linkPlayersWaiting_ > 0 ||
        !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    pushInNewScene(createPlayAppLinkLevel(levelId));
    if (!settings().getBoolForKey("analytics_notFirstSession", false)) {
        logEvent("FIRST_SESSION", "FROM_FACEBOOK", "yes");
    }
}

void LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel* player, int transitionTag) {
    Scene* scene = Scene::create();
    if (scene == nullptr || player == nullptr) {
        return;
    }
    scene->addChild(player, 0, CONTENT_TAG);
    CustomTransitionSlideInR* transition =
        CustomTransitionSlideInR::create(TRANSITION_SECONDS, scene);
    transition->setTag(transitionTag);
    transition->setDelegate(player);
    Director::getInstance().pushScene(transition);
}

LevelCreatorPlayLevel::~LevelCreatorPlayLevel() {
    if (openedFromLink_ && waiting_) {
        --linkPlayersWaiting_;
    }
    if (getLevelModel_ != nullptr) {
        getLevelModel_->setLevelDelegate(nullptr);
        getLevelModel_->release();
    }
    if (topFiveModel_ != nullptr) {
        topFiveModel_->release();
    }
    if (requestsModel_ != nullptr) {
        requestsModel_->release();
    }
    if (authorPhoto_ != nullptr) {
        SPHTTPRequestHelper::getInstance()->removeObject(authorPhoto_);
    }
    if (sharing_) {
        PlatformManager::setShareDidFinishCallBack({});
        Director::getInstance().setTouchEnabled(true);
    }
    // The finish screen turns touch input off while it moves.
    if (isTimeChallenge_) {
        Director::getInstance().setTouchEnabled(true);
    }
    if (currentLevel_ != nullptr) {
        currentLevel_->release();
    }
}

bool LevelCreatorPlayLevel::init() {
    if (!LumLayer::init()) {
        return false;
    }
    enableBackKey();
    connectHud();
    setMenuState(LUM_STATE_PLAYING, false);
    applyColor(FIRST_COLOR);
    getBoard()->getColorTheme()->setTheme(FIRST_COLOR);
    return true;
}

BoardLayer* LevelCreatorPlayLevel::getBoard() {
    if (board_ == nullptr) {
        board_ = BoardLayer::create();
        addChild(board_, BOARD_Z);
    }
    return board_;
}

LevelCreatorPlayLevelHUDLayer* LevelCreatorPlayLevel::getHud() {
    if (hud_ == nullptr) {
        hud_ = LevelCreatorPlayLevelHUDLayer::create();
        addChild(hud_, HUD_Z);
    }
    return hud_;
}

LevelCompleteLayer* LevelCreatorPlayLevel::getCompleteLayer() const {
    return dynamic_cast<LevelCompleteLayer*>(getChildByTag(LevelCompleteLayer::TAG));
}

void LevelCreatorPlayLevel::setCurrentLevel(LevelCreatedItem* item) {
    assignRetained(currentLevel_, item);
}

void LevelCreatorPlayLevel::connectHud() {
    LevelCreatorPlayLevelHUDLayer* hud = getHud();
    auto select = [this](Ref* sender) { didSelectButton(sender); };
    hud->getPauseButton()->setTouchDownCallback(select);
    hud->getReplayButton()->setTouchDownCallback(select);
    hud->getBackButton()->setTouchDownCallback(select);
}

bool LevelCreatorPlayLevel::hudMoving() {
    return getHud()->isMenuAnimating();
}

LoadingLayer* LevelCreatorPlayLevel::getLoading() {
    if (loading_ == nullptr) {
        loading_ = LoadingLayer::create();
        addChild(loading_, BUTTONS_Z);
    }
    return loading_;
}

LevelGetRandomHttpModel* LevelCreatorPlayLevel::getGetLevelModel() {
    if (getLevelModel_ == nullptr) {
        getLevelModel_ = LevelGetRandomHttpModel::create();
        getLevelModel_->retain();
        getLevelModel_->setLevelDelegate(this);
    }
    return getLevelModel_;
}

LevelsTopFiveDataModel* LevelCreatorPlayLevel::getTopFiveModel() {
    if (topFiveModel_ == nullptr) {
        topFiveModel_ = new LevelsTopFiveDataModel(isTimeChallenge_
                                                       ? LevelsTopFiveDataModel::TIME_CHALLENGE_FILE
                                                       : LevelsTopFiveDataModel::TOP_FIVE_FILE);
    }
    return topFiveModel_;
}

TimeChallengeView* LevelCreatorPlayLevel::getTimeChallengeView() {
    if (timeChallengeView_ == nullptr) {
        timeChallengeView_ = TimeChallengeView::create();
        addChild(timeChallengeView_, TimeChallengeView::Z_ORDER);
    }
    return timeChallengeView_;
}

LevelsRequestsDataModel* LevelCreatorPlayLevel::getRequestsModel() {
    if (requestsModel_ == nullptr) {
        requestsModel_ = new LevelsRequestsDataModel();
    }
    return requestsModel_;
}

Label* LevelCreatorPlayLevel::getSiteURLLabel() {
    if (siteLabel_ == nullptr) {
        float fontSize = SpaceDirector::getInstance()->getScaledFontSize(48);
        siteLabel_ =
            Label::create(HASHTAG, NUMBER_FONT, fontSize, Size::ZERO, TextAlignment::Center);
        addChild(siteLabel_, AUTHOR_Z);
        siteLabel_->setPosition(0.5f * screenWidth(), 0.15f * screenHeight());
        siteLabel_->setVisible(false);
    }
    return siteLabel_;
}

LumButton* LevelCreatorPlayLevel::getSkipButton() {
    if (skipButton_ == nullptr) {
        float side = aspectScaled(0.2f * screenWidth());
        skipButton_ = LumButton::createAndConfigure(LUM_TAG_SKIP, Size(side, 0.4f * side));
        addChild(skipButton_, BUTTONS_Z);
        skipButton_->setPosition(0.2f * screenWidth(), 0.07f * screenHeight());
        skipButton_->setVisible(false);
        skipButton_->setVoidTouchDownCallback([this] { didSelectNextButton(); });
    }
    return skipButton_;
}

LumButton* LevelCreatorPlayLevel::getCompleteButton() {
    if (completeButton_ == nullptr) {
        float side = aspectScaled(0.2f * screenWidth());
        completeButton_ = LumButton::createAndConfigure(LUM_TAG_COMPLETE, Size(side, 0.4f * side));
        addChild(completeButton_, BUTTONS_Z);
        completeButton_->setPosition(0.5f * screenWidth(), 0.07f * screenHeight());
        completeButton_->setVisible(false);
        completeButton_->setVoidTouchDownCallback([this] { useAutoComplete(); });
    }
    return completeButton_;
}

// Author.

SPURLImage* LevelCreatorPlayLevel::getAuthorPhoto() {
    if (authorPhoto_ == nullptr) {
        float side = 0.135f * screenWidth();
        authorPhoto_ = SPURLImage::create(DEFAULT_PHOTO);
        authorPhoto_->setScale(side / authorPhoto_->getContentSize().width);
        photoHome_ = Vec2(0.15f * screenWidth(), screenHeight() - 0.125f * screenWidth());
        authorPhoto_->setPosition(photoHome_);
        addChild(authorPhoto_, AUTHOR_Z);
        // The white frame is the photo's child, drawn behind it.
        photoFrame_ = Sprite::create();
        authorPhoto_->addChild(photoFrame_, -1, PHOTO_FRAME_TAG);
        fitPhotoFrame();
    }
    return authorPhoto_;
}

Label* LevelCreatorPlayLevel::getAuthorLabel() {
    if (authorLabel_ == nullptr) {
        SPURLImage* photo = getAuthorPhoto();
        int type = SpaceDirector::getInstance()->getDeviceSizeType();
        float fontSize = SpaceDirector::getInstance()->getScaledFontSize(
            (type == SpaceDirector::DEVICE_SIZE_HD ? 58 : 48) * 0.75f);
        authorLabel_ = Label::create("", LABEL_FONT, fontSize, Size::ZERO, TextAlignment::Left);
        authorLabel_->setAnchorPoint(Vec2(0, 0.5f));
        authorLabel_->setPosition(0.15f * screenWidth() + 0.65f * photo->getContentSize().width,
                                  screenHeight() - 0.125f * screenWidth());
        addChild(authorLabel_, AUTHOR_Z);
    }
    return authorLabel_;
}

void LevelCreatorPlayLevel::placeStar(int place) {
    SPURLImage* photo = getAuthorPhoto();
    if (placeStar_ == nullptr) {
        placeStar_ = Sprite::create(STAR_PICTURE);
        if (placeStar_ == nullptr) {
            placeStar_ = Sprite::create();
        }
        photo->addChild(placeStar_, 1);
        placeLabel_ = Label::create("", NUMBER_FONT, 20, Size::ZERO, TextAlignment::Center);
        placeLabel_->setColor(Color3B::BLACK);
        placeLabel_->setAnchorPoint(Vec2(0.5f, 0.6f));
        Size star = placeStar_->getContentSize();
        placeLabel_->setPosition(star.width / 2, star.height / 2);
        placeStar_->addChild(placeLabel_);
        fitPhotoFrame();
    }
    placeStar_->setVisible(place > 0);
    placeLabel_->setString(place > 0 ? std::to_string(place) : "");
}

void LevelCreatorPlayLevel::requestAuthorPhoto() {
    if (currentLevel_ == nullptr || isTimeChallenge_) {
        return;
    }
    SPURLImage* photo = getAuthorPhoto();
    int side = static_cast<int>(0.135f * screenWidth());
    SPHTTPRequestHelper::getInstance()->loadImageFromURL(
        FacebookLinks::profilePictureUrl(currentLevel_->getUserId(), side, side), PHOTO_REQUEST_TAG,
        photo);
}

// The frame and the star live in the photo's own space, which a downloaded picture changes
// (keeping them in place on the screen).
void LevelCreatorPlayLevel::fitPhotoFrame() {
    Size own = authorPhoto_->getContentSize();
    photoFrame_->setScale(1);
    photoFrame_->setTextureRect(Rect(0, 0, 1.06f * own.width, 1.06f * own.height));
    photoFrame_->setPosition(own.width / 2, own.height / 2);
    if (placeStar_ != nullptr) {
        placeStar_->setScale(0.4f * own.height / placeStar_->getContentSize().height);
        placeStar_->setPosition(0, own.height);
        placeLabel_->setScale(1 / placeStar_->getScale());
    }
}

void LevelCreatorPlayLevel::setAuthorLabelText() {
    if (isTimeChallenge_) {
        return;
    }
    std::string name = currentLevel_ != nullptr ? currentLevel_->getUserNameSurnameUppercase() : "";
    getAuthorLabel()->setString(name.empty() ? "" : "PUZZLE BY\n" + name);
    getAuthorLabel()->setOpacity(menuState_ == LUM_STATE_MENU_OPEN ? 0 : 255);
}

// Shown: back at home, faded in after 0.15 s; hidden: 1.2 heights up, faded out.
void LevelCreatorPlayLevel::showAuthor(bool shown, bool animated) {
    SPURLImage* photo = getAuthorPhoto();
    Node* frame = photoFrame_;
    Label* label = getAuthorLabel();
    float lift = 1.2f * photo->getBoundingBox().size.height;
    Vec2 away(photoHome_.x, photoHome_.y + lift);
    for (Node* part : {static_cast<Node*>(photo), frame, static_cast<Node*>(label)}) {
        part->stopAllActions();
    }
    if (!animated) {
        photo->setPosition(shown ? photoHome_ : away);
        for (Node* part : {static_cast<Node*>(photo), frame, static_cast<Node*>(label)}) {
            part->setOpacity(shown ? 255 : 0);
        }
        return;
    }
    if (shown) {
        auto fadeIn = [] {
            return Sequence::create({Delay::create(0.15f), FadeTo::create(0.15f, 255)});
        };
        photo->runAction(fadeIn());
        frame->runAction(fadeIn());
        label->runAction(fadeIn());
        photo->runAction(
            Sequence::create({Delay::create(0.15f),
                              EaseElasticOut::create(MoveTo::create(0.35f, photoHome_), 0.75f)}));
        return;
    }
    photo->runAction(
        Spawn::create({FadeTo::create(0.1f, 0), EaseIn::create(MoveTo::create(0.1f, away), 1.5f)}));
    frame->runAction(FadeTo::create(0.05f, 0));
    label->runAction(FadeTo::create(0.15f, 0));
}

// Menu states.

void LevelCreatorPlayLevel::setMenuState(LUM_STATE state, bool animated) {
    if (state == menuState_) {
        return;
    }
    LevelCreatorPlayLevelHUDLayer* hud = getHud();
    LumButton* back = hud->getBackButton();
    back->stopActionByTag(MENU_BACK_MOVE_TAG);
    float backWidth = back->getContentSize().width;
    Vec2 backOut(-1.2f * backWidth, back->getPositionY());
    Vec2 backIn(0.8f * backWidth, back->getPositionY());
    bool hasAuthor = authorPhoto_ != nullptr;
    switch (state) {
    case LUM_STATE_MENU_OPEN: {
        back->setVisible(true);
        Action* move = back->runAction(EaseElasticOut::create(MoveTo::create(0.4f, backIn), 0.6f));
        move->setTag(MENU_BACK_MOVE_TAG);
        if (hasAuthor) {
            showAuthor(false, animated);
        }
        break;
    }
    case LUM_STATE_PLAYING: {
        if (animated) {
            Action* move = back->runAction(Sequence::create(
                {EaseIn::create(MoveTo::create(0.3f, backOut), 2), Hide::create()}));
            move->setTag(MENU_BACK_MOVE_TAG);
        } else {
            back->setPosition(backOut);
            back->setVisible(false);
        }
        if (hasAuthor && currentLevel_ != nullptr) {
            showAuthor(true, animated);
        }
        break;
    }
    case LUM_STATE_LOADING:
        back->setVisible(true);
        back->setPosition(backIn);
        hud->getPauseButton()->setVisible(false);
        if (hasAuthor) {
            showAuthor(false, false);
        }
        break;
    case LUM_STATE_INTRO: {
        Action* move = back->runAction(
            Sequence::create({EaseIn::create(MoveTo::create(0.3f, backOut), 2), Hide::create()}));
        move->setTag(MENU_BACK_MOVE_TAG);
        break;
    }
    default:
        break;
    }
    menuState_ = state;
    bool menuOpen = state == LUM_STATE_MENU_OPEN;
    hud->setMenuOn(menuOpen, animated);
    if (isPlayingTop5Levels_) {
        getBoard()->setAsMenuStateOn(menuOpen, animated);
    } else {
        getBoard()->setAllTilesTextureOpacityTo(menuOpen ? MENU_TILE_OPACITY : 255, animated);
    }
}

// Waiting for content.

void LevelCreatorPlayLevel::waitForContent() {
    waiting_ = true;
    getLoading()->runAnimation([this](int steps) { onWaitingStep(steps); });
}

void LevelCreatorPlayLevel::stopWaiting() {
    if (openedFromLink_ && waiting_) {
        --linkPlayersWaiting_;
    }
    waiting_ = false;
    getLoading()->stopAnimation(true, {});
}

void LevelCreatorPlayLevel::onWaitingStep(int steps) {
    if (!waiting_) {
        return;
    }
    if (isPlayingTop5Levels_) {
        LevelsTopFiveDataModel* model = getTopFiveModel();
        if (model->getDidFetchLevels() ||
            (isTimeChallenge_ && model->didDownloadTimeChallengeData())) {
            stopWaiting();
            tryToSwitchNextLevelInTop5();
        } else if (steps >= WAITING_LIMIT) {
            stopWaiting();
            goBackFromButton();
        }
        return;
    }
    if (currentLevel_ != nullptr) {
        stopWaiting();
        if (openedFromLink_) {
            showAppLinkLevel();
        } else {
            showRandomLevel();
        }
    } else if (steps >= WAITING_LIMIT) {
        stopWaiting();
        didSelectNextButton();
    }
}

// A level without a board to play counts as none: the waiting limit ends the screen.
void LevelCreatorPlayLevel::didReceiveLevelDataFrom(LevelGetRandomHttpModel*,
                                                    LevelCreatedItem* item) {
    if (item == nullptr) {
        return;
    }
    if (hasTileToTurn(item->getLevel())) {
        setCurrentLevel(item);
    } else {
        log("LevelCreatorPlayLevel: level %s has no tile to turn", item->getLevelId().c_str());
    }
    item->release();
}

void LevelCreatorPlayLevel::didNotReceiveLevelDataFrom(LevelGetRandomHttpModel*) {}

void LevelCreatorPlayLevel::showRandomLevel() {
    setMenuState(LUM_STATE_PLAYING, true);
    getHud()->getPauseButton()->setVisible(true);
    getSkipButton()->setVisible(false);
    getCompleteButton()->setVisible(false);
    createAutoComplete();
    loadLevelFromLevelCreatedItem();
    requestAuthorPhoto();
    currentLevel_->setIsRandomLevel(1);
    setAuthorLabelText();
}

// The link's level id is forgotten only now that its level is here.
void LevelCreatorPlayLevel::showAppLinkLevel() {
    loadLevelFromLevelCreatedItem();
    requestAuthorPhoto();
    setAuthorLabelText();
    showAuthor(true, true);
    settings().setStringForKey(APP_LINK_KEY, "");
    settings().flush();
}

void LevelCreatorPlayLevel::applyCurrentColor() {
    Level* level = currentLevel_ != nullptr ? currentLevel_->getLevel() : nullptr;
    int color = level != nullptr ? level->getLevelColor() : 0;
    if (color == 0) {
        shuffleThemeColor();
    } else {
        setThemeColor(color);
    }
    applySceneColor(true);
    getBoard()->getColorTheme()->setTheme(getThemeColor());
}

void LevelCreatorPlayLevel::loadLevelFromLevelCreatedItem() {
    if (currentLevel_ == nullptr || currentLevel_->getLevel() == nullptr) {
        return;
    }
    playSound(SOUND_NEW_LOOP);
    applyCurrentColor();
    BoardLayer* board = getBoard();
    board->setVisible(true);
    board->setLocalZOrder(BOARD_Z);
    board->setLevel(currentLevel_->getLevel(), LOOP_LEVELS_ANIMATION_POP_IN, true);
    if (!isPlayingTop5Levels_) {
        board->getCarpet()->setPosition(0.5f * screenWidth(), 0.5f * screenHeight());
    }
    if (currentLevel_->isMyLevel()) {
        board->shuffleAllTiles(false);
    }
}

// Auto-complete.

void LevelCreatorPlayLevel::createAutoComplete() {
    if (autoComplete_ != nullptr) {
        return;
    }
    float side = aspectScaled(0.225f * screenWidth());
    autoComplete_ = AutoComplete::createWithSize(side);
    addChild(autoComplete_, BUTTONS_Z);
    autoComplete_->setShowPoint(Vec2(screenWidth() - side / 2, side / 2));
    autoComplete_->setHidePoint(Vec2(screenWidth() + side / 2, -side / 2));
    autoComplete_->setPosition(autoComplete_->getShowPoint());
    autoComplete_->setDidSelectCallback([this](AutoComplete*) { useAutoComplete(); });
}

void LevelCreatorPlayLevel::useAutoComplete() {
    if (autoComplete_ == nullptr || getCompleteLayer() != nullptr ||
        getBoard()->isSchemeCorrect()) {
        return;
    }
    autoComplete_->use(false, [this](bool available) {
        if (!available) {
            return;
        }
        if (!settings().getBoolForKey(FIRST_AUTOCOMPLETE_KEY, false)) {
            settings().setBoolForKey(FIRST_AUTOCOMPLETE_KEY, true);
            settings().flush();
            logEvent("SCREEN_GLOBAL_PUZZLES", "USED_AUTOCOMPLETE");
        }
        autoComplete_->setTouchEnabled(false);
        Director::getInstance().setTouchEnabled(false);
        for (LumButton* button : {getSkipButton(), getCompleteButton()}) {
            button->runAction(FadeTo::create(0.3f, 0));
        }
        getBoard()->completeCorrectScheme([this] {
            Director::getInstance().setTouchEnabled(true);
            completeLevel();
        });
    });
}

// Touches.

bool LevelCreatorPlayLevel::onTouchBegan(Touch* touch, Event*) {
    if (touch->getId() == 1) {
        return true;
    }
    Vec2 location = touch->getLocation();
    if (getCompleteLayer() != nullptr) {
        return touchOnOverlay(location);
    }
    if (menuState_ == LUM_STATE_MENU_OPEN) {
        if (location.y > BUTTON_ZONE * screenHeight() && !hudMoving()) {
            playSound(SOUND_CLOSE_SETTINGS);
            setMenuState(LUM_STATE_PLAYING, true);
            if (autoComplete_ != nullptr) {
                autoComplete_->setHidden(false);
            }
        }
        return true;
    }
    return touchOnBoard(location);
}

bool LevelCreatorPlayLevel::touchOnOverlay(Vec2 location) {
    LevelCompleteLayer* overlay = getCompleteLayer();
    showInterstitialIfDue();
    if (overlay->getNumberOfRunningActions() > 0 || overlay->isPresenting() ||
        location.y <= BUTTON_ZONE * screenHeight()) {
        return true;
    }
    LumButton* favourite = overlay->showsFavourite() ? overlay->getFavouriteButton() : nullptr;
    if (favourite != nullptr && favourite->containsFullSlotsBubble()) {
        favourite->setSlotsFullBubble(false, 0, {});
        return true;
    }
    didSelectNextButton();
    return true;
}

void LevelCreatorPlayLevel::showInterstitialIfDue() {
    WorldConfig& world = WorldConfig::getInstance();
    AdvertisementService* ads = AdvertisementService::getInstance();
    if (world.getPuzzlesSinceInterstitial() > 3 && ads != nullptr &&
        ads->isAvailable(INTERSTITIAL_PLACEMENT)) {
        ads->show(INTERSTITIAL_PLACEMENT);
        world.setPuzzlesSinceInterstitial(0);
    }
}

bool LevelCreatorPlayLevel::touchOnBoard(Vec2 location) {
    BoardLayer* board = getBoard();
    if (!board->isVisible() || board->getLevel() == nullptr || board->isSchemeCorrect() ||
        !board->getCarpet()->getBoundingBox().containsPoint(board->convertToNodeSpace(location))) {
        return false;
    }
    LoopTile* tile = board->touchTile(location);
    if (tile == nullptr) {
        return false;
    }
    tile->setReceiverCallback([this](Ref*, int) { checkCompletion(); });
    tile->rotateBy(90, true);
    if (tile->getType() != LOOP_TILE_EMPTY) {
        playSound(SOUND_ROTATE);
    }
    return true;
}

void LevelCreatorPlayLevel::checkCompletion() {
    if (getBoard()->isSchemeCorrect()) {
        completeLevel();
    }
}

// Completion.

void LevelCreatorPlayLevel::completeLevel() {
    if (getCompleteLayer() != nullptr || currentLevel_ == nullptr) {
        return;
    }
    if (isTimeChallenge_) {
        getTimeChallengeView()->getTimer()->stop();
    }
    if (isPlayingTop5Levels_) {
        logEvent("SCREEN_TOP_5", "PUZZLE_COMPLETED");
        logEvent("GAME_STATS", "GLOBAL_LVL_COMPLETED");
    } else if (isPlayingRandomLevel_) {
        logEvent("GAME_STATS", "GLOBAL_LVL_COMPLETED");
    } else if (isPlayingFriendLevel_) {
        logEvent("GAME_STATS", "FRIEND_LVL_COMPLETED");
    }
    playSound(SOUND_COMPLETE_LOOP);
    if (isPlayingTop5Levels_) {
        getGradientBg()->runAction(FadeTo::create(0.33f, 0));
    }
    WorldConfig& world = WorldConfig::getInstance();
    world.setPuzzlesSinceInterstitial(world.getPuzzlesSinceInterstitial() + 1);
    addCompleteLayer();
    reportPlay();
    getBoard()->showAsCompleted(SOLVED_BOARD_Z);
    getHud()->getPauseButton()->setVisible(false);
    if (levelPlayDelegate_ != nullptr) {
        levelPlayDelegate_->didCompleteLevel(currentLevel_);
    }
}

void LevelCreatorPlayLevel::addCompleteLayer() {
    LevelCompleteLayer* overlay = LevelCompleteLayer::create();
    overlay->setBackgroundColor(getLevelCompletedBgColorFor(getThemeColor()));
    addChild(overlay, OVERLAY_Z, LevelCompleteLayer::TAG);
    if (autoComplete_ != nullptr) {
        autoComplete_->setHidden(true);
    }
    if (isTimeChallenge_) {
        overlay->setShoButtons(false, false, false, true, false);
        overlay->startPresentation();
        return;
    }
    bool mine = currentLevel_->isMyLevel();
    bool like = isPlayingTop5Levels_ || (!mine && signedInToFacebook());
    bool inviting = mine && signedInToFacebook();
    bool favourite = !mine;
    auto select = [this](Ref* sender) { didSelectButton(sender); };
    if (like) {
        LumButton* button = overlay->getLikeButton();
        if (currentLevel_->isLiked()) {
            flipButton(button, LUM_TAG_LIKE, LUM_TAG_LIKE_PRESSED);
        }
        button->setTouchDownCallback(select);
    }
    if (inviting) {
        LumButton* button = overlay->getInviteButton();
        button->setVoidTouchDownCallback([this] { invite(); });
        int shown = settings().getIntegerForKey(SEND_PUZZLE_KEY, 0);
        if (shown <= 2) {
            settings().setIntegerForKey(SEND_PUZZLE_KEY, shown + 1);
            settings().flush();
            button->setSendThisToFriendBubble(true, 1.0f, {});
        }
    }
    LumButton* share = overlay->getShareButton();
    share->setVoidTouchDownCallback([this] { shareSnapshot(); });
    if (isPlayingRandomLevel_) {
        share->getContentSprite()->setTexture(RANDOM_SHARE_PICTURE);
    }
    if (favourite) {
        LumButton* button = overlay->getFavouriteButton();
        if (currentLevel_->isFavourited()) {
            flipButton(button, LUM_TAG_FAVOURITE, LUM_TAG_FAVOURITE_PRESSED);
        }
        button->setTouchDownCallback(select);
    }
    overlay->setShoButtons(true, like, inviting, false, favourite);
    overlay->startPresentation();
}

void LevelCreatorPlayLevel::queueUpdate(LEVEL_UPDATE::PARAM paramType, int value, bool sendNow) {
    if (currentLevel_ == nullptr || currentLevel_->getLevelId().empty()) {
        return;
    }
    // The queue's timer keeps sending what the server has not confirmed yet.
    LevelsRequestsDataModel* queue = getRequestsModel();
    queue->addRequestLevelUpdate(gameplugin::UserInfo::getUserId(), currentLevel_->getLevelId(),
                                 paramType, value);
    if (sendNow) {
        queue->checkForRequestQueue(0);
    }
}

void LevelCreatorPlayLevel::reportPlay() {
    if (isPlayingTop5Levels_) {
        getTopFiveModel()->savePlayedToday(currentLevel_->getLevelId(),
                                           gameplugin::UserInfo::getUserId());
        if (countsPlays_ && !isTimeChallenge_) {
            queueUpdate(LEVEL_UPDATE::PLAYED, 1, true);
        }
        return;
    }
    if (countsPlays_ && signedInToFacebook() && !currentLevel_->isMyLevel()) {
        queueUpdate(LEVEL_UPDATE::PLAYED, 1, !isPlayingRandomLevel_);
    }
}

// Buttons.

void LevelCreatorPlayLevel::didSelectButton(Ref* sender) {
    auto* button = dynamic_cast<LumButton*>(sender);
    if (button == nullptr) {
        return;
    }
    switch (button->getTag()) {
    case LUM_TAG_PAUSE:
        if (!countExitTap()) {
            togglePause();
        }
        break;
    case LUM_TAG_REPLAY:
        replayLevel();
        break;
    case LUM_TAG_BACK:
        goBackFromButton();
        break;
    case LUM_TAG_FAVOURITE:
    case LUM_TAG_FAVOURITE_PRESSED:
        toggleFavourite(button);
        break;
    case LUM_TAG_LIKE:
    case LUM_TAG_LIKE_PRESSED:
        toggleLike(button);
        break;
    default:
        break;
    }
}

void LevelCreatorPlayLevel::togglePause() {
    if (getCompleteLayer() != nullptr || hudMoving()) {
        return;
    }
    if (menuState_ == LUM_STATE_PLAYING) {
        playSound(SOUND_SHOW_SETTINGS);
        setMenuState(LUM_STATE_MENU_OPEN, true);
    } else if (menuState_ == LUM_STATE_MENU_OPEN) {
        playSound(SOUND_CLOSE_SETTINGS);
        setMenuState(LUM_STATE_PLAYING, true);
    } else {
        setMenuState(LUM_STATE_PLAYING, true);
    }
    if (autoComplete_ != nullptr) {
        autoComplete_->setHidden(menuState_ == LUM_STATE_MENU_OPEN);
    }
}

void LevelCreatorPlayLevel::replayLevel() {
    if (hudMoving()) {
        return;
    }
    playSound(SOUND_MENU_BUTTON);
    setMenuState(LUM_STATE_PLAYING, !isPlayingTop5Levels_);
    if (autoComplete_ != nullptr) {
        autoComplete_->setHidden(false);
    }
    loadLevelFromLevelCreatedItem();
}

void LevelCreatorPlayLevel::goBackFromButton() {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    leaving_ = true;
    if (authorPhoto_ != nullptr) {
        SPHTTPRequestHelper::getInstance()->removeObject(authorPhoto_);
    }
    if (delegate_ != nullptr) {
        delegate_->LevelCreatorPlayLevelIsRemoved(this);
    }
    Director::getInstance().popScene([](Scene* previous) -> Scene* {
        CustomTransitionSlideInL* transition =
            CustomTransitionSlideInL::create(TRANSITION_SECONDS, previous);
        if (transition != nullptr) {
            transition->setDelegate(
                dynamic_cast<CustomTransitionDelegate*>(previous->getChildByTag(CONTENT_TAG)));
        }
        return transition;
    });
}

void LevelCreatorPlayLevel::flipButton(LumButton* button, int offTag, int onTag) {
    button->setScale(1);
    button->setTag(button->getTag() == offTag ? onTag : offTag);
    button->configure();
}

void LevelCreatorPlayLevel::toggleFavourite(LumButton* button) {
    if (button->getTag() == LUM_TAG_FAVOURITE && gameplugin::UserInfo::isFavouritePuzzlesLimmit()) {
        button->setSlotsFullBubble(!button->containsFullSlotsBubble(), 0, {});
        return;
    }
    if (levelPlayDelegate_ != nullptr) {
        levelPlayDelegate_->didCompleteLevelAndSelectFavourite(currentLevel_);
    } else if (countsPlays_ && currentLevel_ != nullptr) {
        bool favourited = !currentLevel_->isFavourited();
        currentLevel_->setIsFavourited(favourited ? 1 : 0);
        gameplugin::UserInfo::addFavouritedPuzzles(favourited ? 1 : -1);
        if (isPlayingTop5Levels_ || isPlayingFavouriteLevels_ || !currentLevel_->isMyLevel()) {
            queueUpdate(LEVEL_UPDATE::FAVOURITED, favourited ? 1 : 0, true);
        }
    }
    flipButton(button, LUM_TAG_FAVOURITE, LUM_TAG_FAVOURITE_PRESSED);
}

// A like and its taking back go out under the same user id, so that the one cancels the
// other even when the player is signed out.
void LevelCreatorPlayLevel::toggleLike(LumButton* button) {
    if (levelPlayDelegate_ != nullptr) {
        levelPlayDelegate_->didCompleteLevelAndSelectLike(currentLevel_);
    } else if (countsPlays_ && currentLevel_ != nullptr) {
        bool liked = !currentLevel_->isLiked();
        currentLevel_->setIsLiked(liked ? 1 : 0);
        if (isPlayingTop5Levels_ || isPlayingFavouriteLevels_) {
            queueUpdate(LEVEL_UPDATE::LIKED, liked ? 1 : 0, true);
        } else if (signedInToFacebook()) {
            queueUpdate(LEVEL_UPDATE::LIKED, liked ? 1 : 0, false);
        }
    }
    flipButton(button, LUM_TAG_LIKE, LUM_TAG_LIKE_PRESSED);
}

// Sharing.

void LevelCreatorPlayLevel::shareSnapshot() {
    LevelCompleteLayer* overlay = getCompleteLayer();
    if (overlay == nullptr || sharing_) {
        return;
    }
    Director::getInstance().setTouchEnabled(false);
    sharing_ = true;
    PlatformManager::setShareDidFinishCallBack([this](bool) { endSharing(); });
    playSound(SOUND_MENU_BUTTON);
    Sprite* flash = Sprite::create();
    flash->setTextureRect(Rect(0, 0, screenWidth(), screenHeight()));
    flash->setAnchorPoint(Vec2::ZERO);
    flash->setOpacity(0);
    addChild(flash, AUTHOR_Z + 1);
    flash->runAction(Sequence::create({CallFunction::create([] { playSound(SOUND_SHARE); }),
                                       FadeIn::create(0.02f), Delay::create(0.1f),
                                       FadeOut::create(0.4f), CallFunction::create([this, flash] {
                                           flash->removeFromParent();
                                           takeSharePicture();
                                       })}));
}

void LevelCreatorPlayLevel::takeSharePicture() {
    LevelCompleteLayer* overlay = getCompleteLayer();
    Scene* scene = getScene();
    if (overlay == nullptr || scene == nullptr) {
        endSharing();
        return;
    }
    std::vector<LumButton*> buttons = overlay->existingButtons();
    bool authorShown = authorPhoto_ != nullptr && authorPhoto_->isVisible();
    getSiteURLLabel()->setVisible(true);
    for (LumButton* button : buttons) {
        button->setVisible(false);
    }
    overlay->getLogo()->setVisible(true);
    if (authorShown) {
        authorPhoto_->setVisible(false);
        getAuthorLabel()->setVisible(false);
    }
    const Size& size = scene->getContentSize();
    RenderTexture* picture =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (picture != nullptr) {
        picture->render(scene);
    }
    getSiteURLLabel()->setVisible(false);
    for (LumButton* button : buttons) {
        button->setVisible(true);
    }
    overlay->getLogo()->setVisible(false);
    if (authorShown) {
        authorPhoto_->setVisible(true);
        getAuthorLabel()->setVisible(true);
    }
    bool saved =
        picture != nullptr &&
        picture->saveToFile(SNAPSHOT_FILE, true, [](RenderTexture*, const std::string& path) {
            PlatformManager::share(path.c_str(),
                                   "Play this Lumora Loop puzzle with me! #LumoraLoop");
        });
    if (!saved) {
        log("LevelCreatorPlayLevel: the share picture could not be made");
        endSharing();
    }
}

void LevelCreatorPlayLevel::endSharing() {
    sharing_ = false;
    PlatformManager::setShareDidFinishCallBack({});
    Director::getInstance().setTouchEnabled(true);
    if (LevelCompleteLayer* overlay = getCompleteLayer()) {
        for (LumButton* button : overlay->existingButtons()) {
            button->setVisible(true);
            button->setActive(true);
        }
    }
}

void LevelCreatorPlayLevel::invite() {
    if (!online()) {
        CheckInternetLayer* notice = CheckInternetLayer::create();
        notice->setAutoRemove(true);
        addChild(notice, PROMPT_Z);
        notice->setActive(true, true);
        return;
    }
    if (currentLevel_ == nullptr || !currentLevel_->isMyLevel() || !currentLevel_->isPublished() ||
        currentLevel_->getLevelId().empty()) {
        return;
    }
    LevelCompleteLayer* overlay = getCompleteLayer();
    if (overlay != nullptr && overlay->getInviteButton()->inviteButtonContainsBubble()) {
        overlay->getInviteButton()->setSendThisToFriendBubble(false, 0, {});
        settings().setIntegerForKey(SEND_PUZZLE_KEY, SEND_PUZZLE_BUBBLE_LIMIT);
        settings().flush();
    }
    if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->inviteFriends(FacebookLinks::invitationLink(currentLevel_->getLevelId()),
                                FacebookLinks::invitationPreviewImage());
    }
}

// Moving on.

void LevelCreatorPlayLevel::didSelectNextButton() {
    if (currentLevel_ == nullptr) {
        goBack();
        return;
    }
    if (showSocialPromptIfDue()) {
        return;
    }
    if (isPlayingRandomLevel_) {
        if (online()) {
            openNextRandomLevel();
        } else {
            goBack();
        }
        return;
    }
    if (isPlayingTop5Levels_) {
        tryToSwitchNextLevelInTop5();
        return;
    }
    goBack();
}

// Every eleventh "next" offers the first network the player does not follow yet.
bool LevelCreatorPlayLevel::showSocialPromptIfDue() {
    if (SocialFollowLayer::followsAll()) {
        return false;
    }
    int count = settings().getIntegerForKey(SOCIAL_COUNT_KEY, 0);
    if (count < SOCIAL_EVERY) {
        settings().setIntegerForKey(SOCIAL_COUNT_KEY, count + 1);
        settings().flush();
        return false;
    }
    if (getChildByTag(SOCIAL_FOLLOW_TAG) != nullptr) {
        return true;
    }
    settings().setIntegerForKey(SOCIAL_COUNT_KEY, 0);
    settings().flush();
    SocialFollowLayer* prompt = SocialFollowLayer::createWithType(
        static_cast<SOCIAL_TYPE>(SocialFollowLayer::firstNotFollowed()));
    if (prompt == nullptr) {
        return false;
    }
    getHud()->getPauseButton()->setVisible(false);
    addChild(prompt, 10000, SOCIAL_FOLLOW_TAG);
    prompt->finishCallback = [this] {
        if (Node* shown = getChildByTag(SOCIAL_FOLLOW_TAG)) {
            shown->removeFromParent();
        }
        didSelectNextButton();
    };
    return true;
}

void LevelCreatorPlayLevel::openNextRandomLevel() {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    LevelCreatorPlayLevel* next = createPlayRandomFBLevel(gameplugin::UserInfo::getUserId());
    Scene* scene = Scene::create();
    if (next == nullptr || scene == nullptr) {
        goBack();
        return;
    }
    leaving_ = true;
    next->setDelegate(delegate_);
    scene->addChild(next, 0, CONTENT_TAG);
    CustomTransitionSlideInR* transition =
        CustomTransitionSlideInR::create(TRANSITION_SECONDS, scene);
    transition->setDelegate(next);
    Director::getInstance().replaceScene(transition);
}

void LevelCreatorPlayLevel::goBack() {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    leaving_ = true;
    if (delegate_ != nullptr) {
        delegate_->LevelCreatorPlayLevelIsRemoved(this);
    }
    Director::getInstance().popScene([](Scene* previous) -> Scene* {
        CustomTransitionSlideInR* transition =
            CustomTransitionSlideInR::create(TRANSITION_SECONDS, previous);
        if (transition == nullptr) {
            return nullptr;
        }
        Node* favourites = previous->getChildByTag(FAVOURITES_SCREEN_TAG);
        Node* content = favourites != nullptr ? favourites : previous->getChildByTag(CONTENT_TAG);
        transition->setTag(favourites != nullptr ? FAVOURITES_BACK_TRANSITION_TAG
                                                 : BACK_TRANSITION_TAG);
        transition->setDelegate(dynamic_cast<CustomTransitionDelegate*>(content));
        return transition;
    });
}

void LevelCreatorPlayLevel::onBackKey() {
    if (Node* prompt = getChildByTag(SOCIAL_FOLLOW_TAG)) {
        prompt->removeFromParent();
        didSelectNextButton();
        return;
    }
    switch (menuState_) {
    case LUM_STATE_LOADING:
        goBackFromButton();
        break;
    case LUM_STATE_PLAYING:
        if (getHud()->getPauseButton()->isVisible() && getCompleteLayer() == nullptr) {
            setMenuState(LUM_STATE_MENU_OPEN, true);
            if (autoComplete_ != nullptr) {
                autoComplete_->setHidden(true);
            }
        }
        break;
    case LUM_STATE_MENU_OPEN:
        goBackFromButton();
        break;
    default:
        break;
    }
}

// Transitions.

void LevelCreatorPlayLevel::customTransitionWillStart(TransitionScene* transition) {
    if (currentLevel_ != nullptr && transitionActionCount(transition) == 0) {
        applyCurrentColor();
    }
    if (isPlayingTop5Levels_ && transition->getTag() == TOP_FIVE_TRANSITION_TAG &&
        getHud()->hasLevelSwitcher()) {
        getHud()->getLevelSwitcher()->slideOut(false);
    }
}

void LevelCreatorPlayLevel::customTransitionDidFinished(TransitionScene* transition) {
    if (transitionActionCount(transition) != 2) {
        return;
    }
    if (loadAfterTransition_) {
        setMenuState(LUM_STATE_PLAYING, false);
        getHud()->getPauseButton()->setVisible(true);
        loadLevelFromLevelCreatedItem();
        if (!currentLevel_ || !currentLevel_->isMyLevel()) {
            requestAuthorPhoto();
            setAuthorLabelText();
        } else if (authorPhoto_ != nullptr) {
            authorPhoto_->setVisible(false);
        }
    }
    if (isPlayingTop5Levels_ && transition->getTag() == TOP_FIVE_TRANSITION_TAG) {
        getHud()->setMenuOn(false, false);
    }
}

// The daily top five: played from the last place up to the first.

void LevelCreatorPlayLevel::updateTopFiveArrows(int index) {
    LevelsTopFiveDataModel* model = getTopFiveModel();
    LevelSwitcher* switcher = getHud()->getLevelSwitcher();
    int last = model->getTodayLevelsCount() - 1;
    bool dayDone = model->allLevelsCompleted();
    switcher->getPreviousArrow()->setVisible(index < last);
    bool lowerOpen =
        index > 0 &&
        (dayDone || model->isTodayLevelAvailable(index - 1, gameplugin::UserInfo::getUserId()));
    switcher->getNextArrow()->setVisible(lowerOpen);
}

void LevelCreatorPlayLevel::tryToSwitchNextLevelInTop5() {
    LevelsTopFiveDataModel* model = getTopFiveModel();
    int index = currentLevel_ == nullptr ? model->getNexNotPassedtLevelIndex()
                                         : currentLevel_->getLevelIndexNumber() - 1;
    LevelCreatedItem* item = index >= 0 ? model->getLevel(index) : nullptr;
    if (item == nullptr) {
        if (isTimeChallenge_) {
            if (getChildByTag(GIFT_TAG) != nullptr) {
                goBack();
            } else {
                showTimeChallengeFinish();
            }
        } else if (model->allLevelsCompleted() && getChildByTag(GIFT_TAG) == nullptr) {
            showGift();
        } else {
            goBack();
        }
        return;
    }
    bool withOverlay = getCompleteLayer() != nullptr;
    setCurrentLevel(item);
    item->release();
    showTopFiveLevel(index, withOverlay);
}

void LevelCreatorPlayLevel::showTopFiveLevel(int index, bool withOverlay) {
    updateTopFiveArrows(index);
    int place = currentLevel_->getLevelTopNumber();
    auto introduce = [this, place] {
        if (isTimeChallenge_) {
            showTimeChallengeRound();
            getTimeChallengeView()->getReady(true, [this] { startTimeChallengeLevel(); });
            return;
        }
        placeStar(place);
        setMenuState(LUM_STATE_INTRO, true);
        getHud()->introduceLevelNumber(place, [this] {
            loadLevelFromLevelCreatedItem();
            requestAuthorPhoto();
            setAuthorLabelText();
            getHud()->getPauseButton()->setVisible(true);
            setMenuState(LUM_STATE_PLAYING, true);
            showAuthor(true, true);
        });
    };
    if (!withOverlay) {
        applyGradientColor(currentLevel_->getLevel() != nullptr
                               ? currentLevel_->getLevel()->getLevelColor()
                               : FIRST_COLOR,
                           false, true);
        if (!isTimeChallenge_) {
            introduce();
            return;
        }
        showTimeChallengeRound();
        setMenuState(LUM_STATE_INTRO, true);
        TimeChallengeView* view = getTimeChallengeView();
        view->reset(true,
                    [this, view] { view->getReady(true, [this] { startTimeChallengeLevel(); }); });
        return;
    }
    getBoard()->setBoardMoveOutWhenCompleted();
    if (LevelCompleteLayer* overlay = getCompleteLayer()) {
        overlay->removeSelfPresentation({});
    }
    runAction(Sequence::create({Delay::create(0.5f), CallFunction::create(introduce)}));
}

void LevelCreatorPlayLevel::switchLevelsLeft() {
    if (currentLevel_ != nullptr) {
        int last = getTopFiveModel()->getTodayLevelsCount() - 1;
        switchTopFiveLevelTo(std::min(currentLevel_->getLevelIndexNumber() + 1, last));
    }
}

void LevelCreatorPlayLevel::switchLevelsRight() {
    if (currentLevel_ != nullptr) {
        switchTopFiveLevelTo(std::max(currentLevel_->getLevelIndexNumber() - 1, 0));
    }
}

void LevelCreatorPlayLevel::switchTopFiveLevelTo(int index) {
    LevelCreatedItem* item = getTopFiveModel()->getLevel(index);
    if (item == nullptr) {
        return;
    }
    setCurrentLevel(item);
    item->release();
    updateTopFiveArrows(index);
    getHud()->getLevelSwitcher()->setLevel(item->getLevelTopNumber());
    placeStar(item->getLevelTopNumber());
    loadLevelFromLevelCreatedItem();
    requestAuthorPhoto();
    setAuthorLabelText();
}

// The gift for the whole day.

// The board and the author make room for the end of a run.
void LevelCreatorPlayLevel::leaveForFinish() {
    getBoard()->setBoardMoveOutWhenCompleted();
    if (authorPhoto_ != nullptr) {
        Vec2 up(photoHome_.x, photoHome_.y + 1.2f * authorPhoto_->getBoundingBox().size.height);
        authorPhoto_->runAction(
            Spawn::create({FadeTo::create(0.15f, 0), MoveTo::create(0.15f, up)}));
        photoFrame_->runAction(FadeTo::create(0.05f, 0));
        getAuthorLabel()->runAction(FadeTo::create(0.15f, 0));
    }
    applyGradientColor(FINISH_GRADIENT, false, true);
}

void LevelCreatorPlayLevel::showGift() {
    leaveForFinish();
    if (LevelCompleteLayer* overlay = getCompleteLayer()) {
        overlay->removeSelfPresentation({});
    }
    Top5GiftLayer* gift = Top5GiftLayer::create();
    addChild(gift, Top5GiftLayer::Z_ORDER, Top5GiftLayer::TAG);
    if (getTopFiveModel()->didCollectTodayGift()) {
        logEvent("SCREEN_TOP_5", "NO_REWARD");
        gift->setPhase(3, true);
    } else {
        logEvent("GAME_STATS", "DAILY_TOP_5_FINISHED");
        gift->setReward(Random::shared().randomInt(0, 1) == 0 ? 10 : 15);
        gift->setPhase(1, true);
        gift->setDidSelectReceiveGift([this](Top5GiftLayer* layer) { collectGift(layer); });
    }
    gift->setDidNextButtonCallback([this](Top5GiftLayer*) { goBack(); });
}

// Granted once per top-five day, however often the button is reached.
void LevelCreatorPlayLevel::collectGift(Top5GiftLayer* gift) {
    LevelsTopFiveDataModel* model = getTopFiveModel();
    if (model->didCollectTodayGift()) {
        return;
    }
    AutoComplete::refreshSlots();
    logEvent("SCREEN_TOP_5", "COLLECT_GIFT", std::to_string(gift->getReward()));
    AutoComplete::addSlots(gift->getReward());
    model->receiveTodayGift();
    gift->setPhase(2, true);
}

// The time challenge: one clock over the whole run, stopped while a level is done.

void LevelCreatorPlayLevel::showTimeChallengeRound() {
    int count = getTopFiveModel()->getTodayLevelsCount();
    getTimeChallengeView()->prepareRoundumber(count - currentLevel_->getLevelTopNumber() + 1,
                                              count);
}

// Each level appears only when its countdown is over, so none is solved off the clock.
void LevelCreatorPlayLevel::startTimeChallengeLevel() {
    getTimeChallengeView()->getTimer()->run();
    loadLevelFromLevelCreatedItem();
    getHud()->getPauseButton()->setVisible(true);
    setMenuState(LUM_STATE_PLAYING, true);
}

bool LevelCreatorPlayLevel::countExitTap() {
    if (!isTimeChallenge_ || !getTimeChallengeView()->getTimer()->getRunning()) {
        return false;
    }
    if (++exitCheat_ < EXIT_TAPS) {
        return false;
    }
    goBackFromButton();
    return true;
}

void LevelCreatorPlayLevel::showTimeChallengeFinish() {
    leaveForFinish();
    Director::getInstance().setTouchEnabled(false);
    TimeChallengeView* view = getTimeChallengeView();
    view->prepareRoundumber(-1, 0);
    view->getTimer()->hide(true, {});
    if (LevelCompleteLayer* overlay = getCompleteLayer()) {
        overlay->removeSelfPresentation({});
    }
    TimeChallengeFinish* finish = TimeChallengeFinish::create(view->getTimer()->getTime());
    addChild(finish, TimeChallengeFinish::Z_ORDER, TimeChallengeFinish::TAG);
    finish->setDidNextButton([this](TimeChallengeFinish* shown) { thankForPlaying(shown); });
    finish->setOnThankYouForPlaying([this](TimeChallengeFinish*) {
        if (!leaving_) {
            didSelectNextButton();
        }
    });
    finish->setPhase(1, true, [] { Director::getInstance().setTouchEnabled(true); });
}

void LevelCreatorPlayLevel::thankForPlaying(TimeChallengeFinish* finish) {
    Director::getInstance().setTouchEnabled(false);
    finish->setPhase(2, true, [] { Director::getInstance().setTouchEnabled(true); });
}
