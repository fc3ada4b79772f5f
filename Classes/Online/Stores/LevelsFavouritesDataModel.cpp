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
        favouritesRequest_->setFavouritesLevelsDelegate(nullptr);
        favouritesRequest_->release();
    }
}

void LevelsFavouritesDataModel::preload() {
    SPFileModel::preload();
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
    return countReplyLevels(favouritesRequest_);
}

LevelCreatedItem* LevelsFavouritesDataModel::getLevelItemAtIndex(int index) {
    return replyLevelItem(favouritesRequest_, index);
}

void LevelsFavouritesDataModel::didReceiveLevelsDataFrom(LevelFavouritesHttpModel* /*model*/) {
    if (favouritesDelegate_ != nullptr) {
        favouritesDelegate_->favouritesLevelsDataDidChange(this);
    }
}

void LevelsFavouritesDataModel::didNotReceiveLevelsDataFrom(LevelFavouritesHttpModel* /*model*/) {}
