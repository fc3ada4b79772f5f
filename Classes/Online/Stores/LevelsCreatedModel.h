#pragma once

#include "Online/FacebookListener.h"
#include "Online/Requests/LevelUpdateParam.h"
#include "Online/Stores/LevelsMyModelDelegate.h"
#include "Space/Models/SPFileModel.h"

#include <string>

class LevelCreatedItem;
class LevelsGetHttpModel;
class LevelsGetHttpModelDelegate;
class LevelsRequestsDataModel;
class SPHTTPModel;

// The base of the stores of player-made levels: a JSON file model that also hears the
// Facebook service, counts and hands out its levels, keeps the player's names, and owns the
// queue of updates (plays, likes, favourites) it sends for its levels.
class LevelsCreatedModel : public SPFileModel, public FacebookListener {
public:
    explicit LevelsCreatedModel(const std::string& fileName);
    ~LevelsCreatedModel() override;

    void preload() override {}
    virtual int getLevelsCount() { return 0; }
    // A new item with one reference that the caller owns; null beyond the end.
    virtual LevelCreatedItem* getLevelItemAtIndex(int index);
    virtual void onGetMyFriends();
    virtual void checkFaceBookStatus();

    void onLogin(bool isLogin, const std::string& error) override;
    void onAPI(const std::string& tag, const std::string& jsonData) override;
    void onPermission(bool isLogin, const std::string& error) override;
    void onFetchFriends(bool ok, const std::string& message) override;
    void onRequestInvitableFriends(const std::string& friendsJson) override;
    void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) override;
    void onInviteFriendsResult(bool ok, const std::string& message) override;
    void onGetUserInfo(const FacebookUser& user) override;

    // Made on first use; stopped when the store goes.
    virtual LevelsRequestsDataModel* getLevelsRequestsDataModel();
    // Queues what the player did to one of the store's levels.
    void updateDataLevelStatus(const std::string& levelId, LEVEL_UPDATE::PARAM param, int value);

    virtual LevelsMyModelDelegate* getDataDelegate() const { return dataDelegate_; }
    virtual void setDataDelegate(LevelsMyModelDelegate* delegate) { dataDelegate_ = delegate; }

    static void setMyFacebookInfo(const std::string& firstName, const std::string& lastName);
    static std::string getMyFacebookFirstName();
    static std::string getMyFacebookLastName();
    // "first last", as levels are published under.
    static std::string getMyFacebookFullName();

    static constexpr const char* FIRST_NAME_KEY = "fbFname";
    static constexpr const char* LAST_NAME_KEY = "fbLname";
    static constexpr const char* ME_INFO_TAG = "meInfo";

protected:
    // The levels a list store serves: its request's reply once answered, or after a failed
    // fetch the levels of the last reply, kept in its file. 0 / null before either, null
    // beyond the end and for a record without a usable board. The item has one reference
    // for the caller.
    int countServedLevels(SPHTTPModel* request);
    LevelCreatedItem* servedLevelItem(SPHTTPModel* request, int index);
    // A reply with levels came: its levels are the ones kept for a later failure.
    void keepFetchedLevels(SPHTTPModel* request);

public:
    // The last fetch got no usable reply (an error, no reply, or a wait given up).
    bool didFetchFail() const { return fetchFailed_; }
    void setFetchFailed(bool failed) { fetchFailed_ = failed; }

protected:
    // Makes this store the Facebook service's listener; it lets go when destroyed.
    void listenToFacebook();
    // The store's request for a list of levels, made on first use to report to `delegate`.
    LevelsGetHttpModel* levelsRequest(LevelsGetHttpModelDelegate* delegate);
    // The same, or null while none was made.
    LevelsGetHttpModel* madeLevelsRequest() const { return levelsRequest_; }

private:
    const rapidjson::Value* servedLevels(SPHTTPModel* request);

    LevelsMyModelDelegate* dataDelegate_ = nullptr;
    bool fetchFailed_ = false;
    LevelsGetHttpModel* levelsRequest_ = nullptr;
    LevelsRequestsDataModel* updateQueue_ = nullptr;
};
