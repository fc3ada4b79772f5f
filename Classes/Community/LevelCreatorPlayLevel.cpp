/*
 * Runs the screen on which a community level is played. A factory makes the player, gives it a
 * mode and starts that mode; the mode decides where levels come from, which buttons completion
 * offers and what follows. Once a level is in currentLevel_, loadLevelFromLevelCreatedItem() puts
 * it on the board, taps turn its tiles, and a solved board leads to completeLevel() and the
 * overlay. From there didSelectNextButton() lets the mode move on, or the player goes back. The
 * menu state steers the HUD, the author display and touches, and leaving_ keeps a second exit from
 * starting while one is under way.
 */
#include "Community/LevelCreatorPlayLevel.h"

#include "Board/BoardLayer.h"
#include "Community/CommunityPlayMode.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Community/LinkPlayMode.h"
#include "Community/ListPlayMode.h"
#include "Community/PlayerTransitions.h"
#include "Community/RandomPlayMode.h"
#include "Community/SocialPromptTurn.h"
#include "Community/TimeChallengePlayMode.h"
#include "Core/Level.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LoadingLayer.h"
#include "Shell/LumButton.h"
#include "Shell/SoundDirector.h"
#include "Shell/TransitionActionCount.h"
#include "Shell/WorldConfig.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// The theme shown until a level brings its own colour.
constexpr int FIRST_COLOR = 2;
// Touches in the lowest part of the screen belong to the buttons there.
constexpr float BUTTON_ZONE = 0.2f;
// Marks the back button's slide so that the next state change can find it and stop it.
constexpr int MENU_BACK_MOVE_TAG = 2222;
// The gradient's colour for the end of a run.
constexpr int FINISH_GRADIENT = -1;

void playSound(gSound sound) {
    SoundDirector::getInstance()->playSound(sound);
}

float screenWidth() {
    return Director::getInstance().getVisibleSize().width;
}

float screenHeight() {
    return Director::getInstance().getVisibleSize().height;
}

} // namespace

LevelCreatorPlayLevel* LevelCreatorPlayLevel::create() {
    auto* player = new LevelCreatorPlayLevel();
    return autoreleasedOrNull(player, player->init());
}

