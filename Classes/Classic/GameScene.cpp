/*
 * Runs the classic play screen: it loads the present level, passes taps to the board, and handles
 * the pause menu, level switching, the solved overlay and sharing. Codes sent to
 * didReceiveCallback drive the level cycle of start, show, completed and leave; the board, the HUD
 * and the overlay all report through it. Button presses go to didSelectButton, which picks the
 * action by the node's tag. The present and unlocked level indices live in the settings store and
 * are read afresh when needed, while menuState_, the overlay's presence and the switch flags
 * decide which input is accepted. Play begins when the entrance transition has finished, not in
 * init.
 */
#include "Classic/GameScene.h"

#include "Board/BoardLayer.h"
#include "Classic/HUDLayer.h"
#include "Classic/LCompleteLayer.h"
#include "Classic/LevelSwitcher.h"
#include "Core/GameConstants.h"
#include "Core/LevelsDirector.h"
#include "Core/ProgressKeys.h"
#include "Online/DeploymentConfig.h"
#include "Shell/AdvertisementService.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CustomTransitionSlideInL.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"
#include "Shell/PlayGamesService.h"
#include "Shell/ScreenNavigator.h"
#include "Shell/SocialFollowLayer.h"
#include "Shell/SoundDirector.h"
#include "Shell/TransitionActionCount.h"
#include "Shell/WorldConfig.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/UrlOpener.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// Stores a zero-based index, so texts and most log labels add 1: index 0 is level 1.
constexpr const char* PRESENT_KEY = ProgressKeys::PRESENT_LEVEL;
constexpr const char* UNLOCKED_KEY = ProgressKeys::LAST_UNLOCKED;
constexpr const char* BEST_KEY = ProgressKeys::BEST_COMPLETED;
constexpr const char* SOCIAL_COUNT_KEY = ProgressKeys::COMPLETED_FOR_SOCIAL;
constexpr const char* PROMOTE_CREATOR_KEY = "promoteLevelCreator";
// Above the HUD at 1000 and below the solved overlay at 1010.
constexpr int CREATOR_PROMOTION_Z = 1006;
constexpr int CREATOR_PROMOTION_TAG = 55;
constexpr const char* PLAY_GAMES_KEY = "gplayconnected";
constexpr const char* INTERSTITIAL_PLACEMENT = "gameover";
constexpr const char* LEADERBOARD = "main";
constexpr const char* GAME_TITLE = "Lumora Loop";
constexpr const char* HASHTAG = "#LumoraLoop";

// Used until a level's own colour is known, and during the entrance when the level names none.
constexpr int FIRST_COLOR = 2;
// Marks the back button's slide so that a new slide can stop the one still running.
constexpr int MENU_BACK_MOVE_TAG = 2222;
constexpr float TRANSITION_SECONDS = lumora::TRANSITION_SECONDS;
// The accumulator must reach this before a held arrow switches levels; update adds the growing
// speed to it on each tick.
constexpr float SWITCH_STEP = 10;
// Speed gained per second of holding, which makes the switches come faster the longer an arrow is
// held.
constexpr float SWITCH_ACCELERATION = 5;
// Touches in the lowest part of the screen reach the level switcher while the menu is open.
constexpr float SWITCHER_ZONE = 0.2f;

using lumora::settings;

// A missing key reads as 0, so a fresh install begins at the first level.
int presentLevel() {
    return settings().getIntegerForKey(PRESENT_KEY, 0);
}

int lastUnlocked() {
    return settings().getIntegerForKey(UNLOCKED_KEY, 0);
}

std::string number(int value) {
    return std::to_string(value);
}

void logEvent(const std::string& category, const std::string& action, const std::string& label) {
    AnalitycsManager::logEvent(category, action, label, 0);
}

void playSound(gSound sound) {
    SoundDirector::getInstance()->playSound(sound);
}

} // namespace

Scene* GameScene::createScene() {
    Scene* scene = Scene::create();
    GameScene* layer = GameScene::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer, 0, SCENE_LAYER_TAG);
    return scene;
}

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    return autoreleasedOrNull(layer, layer->init());
}

// Global services may still point at this scene, so they are released here. The listener is
// cleared only if it is still this object, since another screen may have registered itself
// meanwhile.
GameScene::~GameScene() {
    PlayGamesService* playGames = PlayGamesService::getInstance();
    if (playGames != nullptr && playGames->getListener() == this) {
        playGames->setListener(nullptr);
    }
    // A share in progress has turned touches off for the whole app and left a callback that
    // captures this object. Without these two calls the next screen would get no touches and the
    // callback would reach a destroyed scene.
    if (sharing_) {
        PlatformManager::setShareDidFinishCallBack({});
        Director::getInstance().setTouchEnabled(true);
    }
}

// Builds the HUD and the board but loads no level. The pause button stays hidden until
// showCurrentLevel, which also keeps the back key idle, because onBackKey tests that button's
// visibility.
bool GameScene::init() {
    if (!LumLayer::init()) {
        return false;
    }
    enableBackKey();
    setMenuState(LUM_STATE_PLAYING, false);
    connectHud();
    applyColor(FIRST_COLOR);
    TextureCache::getInstance().addImage("universal/please_login_fb_bg.png");
    AnalitycsManager::logScreen("CLASSIC_LEVELS");
    getHudLayer()->getPauseButton()->setVisible(false);
    return true;
}

