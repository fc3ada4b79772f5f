/*
 * Plays a set of levels against one timer, using the inherited waiting and level-to-level
 * stepping. The base picks the level and calls introduce or introduceFirst, which show a countdown
 * ending in startLevel; that starts the timer, and onCompleted stops it. When no level is left,
 * finishDay opens a finish screen with the timer's total in place of the gift. The view made by
 * getView carries the timer through the whole run.
 */
#include "Community/TimeChallengePlayMode.h"

#include "Challenge/TimeChallengeData.h"
#include "Challenge/TimeChallengeFinish.h"
#include "Challenge/TimeChallengeView.h"
#include "Challenge/TimerView.h"
#include "Classic/LevelSwitcher.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/LumButton.h"

#include "engine/Director.h"
#include "engine/GradientLayer.h"

using namespace engine;

// The base keeps this file name and passes it to the model that getModel builds on first use.
TimeChallengePlayMode::TimeChallengePlayMode()
    : TopFivePlayMode(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE) {}

TimeChallengePlayMode::~TimeChallengePlayMode() {
    // The touch switch belongs to the director, which outlives this mode. If the player leaves
    // before a phase callback has turned it back on, the next screen would ignore touches without
    // this line.
    Director::getInstance().setTouchEnabled(true);
}

// Built on first use as a child of the player; later calls return the same view, so the rounds
// share one timer.
TimeChallengeView* TimeChallengePlayMode::getView() {
    if (view_ == nullptr) {
        view_ = TimeChallengeView::create();
        player().addChild(view_, TimeChallengeView::Z_ORDER);
    }
    return view_;
}

// Replaces the base start without calling it: the level switcher is hidden as a whole, so its
// arrows get no callbacks here.
void TimeChallengePlayMode::start() {
    // Results a stopped earlier run left unconfirmed go out from now on.
    TimeChallengeData::getInstance();
    LevelCreatorPlayLevel& screen = player();
    screen.getGradientBg()->setOpacity(0);
    LevelCreatorPlayLevelHUDLayer* hud = screen.getHud();
    hud->setIsTimeChallange(true);
    hud->getLevelSwitcher()->setVisible(false);
    getView();
    screen.setMenuState(LUM_STATE_LOADING, false);
    screen.waitForContent();
    // The server's day decides the set: a stored one serves only when the server cannot.
    requestLevels();
}

// After a failed fetch a stored set still counts as ready, and fetchFailed then answers false.
// With nothing stored the two answers swap, so a failure is never reported for a set that can be
// played.
bool TimeChallengePlayMode::contentReady() {
    return TopFivePlayMode::contentReady() ||
           (TopFivePlayMode::fetchFailed() && getModel()->didDownloadTimeChallengeData());
}

bool TimeChallengePlayMode::fetchFailed() {
    return TopFivePlayMode::fetchFailed() && !getModel()->didDownloadTimeChallengeData();
}

void TimeChallengePlayMode::finishDay() {
    if (player().getChildByTag(LevelCreatorPlayLevel::GIFT_TAG) != nullptr) {
        player().goBack();
    } else {
        showFinish();
    }
}

// Levels run from the last place up, so the round counts the other way: of 5 levels, place 5 is
// round 1 (5 - 5 + 1) and place 1 is round 5.
void TimeChallengePlayMode::showRound() {
    int count = getModel()->getTodayLevelsCount();
    getView()->prepareRoundumber(count - player().getCurrentLevel()->getLevelTopNumber() + 1,
                                 count);
}

void TimeChallengePlayMode::introduce(int) {
    showRound();
    getView()->getReady(true, [this] { startLevel(); });
}

// The first level has no earlier round on view, so the view is reset first and the countdown
// begins in the reset's callback. The place argument goes unused because showRound reads it from
// the current level.
void TimeChallengePlayMode::introduceFirst(int) {
    showRound();
    player().setMenuState(LUM_STATE_INTRO, true);
    TimeChallengeView* view = getView();
    view->reset(true, [this, view] { view->getReady(true, [this] { startLevel(); }); });
}

// Each level appears only when its countdown is over, so none is solved off the clock.
void TimeChallengePlayMode::startLevel() {
    getView()->getTimer()->run();
    LevelCreatorPlayLevel& screen = player();
    screen.loadLevelFromLevelCreatedItem();
    screen.getHud()->getPauseButton()->setVisible(true);
    screen.setMenuState(LUM_STATE_PLAYING, true);
}

void TimeChallengePlayMode::onCompleted() {
    // The clock stops before the base does its logging and fading, so neither counts as solving
    // time.
    getView()->getTimer()->stop();
    TopFivePlayMode::onCompleted();
}

CompleteButtons TimeChallengePlayMode::completeButtons(const LevelCreatedItem&) const {
    CompleteButtons buttons;
    buttons.share = false;
    buttons.timeChallenge = true;
    return buttons;
}

// The run's result goes out from the finish screen, not the single plays.
void TimeChallengePlayMode::reportPlay() {
    // Keeps the base's record of the level as played today but leaves out the PLAYED update it
    // queues.
    getModel()->savePlayedToday(player().getCurrentLevel()->getLevelId(),
                                gameplugin::UserInfo::getUserId());
}

// Taps count while the timer runs, and the tally carries over from level to level. If EXIT_TAPS
// were 3, the first two taps would return false and the third would leave the player and return
// true.
bool TimeChallengePlayMode::usePauseTap() {
    if (!getView()->getTimer()->getRunning()) {
        return false;
    }
    if (++exitTaps_ < LevelCreatorPlayLevel::EXIT_TAPS) {
        return false;
    }
    player().goBackFromButton();
    return true;
}

// Touch stays off from here until phase 1 of the finish screen reports that it is done, so no
// button can be hit while the screen is changing.
void TimeChallengePlayMode::showFinish() {
    LevelCreatorPlayLevel& screen = player();
    screen.leaveForFinish();
    Director::getInstance().setTouchEnabled(false);
    TimeChallengeView* view = getView();
    view->prepareRoundumber(-1, 0);
    view->getTimer()->hide(true, {});
    if (LevelCompleteLayer* overlay = screen.getCompleteLayer()) {
        overlay->removeSelfPresentation({});
    }
    TimeChallengeFinish* finish = TimeChallengeFinish::create(view->getTimer()->getTime());
    screen.addChild(finish, TimeChallengeFinish::Z_ORDER, TimeChallengeFinish::TAG);
    finish->setDidNextButton([this](TimeChallengeFinish* shown) { thankForPlaying(shown); });
    // The thank-you may end after the player has begun to leave; the check keeps it from asking
    // for "next" then.
    finish->setOnThankYouForPlaying([this](TimeChallengeFinish*) {
        if (!player().isLeaving()) {
            player().didSelectNextButton();
        }
    });
    finish->setPhase(1, true, [] { Director::getInstance().setTouchEnabled(true); });
}

void TimeChallengePlayMode::thankForPlaying(TimeChallengeFinish* finish) {
    Director::getInstance().setTouchEnabled(false);
    finish->setPhase(2, true, [] { Director::getInstance().setTouchEnabled(true); });
}