// create() has already installed a plain ListPlayMode through init(); it is replaced here. The new
// mode is attached before start() runs, because a mode reaches the screen through its player.
// Returns null if the player could not be made.
LevelCreatorPlayLevel*
LevelCreatorPlayLevel::createWithMode(std::unique_ptr<CommunityPlayMode> mode) {
    LevelCreatorPlayLevel* player = create();
    if (player != nullptr) {
        player->setMode(std::move(mode));
        player->mode_->start();
    }
    return player;
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createPlayRandomFBLevel(const std::string& userId) {
    return createWithMode(std::make_unique<RandomPlayMode>(userId));
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createPlayAppLinkLevel(const std::string& levelId) {
    return createWithMode(std::make_unique<LinkPlayMode>(levelId));
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createTop5Levels() {
    return createWithMode(std::make_unique<TopFivePlayMode>());
}

LevelCreatorPlayLevel* LevelCreatorPlayLevel::createTimeChallengeLevels() {
    return createWithMode(std::make_unique<TimeChallengePlayMode>());
}

// The previous mode is destroyed by the assignment, so nothing may keep a pointer to it. start()
// is not called here; createWithMode() does that itself.
void LevelCreatorPlayLevel::setMode(std::unique_ptr<CommunityPlayMode> mode) {
    mode_ = std::move(mode);
    mode_->attach(this);
}

// Installs a fresh ListPlayMode, so whatever the previous mode had gathered is lost. Call it
// before play begins.
void LevelCreatorPlayLevel::setIsPlayingFriendLevel(bool on) {
    setMode(std::make_unique<ListPlayMode>(on ? "FRIEND_LVL_COMPLETED" : nullptr));
}

void LevelCreatorPlayLevel::openAppLinkLevelIfPending() {
    SettingsStore& settings = SettingsStore::getInstance();
    std::string levelId = settings.getStringForKey(APP_LINK_KEY, "");
    // Nothing opens while another link player is still waiting or the director refuses a scene
    // change. The stored id is left in place here, so a later call can still open the level.
    if (levelId.empty() || LinkPlayMode::playersWaiting() > 0 ||
        !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    pushInNewScene(createPlayAppLinkLevel(levelId));
    if (!settings.getBoolForKey("analytics_notFirstSession", false)) {
        AnalitycsManager::logEvent("FIRST_SESSION", "FROM_FACEBOOK", "yes", 0);
    }
}

void LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel* player, int transitionTag) {
    PlayerTransitions::pushIn(player, transitionTag);
}

// The automatic completion gets the same completeLevel() as the board's solved handler, so both
// ways of finishing a level share one path.
LevelCreatorPlayLevel::LevelCreatorPlayLevel()
    : author_(*this), share_(*this, author_), autoComplete_(*this, [this] { completeLevel(); }),
      overlay_(*this) {}

LevelCreatorPlayLevel::~LevelCreatorPlayLevel() {
    if (getLevelModel_ != nullptr) {
        // The fetching model may outlive this screen if something else holds it, while the mode
        // that listens to it is destroyed with the player. Clearing the delegate first keeps a
        // late reply from reaching a dead object.
        getLevelModel_->setLevelDelegate(nullptr);
        getLevelModel_->release();
    }
    if (requestsModel_ != nullptr) {
        requestsModel_->release();
    }
    if (currentLevel_ != nullptr) {
        currentLevel_->release();
    }
}

bool LevelCreatorPlayLevel::init() {
    if (!LumLayer::init()) {
        return false;
    }
    // The mode must exist before setMenuState() below, which calls it to dim the board.
    setMode(std::make_unique<ListPlayMode>());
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
        // The handler is set once, when the board is made, and serves each level loaded on it
        // afterwards.
        board_->getSession().setSolvedHandler([this] { completeLevel(); });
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

// Looked up by tag and not stored, so the result turns null by itself once the overlay has removed
// itself. Other methods use a non-null result as the sign that the level is finished.
LevelCompleteLayer* LevelCreatorPlayLevel::getCompleteLayer() const {
    return dynamic_cast<LevelCompleteLayer*>(getChildByTag(LevelCompleteLayer::TAG));
}

void LevelCreatorPlayLevel::setCurrentLevel(LevelCreatedItem* item) {
    // The player holds its own reference, which is why FetchedLevelPlayMode can release the item
    // right after handing it over.
    assignRetained(currentLevel_, item);
}

void LevelCreatorPlayLevel::connectHud() {
    LevelCreatorPlayLevelHUDLayer* hud = getHud();
    // One handler serves all three buttons; didSelectButton() tells them apart by tag.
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
        // Balanced by the release in the destructor.
        getLevelModel_->retain();
    }
    return getLevelModel_;
}

LevelsRequestsDataModel* LevelCreatorPlayLevel::getRequestsModel() {
    if (requestsModel_ == nullptr) {
        // Made with new, so the player owns it from the start and adds no retain; the destructor
        // releases it.
        requestsModel_ = new LevelsRequestsDataModel();
    }
    return requestsModel_;
}

void LevelCreatorPlayLevel::presentAuthor() {
    requestAuthorPhoto();
    setAuthorLabelText();
}

void LevelCreatorPlayLevel::requestAuthorPhoto() {
    if (currentLevel_ != nullptr && mode_->showsAuthor()) {
        author_.requestPhoto(*currentLevel_);
    }
}

void LevelCreatorPlayLevel::setAuthorLabelText() {
    if (!mode_->showsAuthor()) {
        return;
    }
    // A long name ends before the pause button's place, where it stands once the HUD has
    // come in (it may still be on its way).
    float right = screenWidth();
    if (LumButton* pause = getHud()->getPauseButton()) {
        // With the pause button resting at x = 600 and 80 wide, the name has to end at 560.
        // Without a pause button it may run to the screen's edge.
        right = getHud()->getPositionForButton(pause).x - pause->getBoundingBox().size.width / 2;
    }
    author_.setName(currentLevel_, menuState_ == LUM_STATE_MENU_OPEN, right);
}

// Menu states.

void LevelCreatorPlayLevel::setMenuState(LUM_STATE state, bool animated) {
    // Asking for the current state does nothing, so a repeated call cannot restart the slides.
    if (state == menuState_) {
        return;
    }
    LevelCreatorPlayLevelHUDLayer* hud = getHud();
    LumButton* back = hud->getBackButton();
    // A slide out ends in Hide. If it kept running, it would hide the back button after a newer
    // state had shown it.
    back->stopActionByTag(MENU_BACK_MOVE_TAG);
    float backWidth = back->getContentSize().width;
    // For a button 100 wide the place outside is x = -120 and the place inside is x = 80; the
    // height stays as it is.
    Vec2 backOut(-1.2f * backWidth, back->getPositionY());
    Vec2 backIn(0.8f * backWidth, back->getPositionY());
    bool hasAuthor = author_.hasPhoto();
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
        // The author comes back only when there is a level to credit.
        if (hasAuthor && currentLevel_ != nullptr) {
            showAuthor(true, animated);
        }
        break;
    }
    case LUM_STATE_LOADING:
        // While loading, the back button stands in place at once and the pause button is hidden,
        // since there is no board to pause yet. customTransitionDidFinished() shows the pause
        // button again.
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
    // For the HUD and the board, all states other than the open menu count as closed.
    bool menuOpen = state == LUM_STATE_MENU_OPEN;
    hud->setMenuOn(menuOpen, animated);
    mode_->dimBoard(*getBoard(), menuOpen, animated);
}

// Waiting for content.

// The content shows on the frame after its reply is handled; the dots only fill the wait,
// and their rounds count towards the limit for a server that answers nothing.
void LevelCreatorPlayLevel::waitForContent() {
    waiting_ = true;
    // Counted afresh for each wait, so a retry gets the full limit again.
    waitedSteps_ = 0;
    getLoading()->runAnimation([this](int steps) { waitedSteps_ = steps; });
    schedule([this](float) { checkContent(); }, 0, WAIT_KEY);
}

void LevelCreatorPlayLevel::checkContent() {
    if (!waiting_) {
        unschedule(WAIT_KEY);
        return;
    }
    // Failure is checked before the mode's step, so a failed fetch brings up the notice at once
    // and does not run on to the waiting limit.
    if (mode_->fetchFailed()) {
        offerRetry();
        return;
    }
    mode_->onWaitingStep(waitedSteps_);
}

// A failed fetch says so at once; the tap that closes the notice tries again.
void LevelCreatorPlayLevel::offerRetry() {
    // The wait has to end first: fetchFailed() stays true until the retry, so a check still
    // scheduled would add another notice on the next frame.
    stopWaiting();
    CheckInternetLayer* notice = CheckInternetLayer::create();
    notice->setAutoRemove(true);
    notice->setOnHidden([this] {
        // The notice can close after the player has begun to leave; a new fetch would then serve a
        // screen that is going away.
        if (!leaving_) {
            // Waiting is on before the request goes out, so even an immediate answer is picked up.
            // retryFetch() clears the old failure in this same callback, before the next check
            // reads it.
            waitForContent();
            mode_->retryFetch();
        }
    });
    addChild(notice, NO_CONNECTION_Z, NO_CONNECTION_TAG);
    notice->setActive(true, true);
}

void LevelCreatorPlayLevel::stopWaiting() {
    waiting_ = false;
    unschedule(WAIT_KEY);
    getLoading()->stopAnimation(true, {});
}

// Colour 0, or no level at all, means that none was chosen, and a shuffled theme is used. The
// scene and the board are coloured separately, so both are set from the same theme.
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
    // An item can arrive without a board; the screen then stays as it was.
    if (currentLevel_ == nullptr || currentLevel_->getLevel() == nullptr) {
        return;
    }
    playSound(SOUND_NEW_LOOP);
    applyCurrentColor();
    BoardLayer* board = getBoard();
    board->setVisible(true);
    // completeLevel() passes the board a different z-order for its solved look; a new or replayed
    // level puts it back.
    board->setLocalZOrder(BOARD_Z);
    board->setLevel(currentLevel_->getLevel(), LOOP_LEVELS_ANIMATION_POP_IN, true);
    if (mode_->centresBoard()) {
        board->getCarpet()->setPosition(0.5f * screenWidth(), 0.5f * screenHeight());
    }
    if (currentLevel_->isMyLevel()) {
        // Comes after setLevel(), so that it turns the tiles of this level and not those of the
        // board before it.
        board->shuffleAllTiles(false);
    }
    // A board set while the menu is open (the top five's arrows) takes the open menu's place.
    if (menuState_ == LUM_STATE_MENU_OPEN) {
        mode_->dimBoard(*board, true, false);
    }
}

// Touches.

bool LevelCreatorPlayLevel::onTouchBegan(Touch* touch, Event*) {
    // This touch is claimed but does nothing, so it cannot turn a tile or close the menu. Other
    // touches go to the overlay first, then to the open menu, and reach the board only when
    // neither is there.
    if (touch->getId() == 1) {
        return true;
    }
    Vec2 location = touch->getLocation();
    if (getCompleteLayer() != nullptr) {
        overlay_.touch(location);
        return true;
    }
    if (menuState_ == LUM_STATE_MENU_OPEN) {
        // On a screen 1000 high, a tap above y = 200 closes the menu. Lower taps, and those made
        // while the HUD is still moving, are claimed without effect.
        if (location.y > BUTTON_ZONE * screenHeight() && !hudMoving()) {
            playSound(SOUND_CLOSE_SETTINGS);
            setMenuState(LUM_STATE_PLAYING, true);
            autoComplete_.setHidden(false);
        }
        return true;
    }
    return touchOnBoard(location);
}

bool LevelCreatorPlayLevel::touchOnBoard(Vec2 location) {
    BoardLayer* board = getBoard();
    // Turns are accepted only on a visible, loaded and unsolved board. The carpet's box is in the
    // board's coordinates, hence the conversion for the test, while tap() takes the screen
    // location.
    if (!board->isVisible() || board->getLevel() == nullptr || board->isSchemeCorrect() ||
        !board->getCarpet()->getBoundingBox().containsPoint(board->convertToNodeSpace(location))) {
        return false;
    }
    LoopTile* tile = board->getSession().tap(location);
    if (tile == nullptr) {
        return false;
    }
    // A tap on an empty cell is still claimed, but makes no sound.
    if (tile->getType() != LOOP_TILE_EMPTY) {
        playSound(SOUND_ROTATE);
    }
    return true;
}

// Completion.

void LevelCreatorPlayLevel::completeLevel() {
    // The board and the automatic completion can both report the same level. The overlay's
    // presence stops the second report, so the level is counted and reported once.
    if (getCompleteLayer() != nullptr || currentLevel_ == nullptr) {
        return;
    }
    mode_->onCompleted();
    playSound(SOUND_COMPLETE_LOOP);
    WorldConfig& world = WorldConfig::getInstance();
    world.setPuzzlesSinceInterstitial(world.getPuzzlesSinceInterstitial() + 1);
    addCompleteLayer();
    mode_->reportPlay();
    getBoard()->showAsCompleted(SOLVED_BOARD_Z);
    // With the pause button hidden, the back key cannot open the menu over the solved board
    // either.
    getHud()->getPauseButton()->setVisible(false);
    if (levelPlayDelegate_ != nullptr) {
        levelPlayDelegate_->didCompleteLevel(currentLevel_);
    }
}

void LevelCreatorPlayLevel::addCompleteLayer() {
    // The automatic completion has nothing left to do on a solved board; replaying the level shows
    // it again.
    autoComplete_.setHidden(true);
    overlay_.present(mode_->completeButtons(*currentLevel_), [this] { share_.start(); });
}

// Buttons.

void LevelCreatorPlayLevel::didSelectButton(Ref* sender) {
    auto* button = dynamic_cast<LumButton*>(sender);
    if (button == nullptr) {
        return;
    }
    switch (button->getTag()) {
    case LUM_TAG_PAUSE:
        // A mode may use the pause tap for itself by returning true, and the menu then stays as it
        // is.
        if (!mode_->usePauseTap()) {
            togglePause();
        }
        break;
    case LUM_TAG_REPLAY:
        replayLevel();
        break;
    case LUM_TAG_BACK:
        goBackFromButton();
        break;
    // Both looks of the button lead to the same toggle, so the tag does not decide whether the
    // flag goes on or off.
    case LUM_TAG_FAVOURITE:
    case LUM_TAG_FAVOURITE_PRESSED:
        overlay_.toggleFavourite(button, *mode_);
        break;
    case LUM_TAG_LIKE:
    case LUM_TAG_LIKE_PRESSED:
        overlay_.toggleLike(button, *mode_);
        break;
    default:
        break;
    }
}

void LevelCreatorPlayLevel::togglePause() {
    // A press during the HUD's movement is dropped, so the menu cannot turn round halfway.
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
        // From a state that is neither playing nor open menu, the press leads to playing without a
        // sound.
        setMenuState(LUM_STATE_PLAYING, true);
    }
    // Reads the state after the change: opening the menu hides the automatic completion and
    // closing it brings it back.
    autoComplete_.setHidden(menuState_ == LUM_STATE_MENU_OPEN);
}