void GameScene::onEnter() {
    LumLayer::onEnter();
    if (PlayGamesService* playGames = PlayGamesService::getInstance()) {
        playGames->setListener(this);
    }
}

// Gives up the listener only while it is still ours, so a screen that registered in the meantime
// keeps its place.
void GameScene::onExit() {
    PlayGamesService* playGames = PlayGamesService::getInstance();
    if (playGames != nullptr && playGames->getListener() == this) {
        playGames->setListener(nullptr);
    }
    LumLayer::onExit();
}

// Creates the board on first use, so callers need no set-up order. The solved handler is attached
// here once and turns a solved session into CODE_LEVEL_COMPLETED.
BoardLayer* GameScene::getBoard() {
    if (board_ == nullptr) {
        board_ = BoardLayer::create();
        addChild(board_, 100);
        board_->getSession().setSolvedHandler(
            [this] { didReceiveCallback(nullptr, CODE_LEVEL_COMPLETED); });
    }
    return board_;
}

HUDLayer* GameScene::getHudLayer() {
    if (hudLayer_ == nullptr) {
        hudLayer_ = HUDLayer::create();
        addChild(hudLayer_, 1000);
    }
    return hudLayer_;
}

// Returns null when no overlay is attached. Other methods use this as the test for whether the
// level is in its solved state, so the overlay must keep OVERLAY_TAG.
LCompleteLayer* GameScene::getCompleteLayer() const {
    return dynamic_cast<LCompleteLayer*>(getChildByTag(OVERLAY_TAG));
}

void GameScene::connectHud() {
    HUDLayer* hud = getHudLayer();
    hud->setCallback([this](Ref* sender, int code) { didReceiveCallback(sender, code); });
    auto select = [this](Ref* sender) { didSelectButton(sender); };
    hud->getPauseButton()->setTouchDownCallback(select);
    hud->getReplayButton()->setTouchDownCallback(select);
    hud->getCreatorButton()->setTouchDownCallback(select);
    hud->getBackButton()->setTouchDownCallback([this](Ref*) { returnToMainMenu(); });
    connectArrow(hud->getLevelSwitcher()->getPreviousArrow());
    connectArrow(hud->getLevelSwitcher()->getNextArrow());
}

// Arrows need more than a press: touching or sliding back onto one starts the fast-switching
// timer, sliding off ends it, and the press callback does the single step.
void GameScene::connectArrow(LumButton* arrow) {
    arrow->setTouchDownCallback([this](Ref* sender) { didSelectButton(sender); });
    arrow->setTouchBeginCallback([this](Ref* sender) { buttonTouchBegin(sender); });
    arrow->setTouchOutsideCallback([this](Ref* sender) { pauseButtonPress(sender); });
    arrow->setTouchInsideCallback([this](Ref* sender) { resumeButtonPress(sender); });
}

// While the HUD animates its menu, menu actions are refused so that a second state change cannot
// start halfway through the first.
bool GameScene::menuGuard() {
    return getHudLayer()->isMenuAnimating();
}

// Does nothing when the state is unchanged, so callers may ask for a state without checking first.
// The back button slides by its picture's width: at 100 wide it goes to x = 80 when the menu opens
// and to x = -120 when play resumes.
void GameScene::setMenuState(LUM_STATE state, bool animated) {
    if (state == menuState_) {
        return;
    }
    HUDLayer* hud = getHudLayer();
    LumButton* back = hud->getBackButton();
    float pictureWidth = back->getContentSprite()->getBoundingBox().size.width;
    if (state == LUM_STATE_MENU_OPEN) {
        back->getContentSprite()->setOpacity(255);
        // Stops the earlier slide first, or two actions would set the position at the same time
        // after a quick toggle.
        back->stopActionByTag(MENU_BACK_MOVE_TAG);
        Vec2 target(0.8f * pictureWidth, back->getPositionY());
        Action* move = back->runAction(EaseElasticOut::create(MoveTo::create(0.4f, target), 0.6f));
        move->setTag(MENU_BACK_MOVE_TAG);
    } else if (state == LUM_STATE_PLAYING) {
        back->stopActionByTag(MENU_BACK_MOVE_TAG);
        Vec2 target(-1.2f * pictureWidth, back->getPositionY());
        Action* move = back->runAction(EaseIn::create(MoveTo::create(0.3f, target), 2));
        move->setTag(MENU_BACK_MOVE_TAG);
    }
    menuState_ = state;
    bool menuOpen = state == LUM_STATE_MENU_OPEN;
    hud->setMenuOn(menuOpen, animated);
    // The HUD is switched before this, so the area is asked for once the HUD has its new state.
    getBoard()->setMenuArea(hud->getMenuBoardArea());
    getBoard()->setAsMenuStateOn(menuOpen, true);
    scaleGrid(menuOpen ? 10 : 15, animated);
}

