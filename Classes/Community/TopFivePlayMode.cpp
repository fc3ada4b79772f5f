/*
 * Runs a day's set of levels from download to gift. After start, onWaitingStep polls the model
 * until the content is ready, and tryToSwitchNextLevel then picks a level, which showLevel and
 * introduce bring in; "next" repeats that step at the next lower index until none is left and
 * finishDay takes over. The arrows bypass this path and load a level directly. The model, made on
 * first use, is shared by all these steps, and derived modes change them through the virtual
 * hooks.
 */
#include "Community/TopFivePlayMode.h"

#include "Board/BoardLayer.h"
#include "Classic/LevelSwitcher.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Community/Top5GiftLayer.h"
#include "Core/Level.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/AutoComplete.h"
#include "Shell/LumButton.h"

#include "engine/Actions.h"
#include "engine/GradientLayer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"

#include <algorithm>

using namespace engine;

namespace {

// Background colour for a first item whose level is null.
constexpr int FIRST_COLOR = 2;
constexpr uint8_t BACKGROUND_OPACITY = 15;

void logEvent(const char* category, const char* action, const std::string& label = "") {
    AnalitycsManager::logEvent(category, action, label, 0);
}

bool isTopFiveTransition(TransitionScene* transition) {
    return transition->getTag() == LevelCreatorPlayLevel::TOP_FIVE_TRANSITION_TAG;
}

} // namespace

TopFivePlayMode::TopFivePlayMode() : TopFivePlayMode(LevelsTopFiveDataModel::TOP_FIVE_FILE) {}

TopFivePlayMode::TopFivePlayMode(const char* file) : file_(file) {}

TopFivePlayMode::~TopFivePlayMode() {
    // The model is built on demand, so a mode that never asked for it has nothing to release.
    if (model_ != nullptr) {
        model_->release();
    }
}

// The reference that comes with new belongs to this mode and is given back in the destructor.
LevelsTopFiveDataModel* TopFivePlayMode::getModel() {
    if (model_ == nullptr) {
        model_ = new LevelsTopFiveDataModel(file_);
    }
    return model_;
}

// No callback is passed: the outcome is read later from the model's flags, by contentReady and
// fetchFailed.
void TopFivePlayMode::requestLevels() {
    getModel()->getTopFiveRequestModel()->performHttpRequest(gameplugin::UserInfo::getUserId());
}

void TopFivePlayMode::start() {
    LevelCreatorPlayLevel& screen = player();
    screen.getHud()->setIsTop5Level(true);
    LevelSwitcher* switcher = screen.getHud()->getLevelSwitcher();
    // Both arrows stay hidden until updateArrows knows which level is shown.
    switcher->getPreviousArrow()->setVisible(false);
    switcher->getNextArrow()->setVisible(false);
    switcher->getPreviousArrow()->setVoidTouchDownCallback([this] { switchLevelsLeft(); });
    switcher->getNextArrow()->setVoidTouchDownCallback([this] { switchLevelsRight(); });
    screen.getAuthorPhoto();
    screen.placeStar(0);
    screen.setMenuState(LUM_STATE_LOADING, false);
    screen.getBackground()->setOpacity(BACKGROUND_OPACITY);
    screen.waitForContent();
    requestLevels();
}

bool TopFivePlayMode::contentReady() {
    return getModel()->getDidFetchLevels();
}

// Reads model_ directly, so asking does not create a model. An error counts only while no levels
// have arrived.
bool TopFivePlayMode::fetchFailed() {
    return model_ != nullptr && model_->getDidFetchButWithErrors() && !model_->getDidFetchLevels();
}

void TopFivePlayMode::retryFetch() {
    // The old error has to go first, or fetchFailed would keep reporting it while the new request
    // is under way.
    getModel()->setDidFetchButWithErrors(false);
    requestLevels();
}

void TopFivePlayMode::onWaitingStep(int steps) {
    // Readiness is tested before the limit, so content that arrives on the last step is still
    // played.
    if (contentReady()) {
        player().stopWaiting();
        tryToSwitchNextLevel();
    } else if (steps >= LevelCreatorPlayLevel::WAITING_LIMIT) {
        player().stopWaiting();
        player().goBackFromButton();
    }
}

void TopFivePlayMode::next() {
    tryToSwitchNextLevel();
}

