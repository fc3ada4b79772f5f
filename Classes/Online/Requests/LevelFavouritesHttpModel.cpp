/*
 * Requests a user's favourite levels and tells the delegate whether a usable list came back. The
 * delegate is handed the model itself, not the levels.
 */
#include "Online/Requests/LevelFavouritesHttpModel.h"

#include "Online/ServerLevelRecord.h"

LevelFavouritesHttpModel* LevelFavouritesHttpModel::create() {
    return engine::autoreleasedOrNull(new LevelFavouritesHttpModel(), true);
}

std::string LevelFavouritesHttpModel::getParams() {
    return bodyWithLocalId({{"user_id", userId_}});
}

void LevelFavouritesHttpModel::performHttpRequest(const std::string& userId) {
    // Nothing is sent for an empty id and the delegate is not called, so no answer follows.
    if (userId.empty()) {
        return;
    }
    userId_ = userId;
    send();
}

void LevelFavouritesHttpModel::didReceiveDataFrom(SPHTTPModel* /*model*/, const char* data) {
    if (favouritesLevelsDelegate_ == nullptr) {
        return;
    }
    // Both tests are needed: a reply can report success and still carry no levels that can be
    // read, and that is passed on as a failure.
    if (isResponseStateSuccess(data) && ServerLevelRecord::levels(getResponseDocument())) {
        favouritesLevelsDelegate_->didReceiveLevelsDataFrom(this);
    } else {
        favouritesLevelsDelegate_->didNotReceiveLevelsDataFrom(this);
    }
}

void LevelFavouritesHttpModel::didNotReceiveDataFrom(SPHTTPModel* /*model*/,
                                                     const char* /*message*/) {
    // The log entry does not depend on a delegate being set.
    logFailure();
    if (favouritesLevelsDelegate_ != nullptr) {
        favouritesLevelsDelegate_->didNotReceiveLevelsDataFrom(this);
    }
}
