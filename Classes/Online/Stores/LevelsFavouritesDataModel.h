/*
 * Declares a store that owns its own kind of request, separate from the one in the base class, and
 * acts as that request's delegate. The fetch begins in the constructor, and the delegate set
 * afterwards hears when levels arrive.
 */
#pragma once

#include "Online/Requests/LevelFavouritesHttpModelDelegate.h"
#include "Online/Requests/LevelUpdateParam.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/Stores/LevelsFavouritesDelegate.h"

#include <string>

class LevelFavouritesHttpModel;
class LevelsRequestsDataModel;

// The player's favourite levels, straight from the server's reply; works signed out too,
// under the local id.
class LevelsFavouritesDataModel : public LevelsCreatedModel,
                                  public LevelFavouritesHttpModelDelegate {
public:
    static constexpr const char* FILE_NAME = "favourites_fb_levels";

    explicit LevelsFavouritesDataModel(const std::string& fileName = FILE_NAME);
    ~LevelsFavouritesDataModel() override;

    void preload() override;
    int getLevelsCount() override;
    LevelCreatedItem* getLevelItemAtIndex(int index) override;

    void didReceiveLevelsDataFrom(LevelFavouritesHttpModel* model) override;
    void didNotReceiveLevelsDataFrom(LevelFavouritesHttpModel* model) override;
    virtual LevelsFavouritesDelegate* getFavouritesDelegate() const { return favouritesDelegate_; }
    virtual void setFavouritesDelegate(LevelsFavouritesDelegate* delegate) {
        favouritesDelegate_ = delegate;
    }
    virtual LevelFavouritesHttpModel* getLevelsHttpRequestModel();

private:
    // Not owned; the setter takes no reference, so it must be cleared before its target goes.
    LevelsFavouritesDelegate* favouritesDelegate_ = nullptr;
    // Null until the getter is first called, then retained until the destructor.
    LevelFavouritesHttpModel* favouritesRequest_ = nullptr;
};