void TopFivePlayMode::tryToSwitchNextLevel() {
    LevelsTopFiveDataModel* model = getModel();
    LevelCreatedItem* current = player().getCurrentLevel();
    // The first call takes the model's next open level; later calls go one index down. From index
    // 4 the next is 3, and after index 0 the result is -1, which yields no item and ends the day.
    int index = current == nullptr ? model->getNexNotPassedtLevelIndex()
                                   : current->getLevelIndexNumber() - 1;
    LevelCreatedItem* item = index >= 0 ? model->getLevel(index) : nullptr;
    if (item == nullptr) {
        finishDay();
        return;
    }
    // An overlay on screen means a level has just been completed; showLevel uses this to choose
    // how the new one comes in.
    bool withOverlay = player().getCompleteLayer() != nullptr;
    player().setCurrentLevel(item);
    // Gives up the reference received from getLevel now that the player has the item.
    item->release();
    showLevel(index, withOverlay);
}

// Running out of lower indexes is not enough for the gift: if some level of the day is still open,
// the player just goes back. The same happens when a child with GIFT_TAG is already there.
void TopFivePlayMode::finishDay() {
    if (getModel()->allLevelsCompleted() &&
        player().getChildByTag(LevelCreatorPlayLevel::GIFT_TAG) == nullptr) {
        showGift();
    } else {
        player().goBack();
    }
}

// Without an overlay the background is coloured and the level introduced at once. After a
// completed level, the old board and overlay are sent away first and the introduction follows half
// a second later.
void TopFivePlayMode::showLevel(int index, bool withOverlay) {
    updateArrows(index);
    LevelCreatorPlayLevel& screen = player();
    int place = screen.getCurrentLevel()->getLevelTopNumber();
    if (!withOverlay) {
        Level* level = screen.getCurrentLevel()->getLevel();
        screen.applyGradientColor(level != nullptr ? level->getLevelColor() : FIRST_COLOR, false,
                                  true);
        introduceFirst(place);
        return;
    }
    screen.getBoard()->setBoardMoveOutWhenCompleted();
    if (LevelCompleteLayer* overlay = screen.getCompleteLayer()) {
        overlay->removeSelfPresentation({});
    }
    screen.runAction(Sequence::create(
        {Delay::create(0.5f), CallFunction::create([this, place] { introduce(place); })}));
}

void TopFivePlayMode::introduceFirst(int place) {
    introduce(place);
}

// The level is loaded in the callback, once its number has been introduced; the pause button and
// the playing state wait for the same moment.
void TopFivePlayMode::introduce(int place) {
    LevelCreatorPlayLevel& screen = player();
    screen.placeStar(place);
    screen.setMenuState(LUM_STATE_INTRO, true);
    screen.getHud()->introduceLevelNumber(place, [this] {
        LevelCreatorPlayLevel& shown = player();
        shown.loadLevelFromLevelCreatedItem();
        shown.presentAuthor();
        shown.getHud()->getPauseButton()->setVisible(true);
        shown.setMenuState(LUM_STATE_PLAYING, true);
        shown.showAuthor(true, true);
    });
}

// The previous arrow leads to higher indexes, the next arrow to lower ones. With 5 levels, index 4
// hides the previous arrow and index 0 the next; at index 2 the next arrow shows if index 1 is
// available to this user or the whole day is done.
void TopFivePlayMode::updateArrows(int index) {
    LevelsTopFiveDataModel* model = getModel();
    LevelSwitcher* switcher = player().getHud()->getLevelSwitcher();
    int last = model->getTodayLevelsCount() - 1;
    bool dayDone = model->allLevelsCompleted();
    switcher->getPreviousArrow()->setVisible(index < last);
    bool lowerOpen =
        index > 0 &&
        (dayDone || model->isTodayLevelAvailable(index - 1, gameplugin::UserInfo::getUserId()));
    switcher->getNextArrow()->setVisible(lowerOpen);
}

void TopFivePlayMode::switchLevelsLeft() {
    if (LevelCreatedItem* current = player().getCurrentLevel()) {
        int last = getModel()->getTodayLevelsCount() - 1;
        // Clamped to the last index, so a tap there reloads the same level instead of asking for
        // one past the end.
        switchLevelTo(std::min(current->getLevelIndexNumber() + 1, last));
    }
}

void TopFivePlayMode::switchLevelsRight() {
    if (LevelCreatedItem* current = player().getCurrentLevel()) {
        switchLevelTo(std::max(current->getLevelIndexNumber() - 1, 0));
    }
}

// Swaps the level in place, with no introduction. The current level must be set before the load,
// which works from it. The item is still read after its release, which relies on the player
// holding its own reference.
void TopFivePlayMode::switchLevelTo(int index) {
    LevelCreatedItem* item = getModel()->getLevel(index);
    if (item == nullptr) {
        return;
    }
    LevelCreatorPlayLevel& screen = player();
    screen.setCurrentLevel(item);
    item->release();
    updateArrows(index);
    screen.getHud()->getLevelSwitcher()->setLevel(item->getLevelTopNumber());
    screen.placeStar(item->getLevelTopNumber());
    screen.loadLevelFromLevelCreatedItem();
    screen.presentAuthor();
}

