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
    // The levels of a list request's reply: 0 / null until it has answered, null beyond the
    // end and for a record without a usable board. The item has one reference for the caller.
    static int countReplyLevels(SPHTTPModel* request);
    static LevelCreatedItem* replyLevelItem(SPHTTPModel* request, int index);
    // Makes this store the Facebook service's listener; it lets go when destroyed.
    void listenToFacebook();
    // The store's request for a list of levels, made on first use to report to `delegate`.
    LevelsGetHttpModel* levelsRequest(LevelsGetHttpModelDelegate* delegate);
    // The same, or null while none was made.
    LevelsGetHttpModel* madeLevelsRequest() const { return levelsRequest_; }

private:
    LevelsMyModelDelegate* dataDelegate_ = nullptr;
    LevelsGetHttpModel* levelsRequest_ = nullptr;
    LevelsRequestsDataModel* updateQueue_ = nullptr;
};