void LevelCreatorPlayLevel::replayLevel() {
    if (hudMoving()) {
        return;
    }
    playSound(SOUND_MENU_BUTTON);
    // The menu is closed before the level is loaded, because loading under an open menu would dim
    // the fresh board again.
    setMenuState(LUM_STATE_PLAYING, mode_->animatesReplay());
    autoComplete_.setHidden(false);
    loadLevelFromLevelCreatedItem();
}

// The exit for the back button and the back key. Unlike goBack() it cancels the photo download and
// slides the other way. The delegate is told before the scene is popped.
void LevelCreatorPlayLevel::goBackFromButton() {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    leaving_ = true;
    author_.cancelDownload();
    if (delegate_ != nullptr) {
        delegate_->LevelCreatorPlayLevelIsRemoved(this);
    }
    PlayerTransitions::popLeft();
}

// Moving on.

void LevelCreatorPlayLevel::didSelectNextButton() {
    // A wait that reached its limit without a level ends up here, and the screen closes.
    if (currentLevel_ == nullptr) {
        goBack();
        return;
    }
    // When the prompt appears, moving on is put off; closing it with the back key calls this
    // method again.
    if (mode_->offersSocialPrompt() && SocialPromptTurn::showIfDue(*this)) {
        return;
    }
    mode_->next();
}

