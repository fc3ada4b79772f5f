/*
 * Declares a store that is at once the Facebook listener, through its base class, and the delegate
 * of its own level request. Constructing it already starts the loading, and the count and the
 * items follow whatever the request has answered by then.
 */
#pragma once

#include "Online/Requests/LevelUpdateParam.h"
#include "Online/Requests/LevelsGetHttpModelDelegate.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/Stores/LevelsFBDelegate.h"

#include <string>

class LevelsGetHttpModel;
class LevelsRequestsDataModel;

// The levels of the player's Facebook friends (and the player's own), straight from the
// server's reply, in its order.
class LevelsFBDataModel : public LevelsCreatedModel, public LevelsGetHttpModelDelegate {
public:
    static constexpr const char* FILE_NAME = "friends_fb_levels";

    // Runs preload, so a sign-in or a friends request can start before a delegate is set.
    explicit LevelsFBDataModel(const std::string& fileName = FILE_NAME);
    ~LevelsFBDataModel() override;

    void preload() override;
    int getLevelsCount() override;
    LevelCreatedItem* getLevelItemAtIndex(int index) override;
    void onLogin(bool isLogin, const std::string& error) override;
    void onFetchFriends(bool ok, const std::string& message) override;

    void didReceiveLevelsDataFrom(LevelsGetHttpModel* model) override;
    void didNotReceiveLevelsDataFrom(LevelsGetHttpModel* model) override;
    virtual LevelsFBDelegate* getFbFriendsLevelsModelDelegate() const { return friendsDelegate_; }
    virtual void setFbFriendsLevelsModelDelegate(LevelsFBDelegate* delegate) {
        friendsDelegate_ = delegate;
    }
    virtual LevelsGetHttpModel* getLevelsHttpRequestModel();

    std::string getUserFirstNameById(const std::string& userId);
    std::string getUserLastNameById(const std::string& userId);

private:
    // Not owned and not released here; whoever sets it must clear it before the delegate goes
    // away.
    LevelsFBDelegate* friendsDelegate_ = nullptr;
};