// The sender is ignored; only the code counts. CODE_SHOW_LEVEL is not raised in this class itself
// but comes in through the callbacks given to the HUD and the overlay. Unknown codes are dropped.
void GameScene::didReceiveCallback(Ref*, int code) {
    switch (code) {
    case CODE_START_LEVEL:
        startCurrentLevel();
        break;
    case CODE_SHOW_LEVEL:
        showCurrentLevel();
        break;
    case CODE_LEVEL_COMPLETED:
        completeLevel();
        break;
    case CODE_LEAVE_COMPLETED:
        leaveCompletedLevel();
        break;
    default:
        break;
    }
}

// A colour of 0, or no level at all, means no fixed colour, so a shuffled one is taken. The theme
// must be chosen before getThemeColor is read, since the board gets the same colour as the scene.
void GameScene::applyLevelTheme(const Level* level) {
    int color = level != nullptr ? level->getLevelColor() : 0;
    if (color == 0) {
        shuffleThemeColor();
    } else {
        setThemeColor(color);
    }
    applySceneColor(true);
    LUM_COLOR theme = getThemeColor();
    getBoard()->getColorTheme()->setTheme(theme);
}

// Hides the board, closes the menu and themes the scene, then has the HUD introduce the level
// number. The board is filled later, by showCurrentLevel. Replays and closed promotions come
// through here as well.
void GameScene::startCurrentLevel() {
    BoardLayer* board = getBoard();
    board->setVisible(false);
    // Puts the board back at the z order it was added with, under the HUD at 1000.
    board->setLocalZOrder(100);
    setMenuState(LUM_STATE_PLAYING, true);
    std::unique_ptr<Level> level = LevelsDirector::getInstance().presentLevel();
    applyLevelTheme(level.get());
    // At most one promotion appears, as the second test is skipped when the first succeeds.
    // Closing either one sends CODE_START_LEVEL again, and this method runs from the top. That
    // does not loop, because each has by then changed the setting that made it due.
    if (showCreatorPromotionIfDue() || showSocialFollowIfDue()) {
        return;
    }
    getHudLayer()->introduceLevelNumber(presentLevel() + 1);
}

// Due once, when the best completed value is 24 or more and the stored flag is still 0. The flag
// is saved before the promotion is built, so restarting the level from the closed callback finds
// it set.
bool GameScene::showCreatorPromotionIfDue() {
    if (settings().getIntegerForKey(PROMOTE_CREATOR_KEY, 0) != 0 ||
        settings().getIntegerForKey(BEST_KEY, 0) <= 23) {
        return false;
    }
    settings().setIntegerForKey(PROMOTE_CREATOR_KEY, 1);
    settings().flush();
    ScreenNavigator* navigator = ScreenNavigator::get();
    if (navigator == nullptr) {
        return false;
    }
    auto closed = [this] {
        getHudLayer()->getPauseButton()->setVisible(true);
        didReceiveCallback(nullptr, CODE_START_LEVEL);
    };
    engine::Node* promotion =
        navigator->createCreatorPromotion([this] { openCreatorFromMenu(); }, closed);
    if (promotion == nullptr) {
        return false;
    }
    addChild(promotion, CREATOR_PROMOTION_Z, CREATOR_PROMOTION_TAG);
    // With the pause button hidden, onBackKey ignores the back key while the promotion is up; the
    // closed callback shows the button again.
    getHudLayer()->getPauseButton()->setVisible(false);
    return true;
}

// Needs a best value of at least 29, a count of at least 10 and some network not yet followed. The
// count goes back to 0 here, so the prompt must be earned again and the restart after closing
// passes straight through.
bool GameScene::showSocialFollowIfDue() {
    if (settings().getIntegerForKey(BEST_KEY, 0) < 29 ||
        settings().getIntegerForKey(SOCIAL_COUNT_KEY, 0) < 10 || SocialFollowLayer::followsAll()) {
        return false;
    }
    settings().setIntegerForKey(SOCIAL_COUNT_KEY, 0);
    socialFollowLayer_ = SocialFollowLayer::createWithType(
        static_cast<SOCIAL_TYPE>(SocialFollowLayer::firstNotFollowed()));
    if (socialFollowLayer_ == nullptr) {
        return false;
    }
    getHudLayer()->getPauseButton()->setVisible(false);
    addChild(socialFollowLayer_, 1025, SOCIAL_FOLLOW_TAG);
    socialFollowLayer_->finishCallback = [this] { on_social_follow_finish(); };
    return true;
}

// Reached both from the layer's own finish callback and from the back key. Clearing the pointer
// makes a second call return at once, so the level is not started twice.
void GameScene::on_social_follow_finish() {
    if (socialFollowLayer_ == nullptr) {
        return;
    }
    socialFollowLayer_->removeFromParent();
    socialFollowLayer_ = nullptr;
    getHudLayer()->getPauseButton()->setVisible(true);
    didReceiveCallback(nullptr, CODE_START_LEVEL);
}

