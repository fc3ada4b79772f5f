/*
 * Plays random community levels, with a new player for each. start() puts the player into its
 * loading state and requests a level, show() sets the screen up for it, and next() replaces the
 * whole player instead of loading another level into it.
 */
#include "Community/RandomPlayMode.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"
#include "Online/UserInfo.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/LumButton.h"
#include "Shell/PlatformManager.h"

namespace {

constexpr const char* SHARE_PICTURE = "buttons/letter_button.png";

} // namespace

void RandomPlayMode::start() {
    // The loading state is set before the request goes out, so it is up before an answer can
    // arrive.
    player().setMenuState(LUM_STATE_LOADING, false);
    player().waitForContent();
    requestLevel();
}

void RandomPlayMode::requestLevel() {
    fetcher()->performHttpRequest(userId_);
}

void RandomPlayMode::next() {
    // Offline a new player could not fetch a level, so this one goes back instead.
    if (!PlatformManager::isInternetConnection()) {
        player().goBack();
        return;
    }
    // A new player fetches at once, so none is made while this one leaves.
    if (!player().isLeaving()) {
        player().replaceWith(
            LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
    }
}

void RandomPlayMode::show() {
    LevelCreatorPlayLevel& screen = player();
    screen.setMenuState(LUM_STATE_PLAYING, true);
    screen.getHud()->getPauseButton()->setVisible(true);
    screen.getSkipButton()->setVisible(false);
    screen.getCompleteButton()->setVisible(false);
    screen.createAutoComplete();
    screen.loadLevelFromLevelCreatedItem();
    screen.getCurrentLevel()->setIsRandomLevel(1);
    screen.presentAuthor();
}

void RandomPlayMode::onCompleted() {
    AnalitycsManager::logEvent("GAME_STATS", "GLOBAL_LVL_COMPLETED", "", 0);
}

CompleteButtons RandomPlayMode::completeButtons(const LevelCreatedItem& level) const {
    // The base class decides which buttons appear; only the picture on the share button is changed
    // here.
    CompleteButtons buttons = FetchedLevelPlayMode::completeButtons(level);
    buttons.sharePicture = SHARE_PICTURE;
    return buttons;
}

// Sent with the queue's next round.
void RandomPlayMode::reportPlay() {
    reportPlayNowOrLater(false);
}
