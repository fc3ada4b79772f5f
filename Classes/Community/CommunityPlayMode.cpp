/*
 * Supplies the default behaviour for playing a community puzzle, along with helpers that flip a
 * level's marks and queue changes for the server. Flipping changes only local data; queueUpdate()
 * is the separate step that reports it. attach() has to come first, because player() dereferences
 * the stored pointer.
 */
#include "Community/CommunityPlayMode.h"

#include "Board/BoardLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Online/FacebookService.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"

namespace {

constexpr uint8_t MENU_TILE_OPACITY = 100;

} // namespace

void CommunityPlayMode::next() {
    player().goBack();
}

CompleteButtons CommunityPlayMode::completeButtons(const LevelCreatedItem& level) const {
    // The player's own level offers invite, another's offers like and favourite; like and invite
    // also need a Facebook login.
    bool mine = level.isMyLevel();
    CompleteButtons buttons;
    buttons.like = !mine && signedInToFacebook();
    buttons.invite = mine && signedInToFacebook();
    buttons.favourite = !mine;
    return buttons;
}

void CommunityPlayMode::dimBoard(BoardLayer& board, bool menuOpen, bool animated) {
    board.setAllTilesTextureOpacityTo(menuOpen ? MENU_TILE_OPACITY : 255, animated);
}

bool CommunityPlayMode::signedInToFacebook() {
    // A missing service counts as signed out.
    FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn();
}

bool CommunityPlayMode::flipFavourite(LevelCreatedItem& level) {
    bool favourited = !level.isFavourited();
    level.setIsFavourited(favourited ? 1 : 0);
    // Keeps the account's count in step with the flag, by +1 or -1.
    gameplugin::UserInfo::addFavouritedPuzzles(favourited ? 1 : -1);
    return favourited;
}

bool CommunityPlayMode::flipLike(LevelCreatedItem& level) {
    bool liked = !level.isLiked();
    level.setIsLiked(liked ? 1 : 0);
    return liked;
}

void CommunityPlayMode::queueUpdate(LEVEL_UPDATE::PARAM paramType, int value, bool sendNow) {
    LevelCreatedItem* level = player().getCurrentLevel();
    // A level without an id cannot be named in a request.
    if (level == nullptr || level->getLevelId().empty()) {
        return;
    }
    // The queue's timer keeps sending what the server has not confirmed yet.
    LevelsRequestsDataModel* queue = player().getRequestsModel();
    queue->addRequestLevelUpdate(gameplugin::UserInfo::getUserId(), level->getLevelId(), paramType,
                                 value);
    // Comes after the adding, so this round already finds the new request.
    if (sendNow) {
        queue->checkForRequestQueue(0);
    }
}