void GameScene::showCurrentLevel() {
    playSound(SOUND_NEW_LOOP);
    getBoard()->setVisible(true);
    getHudLayer()->getPauseButton()->setVisible(true);
    loadBoardLevel(presentLevel());
}

// A missing level is logged and leaves the board and boardLevel_ as they were.
void GameScene::loadBoardLevel(int index) {
    std::unique_ptr<Level> level = LevelsDirector::getInstance().levelAtIndex(index);
    if (level == nullptr) {
        log("GameScene: no level at index %d", index);
        return;
    }
    // The board is given the new level before boardLevel_ takes ownership. The assignment destroys
    // the former level, so this order keeps that one alive until the board has been switched over.
    getBoard()->setLevel(level.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);
    boardLevel_ = std::move(level);
}

// Checks run from the top layer down: the overlay takes the touch first, then an open menu, then
// the board. A touch with id 1 is claimed and ignored, so a second finger does not turn tiles.
bool GameScene::onTouchBegan(Touch* touch, Event*) {
    if (touch->getId() == 1) {
        return true;
    }
    if (LCompleteLayer* overlay = getCompleteLayer()) {
        return touchOnOverlay(overlay);
    }
    Vec2 location = touch->getLocation();
    if (menuState_ == LUM_STATE_MENU_OPEN && switchClickEnabled_) {
        if (menuGuard()) {
            return true;
        }
        // On a screen 1000 high, a touch above y = 200 closes the menu; a lower one goes on to
        // touchOnBoard.
        if (location.y > SWITCHER_ZONE * getContentSize().height) {
            playSound(SOUND_CLOSE_SETTINGS);
            setMenuState(LUM_STATE_PLAYING, true);
            return true;
        }
    }
    return touchOnBoard(location);
}

// The touch is claimed either way. While the overlay is still presenting, it does not leave the
// level; afterwards sharing is disabled and the move to the next level begins.
bool GameScene::touchOnOverlay(LCompleteLayer* overlay) {
    showInterstitialIfDue();
    if (overlay->isPresenting()) {
        return true;
    }
    overlay->getShareButton()->setActive(false);
    didReceiveCallback(nullptr, CODE_LEAVE_COMPLETED);
    return true;
}

// The counter must exceed 3, so the fourth completion since the last ad is the first that
// qualifies, and the best value must be at least 14. The counter is reset only when an ad is
// requested; if none is available, the next touch on an overlay tries again.
void GameScene::showInterstitialIfDue() {
    WorldConfig& world = WorldConfig::getInstance();
    AdvertisementService* ads = AdvertisementService::getInstance();
    if (world.getPuzzlesSinceInterstitial() > 3 && settings().getIntegerForKey(BEST_KEY, 0) > 13 &&
        ads != nullptr && ads->isAvailable(INTERSTITIAL_PLACEMENT)) {
        ads->show(INTERSTITIAL_PLACEMENT);
        world.setPuzzlesSinceInterstitial(0);
    }
}

// Returns whether the touch is claimed. A hidden or already solved board swallows it without
// effect; a touch outside the carpet or on no tile is let go.
bool GameScene::touchOnBoard(Vec2 location) {
    BoardLayer* board = getBoard();
    if (!board->isVisible()) {
        return true;
    }
    SPSprite* carpet = board->getCarpet();
    // The carpet's box is in the board's coordinates, hence the conversion; the session's tap
    // takes the unconverted location.
    if (!carpet->getBoundingBox().containsPoint(board->convertToNodeSpace(location))) {
        return false;
    }
    if (board->isSchemeCorrect()) {
        return true;
    }
    LoopTile* tile = board->getSession().tap(location);
    if (tile == nullptr) {
        return false;
    }
    // Taps on empty tiles count too, though they make no sound.
    ++tapCount_;
    if (tile->getType() != LOOP_TILE_EMPTY) {
        playSound(SOUND_ROTATE);
    }
    return true;
}

// The overlay guard makes a repeated solved report harmless to the statistics. The old best value
// is read before completePresentLevel records the progress, because countCompletion uses it to
// tell a first completion from a repeat.
void GameScene::completeLevel() {
    if (getCompleteLayer() != nullptr) {
        return;
    }
    int present = presentLevel();
    int best = settings().getIntegerForKey(BEST_KEY, 0);
    SpaceDirector::getInstance()->setCompletedLevelsInSession(
        SpaceDirector::getInstance()->getCompletedLevelsInSession() + 1);
    playSound(SOUND_COMPLETE_LOOP);
    countCompletion(present, best);
    // Must come before setSolvedArea, which asks this overlay for the room left for the board.
    addCompleteLayer(best);

    // A mend: a tall board at the solved scale would run under the logo and the buttons.
    getBoard()->setSolvedArea(getCompleteLayer()->getBoardArea());
    getBoard()->showAsCompleted(1020);
    getHudLayer()->getPauseButton()->setVisible(false);

    LevelsDirector::getInstance().completePresentLevel(LevelsDirector::CompletionOf::CLASSIC);
    if (PlayGamesService* playGames = PlayGamesService::getInstance()) {
        // Sent after the completion is recorded, so that the score reflects a level unlocked just
        // now.
        playGames->submitScore(LEADERBOARD, lastUnlocked() + 1);
    }
}

