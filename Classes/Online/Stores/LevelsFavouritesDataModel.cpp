/*
 * Loads the favourites by user id as soon as the store is made, without looking at the Facebook
 * sign-in. The reply is kept through the base class and then announced to the delegate, while a
 * failure makes the base class serve the kept list.
 */
#include "Online/Stores/LevelsFavouritesDataModel.h"

#include "Online/Requests/LevelFavouritesHttpModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"

LevelsFavouritesDataModel::LevelsFavouritesDataModel(const std::string& fileName)
    : LevelsCreatedModel(fileName) {
    LevelsFavouritesDataModel::preload();
}

LevelsFavouritesDataModel::~LevelsFavouritesDataModel() {
    if (favouritesRequest_ != nullptr) {
        // Cleared first, so a reply that comes after this store is gone is not delivered to it.
        favouritesRequest_->setFavouritesLevelsDelegate(nullptr);
        favouritesRequest_->release();
    }
}

void LevelsFavouritesDataModel::preload() {
    SPFileModel::preload();
    // The queue's timer sends what waits while the screen is open.
    getLevelsRequestsDataModel();
    getLevelsHttpRequestModel()->performHttpRequest(gameplugin::UserInfo::getUserId());
}

LevelFavouritesHttpModel* LevelsFavouritesDataModel::getLevelsHttpRequestModel() {
    if (favouritesRequest_ == nullptr) {
        favouritesRequest_ = LevelFavouritesHttpModel::create();
        favouritesRequest_->retain();
        favouritesRequest_->setFavouritesLevelsDelegate(this);
    }
    return favouritesRequest_;
}

int LevelsFavouritesDataModel::getLevelsCount() {
    // The member is passed as it is, not through the getter, so that counting does not create a
    // request.
    return countServedLevels(favouritesRequest_);
}

LevelCreatedItem* LevelsFavouritesDataModel::getLevelItemAtIndex(int index) {
    return servedLevelItem(favouritesRequest_, index);
}

void LevelsFavouritesDataModel::didReceiveLevelsDataFrom(LevelFavouritesHttpModel* model) {
    // Comes before the delegate call, so a delegate that reads the list sees the new state.
    keepFetchedLevels(model);
    if (favouritesDelegate_ != nullptr) {
        favouritesDelegate_->favouritesLevelsDataDidChange(this);
    }
}

void LevelsFavouritesDataModel::didNotReceiveLevelsDataFrom(LevelFavouritesHttpModel* /*model*/) {
    setFetchFailed(true);
}