void TopFivePlayMode::showGift() {
    LevelCreatorPlayLevel& screen = player();
    screen.leaveForFinish();
    if (LevelCompleteLayer* overlay = screen.getCompleteLayer()) {
        overlay->removeSelfPresentation({});
    }
    Top5GiftLayer* gift = Top5GiftLayer::create();
    screen.addChild(gift, Top5GiftLayer::Z_ORDER, Top5GiftLayer::TAG);
    if (getModel()->didCollectTodayGift()) {
        logEvent("SCREEN_TOP_5", "NO_REWARD");
        gift->setPhase(3, true);
    } else {
        logEvent("GAME_STATS", "DAILY_TOP_5_FINISHED");
        // Drawn once per gift screen, 10 or 15 with equal chance, and stored in the layer so that
        // the amount shown, logged and granted is the same.
        gift->setReward(Random::shared().randomInt(0, 1) == 0 ? 10 : 15);
        gift->setPhase(1, true);
        // Setting the callback after phase 1 is fine, since the button looks it up at the moment
        // of the tap.
        gift->setDidSelectReceiveGift([this](Top5GiftLayer* layer) { collectGift(layer); });
    }
    gift->setDidNextButtonCallback([this](Top5GiftLayer*) { player().goBack(); });
}

// Granted once per top-five day, however often the button is reached.
void TopFivePlayMode::collectGift(Top5GiftLayer* gift) {
    LevelsTopFiveDataModel* model = getModel();
    // A second guard behind the layer's own: that one covers a single gift screen, this one the
    // day's record in the model.
    if (model->didCollectTodayGift()) {
        return;
    }
    AutoComplete::refreshSlots();
    logEvent("SCREEN_TOP_5", "COLLECT_GIFT", std::to_string(gift->getReward()));
    AutoComplete::addSlots(gift->getReward());
    model->receiveTodayGift();
    gift->setPhase(2, true);
}

void TopFivePlayMode::onCompleted() {
    logEvent("SCREEN_TOP_5", "PUZZLE_COMPLETED");
    logEvent("GAME_STATS", "GLOBAL_LVL_COMPLETED");
    // Fades the gradient out over a third of a second once the puzzle is solved.
    player().getGradientBg()->runAction(FadeTo::create(0.33f, 0));
}

CompleteButtons TopFivePlayMode::completeButtons(const LevelCreatedItem& level) const {
    CompleteButtons buttons = CommunityPlayMode::completeButtons(level);
    buttons.like = true;
    return buttons;
}

void TopFivePlayMode::reportPlay() {
    // Two records of one play: the model notes the level for this user and day, and a PLAYED
    // update is queued.
    getModel()->savePlayedToday(player().getCurrentLevel()->getLevelId(),
                                gameplugin::UserInfo::getUserId());
    queueUpdate(LEVEL_UPDATE::PLAYED, 1, true);
}

void TopFivePlayMode::toggleFavourite(LevelCreatedItem& level) {
    // The flip returns the new state, so the update carries 1 for a level just marked and 0 for
    // one unmarked.
    bool favourited = flipFavourite(level);
    queueUpdate(LEVEL_UPDATE::FAVOURITED, favourited ? 1 : 0, true);
}

// A like and its taking back go out under the same user id, so that the one cancels the
// other even when the player is signed out.
void TopFivePlayMode::toggleLike(LevelCreatedItem& level) {
    bool liked = flipLike(level);
    queueUpdate(LEVEL_UPDATE::LIKED, liked ? 1 : 0, true);
}

// The two transition hooks react to the tagged top-five transition alone: the switcher slides out
// as it starts, and the menu is turned off when it ends.
void TopFivePlayMode::transitionWillStart(TransitionScene* transition) {
    if (isTopFiveTransition(transition) && player().getHud()->hasLevelSwitcher()) {
        player().getHud()->getLevelSwitcher()->slideOut(false);
    }
}

void TopFivePlayMode::transitionDidFinish(TransitionScene* transition) {
    if (isTopFiveTransition(transition)) {
        player().getHud()->setMenuOn(false, false);
    }
}

void TopFivePlayMode::dimBoard(BoardLayer& board, bool menuOpen, bool animated) {
    board.setAsMenuStateOn(menuOpen, animated);
}