// Tap counts are logged only while the best value is at most 21. The tap counter is cleared here
// and not by replayLevel, so taps from before a replay are included.
void GameScene::countCompletion(int present, int best) {
    if (best <= 21) {
        logEvent("LEVEL_STATS", "LEVEL_" + number(present + 1), number(tapCount_));
    }
    tapCount_ = 0;
    // With best 4, present 2 is a repeat and present 5 is new. A best of 0 is taken as new, since
    // an unset key also reads as 0.
    if (best >= present && best != 0) {
        logEvent("Complete level", "Completed level, which was already completed",
                 "level " + number(present + 1));
    } else {
        logEvent("GAME_STATS", "LEVEL_REACHED", number(lastUnlocked() + 1));
        logEvent("GAME_STATS", "CLASSSIC_LVL_COMPLETED", "");
    }
    WorldConfig& world = WorldConfig::getInstance();
    world.setPuzzlesSinceInterstitial(world.getPuzzlesSinceInterstitial() + 1);
}

// The overlay's codes, such as those sent when it goes away, return to didReceiveCallback. The
// second button is chosen before the callbacks are attached and the presentation starts, so it
// appears with its final picture.
void GameScene::addCompleteLayer(int best) {
    LCompleteLayer* overlay = LCompleteLayer::create();
    overlay->setRemovalCallback(
        [this](Ref* sender, int code) { didReceiveCallback(sender, code); });
    overlay->setBackgroundColor(getLevelCompletedBgColorFor(getThemeColor()));
    addChild(overlay, 1010, OVERLAY_TAG);
    chooseSecondOverlayButton(overlay, best);
    auto select = [this](Ref* sender) { didSelectButton(sender); };
    for (SPButton* button :
         {overlay->getShareButton(), overlay->getRateButton(), overlay->getSecondShareButton()}) {
        if (button != nullptr) {
            button->setTouchDownCallback(select);
        }
    }
    overlay->startPresentation();
}

// May turn the rate button into another one by changing its picture and tag; the tag then selects
// the action in didSelectButton. With a best of 5 or less it stays a rate button. From 6 to 25 a
// draw of 1 makes it a social link. From 26 on, a roll of 0 to 40 keeps it, 41 to 70 gives a
// social link, and 71 or more gives the level creator.
void GameScene::chooseSecondOverlayButton(LCompleteLayer* overlay, int best) {
    SPButton* rate = overlay->getRateButton();
    if (rate == nullptr) {
        return;
    }
    Random& random = Random::shared();
    struct Kind {
        const char* picture;
        int tag;
    };
    static const Kind SOCIAL[] = {{"buttons/fb_open_webfbpage.png", FACEBOOK_PAGE_TAG},
                                  {"buttons/new_tw.png", LUM_TAG_TWITTER},
                                  {"buttons/new_ins.png", LUM_TAG_INSTAGRAM}};
    static const Kind CREATOR = {"buttons/pencil_icon.png", OVERLAY_CREATOR_TAG};
    const Kind* kind = nullptr;
    if (best > 5 && best < 26) {
        if (random.randomInt(0, 1) == 1) {
            // The draw of 1 to 3 is shifted to the array indices 0 to 2.
            kind = &SOCIAL[random.randomInt(1, 3) - 1];
        }
    } else if (best >= 26) {
        int roll = random.randomInt(0, 100);
        if (roll >= 71) {
            kind = &CREATOR;
        } else if (roll >= 41) {
            kind = &SOCIAL[random.randomInt(1, 3) - 1];
        }
    }
    if (kind != nullptr) {
        rate->getContentSprite()->setTexture(kind->picture);
        rate->setTag(kind->tag);
    }
}

void GameScene::leaveCompletedLevel() {
    if (LCompleteLayer* overlay = getCompleteLayer()) {
        overlay->removeSelfPresentation();
    }
    getBoard()->setBoardMoveOutWhenCompleted();
}

// Dispatches by the tag at the moment of the press, which is what lets the overlay's rate button
// change its meaning. Senders that are not nodes and unknown tags are ignored.
void GameScene::didSelectButton(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
    case LUM_TAG_PAUSE:
        togglePauseMenu();
        break;
    case LUM_TAG_REPLAY:
        replayLevel();
        break;
    case LUM_TAG_ARROW_PREVIOUS:
        pressArrow(false);
        break;
    case LUM_TAG_ARROW_NEXT:
        pressArrow(true);
        break;
    case LUM_TAG_SHARE:
        shareSnapshot();
        break;
    case LUM_TAG_RATE:
        rateGame();
        break;
    case LUM_TAG_CREATOR_SMALL:
        openCreatorFromMenu();
        break;
    case OVERLAY_CREATOR_TAG:
        openCreatorFromOverlay();
        break;
    case FACEBOOK_PAGE_TAG:
        PlatformManager::open_facebook();
        break;
    case LUM_TAG_TWITTER:
        PlatformManager::open_twitter();
        break;
    case LUM_TAG_INSTAGRAM:
        PlatformManager::open_instagram();
        break;
    default:
        break;
    }
}

