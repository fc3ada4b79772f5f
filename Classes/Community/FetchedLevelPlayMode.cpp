#include "Community/FetchedLevelPlayMode.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Core/Level.h"
#include "Core/TileData.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"

#include "engine/Log.h"

namespace {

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

} // namespace

LevelGetRandomHttpModel* FetchedLevelPlayMode::fetcher() {
    LevelGetRandomHttpModel* model = player().getGetLevelModel();
    model->setLevelDelegate(this);
    return model;
}

// A level without a board to play counts as none: the waiting limit ends the screen.
void FetchedLevelPlayMode::didReceiveLevelDataFrom(LevelGetRandomHttpModel*,
                                                   LevelCreatedItem* item) {
    if (item == nullptr) {
        return;
    }
    if (hasTileToTurn(item->getLevel())) {
        player().setCurrentLevel(item);
    } else {
        engine::log("LevelCreatorPlayLevel: level %s has no tile to turn",
                    item->getLevelId().c_str());
    }
    item->release();
}

// A reply that says there is no such level is an answer; a server error or no reply at all
// is not.
void FetchedLevelPlayMode::didNotReceiveLevelDataFrom(LevelGetRandomHttpModel* model) {
    const long status = model->getResponseCode();
    failed_ = status == 0 || status >= 500;
}

void FetchedLevelPlayMode::retryFetch() {
    failed_ = false;
    requestLevel();
}

void FetchedLevelPlayMode::onWaitingStep(int steps) {
    if (player().getCurrentLevel() != nullptr) {
        endWaiting();
        show();
    } else if (steps >= LevelCreatorPlayLevel::WAITING_LIMIT) {
        endWaiting();
        player().didSelectNextButton();
    }
}

void FetchedLevelPlayMode::endWaiting() {
    player().stopWaiting();
}

void FetchedLevelPlayMode::reportPlayNowOrLater(bool sendNow) {
    if (signedInToFacebook() && !player().getCurrentLevel()->isMyLevel()) {
        queueUpdate(LEVEL_UPDATE::PLAYED, 1, sendNow);
    }
}

void FetchedLevelPlayMode::toggleFavourite(LevelCreatedItem& level) {
    bool favourited = flipFavourite(level);
    if (!level.isMyLevel()) {
        queueUpdate(LEVEL_UPDATE::FAVOURITED, favourited ? 1 : 0, true);
    }
}

void FetchedLevelPlayMode::toggleLike(LevelCreatedItem& level) {
    bool liked = flipLike(level);
    if (signedInToFacebook()) {
        queueUpdate(LEVEL_UPDATE::LIKED, liked ? 1 : 0, false);
    }
}