void LevelCreatorPlayLevel::replaceWith(LevelCreatorPlayLevel* next) {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    if (next == nullptr) {
        goBack();
        return;
    }
    leaving_ = true;
    // Whoever follows this player also follows its successor, and so hears when the last of the
    // chain is removed.
    next->setDelegate(delegate_);
    if (!PlayerTransitions::replaceBy(next)) {
        // Must be cleared before goBack(), which returns at once while leaving_ is set and would
        // leave the user on this screen.
        leaving_ = false;
        goBack();
    }
}

void LevelCreatorPlayLevel::goBack() {
    if (leaving_ || !Director::getInstance().acceptsSceneChange()) {
        return;
    }
    leaving_ = true;
    if (delegate_ != nullptr) {
        delegate_->LevelCreatorPlayLevelIsRemoved(this);
    }
    PlayerTransitions::popRight();
}

void LevelCreatorPlayLevel::onBackKey() {
    // An open prompt takes the key first: it closes and the player moves on. Otherwise the first
    // press during play opens the menu and the next one leaves.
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
            autoComplete_.setHidden(true);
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
    // The colour is set as the transition begins, so the screen comes in with the level's theme
    // already on it.
    if (currentLevel_ != nullptr && transitionActionCount(transition) == 0) {
        applyCurrentColor();
    }
    mode_->transitionWillStart(transition);
}

void LevelCreatorPlayLevel::customTransitionDidFinished(TransitionScene* transition) {
    if (transitionActionCount(transition) != 2) {
        return;
    }
    if (loadAfterTransition_) {
        // The state is set before loading so that the board does not come up dimmed.
        setMenuState(LUM_STATE_PLAYING, false);
        getHud()->getPauseButton()->setVisible(true);
        loadLevelFromLevelCreatedItem();
        // The user's own level shows no author, so a photo left from an earlier level is hidden.
        if (!currentLevel_ || !currentLevel_->isMyLevel()) {
            presentAuthor();
        } else if (author_.hasPhoto()) {
            author_.getPhoto()->setVisible(false);
        }
    }
    mode_->transitionDidFinish(transition);
}

// Sends the board and the author off and changes the gradient, but leaves the scene in place.
// leaving_ is not set, so the player can still go back or be replaced afterwards.
void LevelCreatorPlayLevel::leaveForFinish() {
    getBoard()->setBoardMoveOutWhenCompleted();
    author_.leave();
    applyGradientColor(FINISH_GRADIENT, false, true);
}