// Logs an action once per settings store, with the key as the memory of it. The label is the
// zero-based level index, without the 1 added elsewhere.
void GameScene::logFirstClick(const char* key, const char* action) {
    if (!settings().getBoolForKey(key, false)) {
        logEvent("FIRST_CLICK", action, number(presentLevel()));
        settings().setBoolForKey(key, true);
    }
}

// Refused while fast switching is under way, on a solved level and during the menu animation.
void GameScene::togglePauseMenu() {
    if (!switchClickEnabled_ || getCompleteLayer() != nullptr || menuGuard()) {
        return;
    }
    bool playing = menuState_ == LUM_STATE_PLAYING;
    playSound(playing ? SOUND_SHOW_SETTINGS : SOUND_CLOSE_SETTINGS);
    setMenuState(playing ? LUM_STATE_MENU_OPEN : LUM_STATE_PLAYING, true);
    checkForLevelSwitchButtonVisibility();
    logFirstClick("analytics_log_first_menupress", "MENU_BUTTON_INGAME");
}

// Goes through the full start sequence, which also closes the menu.
void GameScene::replayLevel() {
    if (menuGuard()) {
        return;
    }
    playSound(SOUND_MENU_BUTTON);
    didReceiveCallback(nullptr, CODE_START_LEVEL);
    logEvent("LEVEL_STATS", "RESTART_LEVEL", number(presentLevel() + 1));
}

// A hold that has already switched levels has cleared switchClickEnabled_, so the press that ends
// it adds no extra step. endFastSwitching then allows single steps again.
void GameScene::pressArrow(bool next) {
    if (menuGuard() || menuState_ == LUM_STATE_PLAYING) {
        return;
    }
    if (switchClickEnabled_) {
        if (next) {
            switchNextLevel(1);
        } else {
            switchPreviousLevel(1);
        }
    }
    endFastSwitching();
}

void GameScene::rateGame() {
    playSound(SOUND_MENU_BUTTON);
    logEvent("BUTTON_EVENTS", "LEVEL_WHEN_RATED", number(presentLevel() + 1));
    UrlOpener::open(DeploymentConfig::getInstance().get(DeploymentConfig::STORE_PAGE));
}

// Also serves as the promotion's accept action. It sets the promotion flag, so a player who finds
// the creator through the menu is not offered it later.
void GameScene::openCreatorFromMenu() {
    if (!switchClickEnabled_ || getCompleteLayer() != nullptr) {
        return;
    }
    playSound(SOUND_MENU_BUTTON);
    logFirstClick("analytics_log_first_levelCreateOpenMenu", "LEVEL_CREATOR_FROM_MENU");
    if (settings().getIntegerForKey(PROMOTE_CREATOR_KEY, 0) == 0) {
        settings().setIntegerForKey(PROMOTE_CREATOR_KEY, 1);
        settings().flush();
    }
    openCreativeLounge();
}

void GameScene::openCreatorFromOverlay() {
    playSound(SOUND_MENU_BUTTON);
    logFirstClick("analytics_log_first_levelCreateOpenFromGO", "LEVEL_CREATOR_FROM_GAME_OVER");
    openCreativeLounge();
}

void GameScene::openCreativeLounge() {
    if (ScreenNavigator* navigator = ScreenNavigator::get()) {
        navigator->openCreatorMenu();
    }
}

// leaving_ is set once and not cleared here, so repeated presses during the transition pop a
// single scene.
void GameScene::returnToMainMenu() {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    leaving_ = true;
    // The function receives the scene being returned to. Its menu layer becomes the delegate, and
    // the tag lets that layer recognise the return. Nothing of this object is captured.
    Director::getInstance().popScene([](Scene* previous) -> Scene* {
        CustomTransitionSlideInL* transition =
            CustomTransitionSlideInL::create(TRANSITION_SECONDS, previous);
        if (transition == nullptr) {
            return nullptr;
        }
        transition->setTag(RETURN_TRANSITION_TAG);
        transition->setDelegate(
            dynamic_cast<CustomTransitionDelegate*>(previous->getChildByTag(MENU_LAYER_TAG)));
        return transition;
    });
}

// The social prompt closes first. A hidden pause button then means the key is ignored, as during a
// level's introduction or a promotion. Otherwise the first press opens the menu and the next one,
// with the menu open, leaves for the main menu.
void GameScene::onBackKey() {
    if (getChildByTag(SOCIAL_FOLLOW_TAG) != nullptr) {
        on_social_follow_finish();
        return;
    }
    HUDLayer* hud = getHudLayer();
    if (!hud->getPauseButton()->isVisible()) {
        return;
    }
    if (menuState_ == LUM_STATE_MENU_OPEN) {
        returnToMainMenu();
    } else if (getCompleteLayer() != nullptr) {
        return;
    } else if (menuState_ == LUM_STATE_PLAYING) {
        setMenuState(LUM_STATE_MENU_OPEN, true);
        checkForLevelSwitchButtonVisibility();
    }
}

// Sharing runs in steps through callbacks: flash, afterLevelCompleteFlash, the saved picture,
// afterImageSave, the platform's share sheet, then endSharing. Touches stay off for the whole app
// throughout, so each path that stops early must call endSharing.
void GameScene::shareSnapshot() {
    LCompleteLayer* overlay = getCompleteLayer();
    if (overlay == nullptr) {
        return;
    }
    Director::getInstance().setTouchEnabled(false);
    sharing_ = true;
    int present = presentLevel();
    logEvent("SHARE_EVENTS", "SHARE_BUTTON_PRESSED", "");
    logEvent("SHARE_EVENTS", "LEVEL_WHEN_SHARED", number(present));
    logFirstClick("analytics_log_first_share", "SHARE_BUTTON");
    playSound(SOUND_MENU_BUTTON);
    // Set before flashScreen, which triggers it.
    overlay->setFlashCallback([this] { afterLevelCompleteFlash(); });
    overlay->getShareButton()->setActive(false);
    overlay->flashScreen();
    PlatformManager::setShareDidFinishCallBack([this](bool) { endSharing(); });
}

// Undoes what shareSnapshot switched off. The overlay may be gone by now, so it is looked up
// again.
void GameScene::endSharing() {
    sharing_ = false;
    Director::getInstance().setTouchEnabled(true);
    if (LCompleteLayer* overlay = getCompleteLayer()) {
        overlay->getShareButton()->setActive(true);
    }
}

// Draws the whole scene, overlay included, at the scene's size cut to whole numbers: 750.5 wide
// becomes 750. Returns null when the layer is in no scene.
RenderTexture* GameScene::getLayerRenderTexture() {
    Scene* scene = getScene();
    if (scene == nullptr) {
        return nullptr;
    }
    const Size& size = scene->getContentSize();
    RenderTexture* texture =
        RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture != nullptr) {
        texture->render(scene);
    }
    return texture;
}

void GameScene::afterLevelCompleteFlash() {
    LCompleteLayer* overlay = getCompleteLayer();
    if (overlay == nullptr) {
        endSharing();
        return;
    }
    // The overlay is changed for the picture and restored right after the drawing, so both calls
    // must enclose the render.
    overlay->prepareToShare();
    RenderTexture* texture = getLayerRenderTexture();
    overlay->shareIsOver();
    bool saved = texture != nullptr &&
                 texture->saveToFile(SNAPSHOT_FILE, true,
                                     [this](RenderTexture* picture, const std::string& path) {
                                         afterImageSave(picture, path);
                                     });
    // Covers both a missing texture and a save that could not start; either way no share sheet
    // will report back, so touches are restored here.
    if (!saved) {
        log("GameScene: the share picture could not be made");
        endSharing();
    }
}

void GameScene::afterImageSave(RenderTexture*, const std::string& path) {
    log("Image finally saved… %s", path.c_str());
    PlatformManager::share(path.c_str(), shareMessage().c_str());
}

std::string GameScene::shareMessage() {
    return std::string(GAME_TITLE) + " game - dive into the world of immersive puzzles! " +
           DeploymentConfig::getInstance().get(DeploymentConfig::STORE_PAGE) + " " + HASHTAG;
}

// Moves n levels if the director allows it. The arrows are refreshed even after a refusal.
void GameScene::switchNextLevel(int n) {
    LevelsDirector& levels = LevelsDirector::getInstance();
    if (levels.canSwitchToNextLevel(n)) {
        levels.switchToNextLevel(n);
        showSwitchedLevel();
    }
    checkForLevelSwitchButtonVisibility();
}

void GameScene::switchPreviousLevel(int n) {
    LevelsDirector& levels = LevelsDirector::getInstance();
    if (levels.canSwitchToPreviousLevel(n) && presentLevel() > 0) {
        levels.switchToPreviousLevel(n);
        showSwitchedLevel();
    }
    checkForLevelSwitchButtonVisibility();
}

// Expects the present index to have been moved already. Loading comes first because the theme is
// taken from boardLevel_, and the new board must be put into its menu state, as the menu is still
// open.
void GameScene::showSwitchedLevel() {
    int present = presentLevel();
    loadBoardLevel(present);
    getBoard()->setAsMenuStateOn(true, false);
    getHudLayer()->getLevelSwitcher()->setLevel(present + 1);
    playSound(SOUND_MENU_BUTTON);
    applyLevelTheme(boardLevel_.get());
    recentreSeparators();
}

void GameScene::recentreSeparators() {
    LevelSwitcher* switcher = getHudLayer()->getLevelSwitcher();
    switcher->getLeftSeparator()->setPositionX(switcher->getLeftSeparatorOpenX());
    switcher->getRightSeparator()->setPositionX(switcher->getRightSeparatorOpenX());
}

// Arrows are hidden through opacity. With levels up to index 5 unlocked, index 0 shows only the
// next arrow, index 3 both and index 5 only the previous one. With nothing unlocked beyond the
// first level, the centre bar goes too.
void GameScene::checkForLevelSwitchButtonVisibility() {
    LevelSwitcher* switcher = getHudLayer()->getLevelSwitcher();
    Sprite* previous = switcher->getPreviousArrow()->getContentSprite();
    Sprite* next = switcher->getNextArrow()->getContentSprite();
    int present = presentLevel();
    int unlocked = lastUnlocked();
    switcher->getCentreBar()->setVisible(true);
    if (present > 0) {
        previous->setOpacity(255);
        next->setOpacity(present < unlocked ? 255 : 0);
    } else {
        previous->setOpacity(0);
        next->setOpacity(255);
        if (unlocked == 0) {
            next->setOpacity(0);
            switcher->getCentreBar()->setVisible(false);
        }
    }
}

void GameScene::buttonTouchBegin(Ref* sender) {
    resumeButtonPress(sender);
}

// Direction 1 is next, 2 is previous and 0 is none. The timer is scheduled only when no hold is
// running, so a repeated call changes the direction without starting it anew.
void GameScene::resumeButtonPress(Ref* sender) {
    auto* arrow = dynamic_cast<Node*>(sender);
    if (arrow == nullptr || menuState_ == LUM_STATE_PLAYING || menuGuard()) {
        return;
    }
    switchDirection_ = arrow->getTag() == LUM_TAG_ARROW_PREVIOUS ? 2 : 1;
    if (!switchHolding_) {
        // The switcher's clock runs only while an arrow is held, so a level at rest sleeps.
        schedule([this](float dt) { update(dt); }, SWITCH_INTERVAL, SWITCH_TIMER);
    }
    switchHolding_ = true;
}

void GameScene::pauseButtonPress(Ref*) {
    endFastSwitching();
}

// Clears speed and hold time as well, so sliding back onto an arrow accelerates from the
// beginning.
void GameScene::endFastSwitching() {
    switchAccumulator_ = 0;
    switchSpeed_ = 0;
    switchHoldTime_ = 0;
    switchDirection_ = 0;
    switchHolding_ = false;
    switchClickEnabled_ = true;
    unschedule(SWITCH_TIMER);
}

// Speed is added once per tick, without dt. With ticks of 0.1 s the speed grows by 0.5 each time,
// and the sum passes 10 on the sixth tick, at 10.5. The speed is kept, so the next switch comes
// after three more ticks.
void GameScene::update(float dt) {
    if (!switchHolding_) {
        return;
    }
    switchSpeed_ += SWITCH_ACCELERATION * dt;
    switchAccumulator_ += switchSpeed_;
    switchHoldTime_ += dt;
    if (switchAccumulator_ >= SWITCH_STEP) {
        advanceFastSwitching();
        switchAccumulator_ = 0;
        // From here on the hold counts as fast switching, so pressArrow skips its single step.
        switchClickEnabled_ = false;
    }
}

// Levels per switch grow with the square of the hold time: 1 at 0.6 s, 5 at 2 s, 10 at 3 s. If the
// full jump is refused, it is cut to what remains: at index 7 with 10 unlocked, a jump of 5
// becomes 3, and backwards from index 3 it becomes 3, down to the first level.
void GameScene::advanceFastSwitching() {
    LevelsDirector& levels = LevelsDirector::getInstance();
    int steps = static_cast<int>(std::floor(switchHoldTime_ * switchHoldTime_ + 1));
    int present = presentLevel();
    int unlocked = lastUnlocked();
    if (switchDirection_ == 1) {
        if (levels.canSwitchToNextLevel(steps)) {
            switchNextLevel(steps);
        } else if (present != unlocked && std::min(steps, unlocked - present) > 0) {
            switchNextLevel(std::min(steps, unlocked - present));
        }
    } else if (switchDirection_ == 2) {
        if (levels.canSwitchToPreviousLevel(steps)) {
            switchPreviousLevel(steps);
        } else if (present > 0) {
            switchPreviousLevel(present);
        }
    }
}

// Only a successful connection is remembered; other statuses leave the stored flag as it is.
void GameScene::onConnectionStatusChanged(int status) {
    if (status == PlayGamesListener::STATUS_CONNECTED) {
        settings().setBoolForKey(PLAY_GAMES_KEY, true);
        settings().flush();
    }
}

// Colours the scene before it comes into view. Other transitions, told apart by tag, are ignored.
void GameScene::customTransitionWillStart(TransitionScene* transition) {
    if (transition->getTag() != ENTRANCE_TRANSITION_TAG) {
        return;
    }
    std::unique_ptr<Level> level = LevelsDirector::getInstance().presentLevel();
    int color = level != nullptr ? level->getLevelColor() : 0;
    applyColor(color != 0 ? color : FIRST_COLOR);
}

// Starts the first level once the entrance is over, so the introduction does not play during the
// slide.
void GameScene::customTransitionDidFinished(TransitionScene* transition) {
    if (transition->getTag() == ENTRANCE_TRANSITION_TAG && transitionActionCount(transition) == 2) {
        didReceiveCallback(nullptr, CODE_START_LEVEL);
    }
}
