/*
 * Fetches the levels of the player's Facebook friends in a chain of callbacks that starts in the
 * constructor. preload becomes the service's listener and then either asks for the friends or logs
 * in first; a login leads to onGetMyFriends, the friends to onFetchFriends, and that sends the
 * level request. The reply is kept through the base class before the delegate hears of it, and a
 * failure switches the base class to the kept list. The name lookups use the same service and the
 * stored names of the player.
 */
#include "Online/Stores/LevelsFBDataModel.h"

#include "Online/FacebookService.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/UserInfo.h"

#include "engine/MessageBox.h"

namespace {

// Null both when there is no service and when nobody is signed in, so callers test one thing.
FacebookService* signedInFacebook() {
    FacebookService* facebook = FacebookService::getInstance();
    return facebook != nullptr && facebook->isLoggedIn() ? facebook : nullptr;
}

} // namespace

LevelsFBDataModel::LevelsFBDataModel(const std::string& fileName) : LevelsCreatedModel(fileName) {
    // Named with its class because a virtual call made in a constructor would not reach a further
    // derived override anyway.
    LevelsFBDataModel::preload();
}

LevelsFBDataModel::~LevelsFBDataModel() = default;

void LevelsFBDataModel::preload() {
    SPFileModel::preload();
    // Set before the login or the friends request below, so that their callbacks reach this store.
    listenToFacebook();
    if (signedInFacebook() != nullptr) {
        onGetMyFriends();
    } else if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->login({"user_friends"});
    }
    checkFaceBookStatus();
    // Called for its side effect: the update queue is made on first use.
    getLevelsRequestsDataModel();
}

LevelsGetHttpModel* LevelsFBDataModel::getLevelsHttpRequestModel() {
    return levelsRequest(this);
}

int LevelsFBDataModel::getLevelsCount() {
    return countServedLevels(madeLevelsRequest());
}

LevelCreatedItem* LevelsFBDataModel::getLevelItemAtIndex(int index) {
    return servedLevelItem(madeLevelsRequest(), index);
}

void LevelsFBDataModel::onLogin(bool isLogin, const std::string& error) {
    engine::MessageBox::show(error, isLogin ? "login success" : "login failed");
    // Second half of the signed-out path in preload: the friends are fetched only now that the
    // login succeeded.
    if (isLogin) {
        onGetMyFriends();
    }
}

void LevelsFBDataModel::onFetchFriends(bool /*ok*/, const std::string& /*message*/) {
    FacebookService* facebook = FacebookService::getInstance();
    std::vector<std::string> ids;
    if (facebook != nullptr) {
        for (const FacebookUser& user : facebook->getFriends()) {
            ids.push_back(user.id);
        }
    }
    // Also true when there is no service, so the code below can use the pointer without another
    // check.
    if (ids.empty()) {
        // No friend plays: an empty list at once, without asking the server.
        getLevelsHttpRequestModel()->setDidGetResponse(true);
        if (friendsDelegate_ != nullptr) {
            friendsDelegate_->FBLevelsDataDidChange(this);
        }
        return;
    }
    const std::string myId = facebook->getUserID();
    if (!myId.empty()) {
        // The player's own id joins the friends' ids: friends 7 and 9 with player 3 ask for 7, 9,
        // 3. Without an own id nothing is requested.
        ids.push_back(myId);
        getLevelsHttpRequestModel()->performHttpRequest(ids, myId);
    }
}

void LevelsFBDataModel::didReceiveLevelsDataFrom(LevelsGetHttpModel* model) {
    // Done before the delegate is told, because the delegate may read the count at once and the
    // failure flag must be cleared by then.
    keepFetchedLevels(model);
    if (friendsDelegate_ != nullptr) {
        friendsDelegate_->FBLevelsDataDidChange(this);
    }
}

void LevelsFBDataModel::didNotReceiveLevelsDataFrom(LevelsGetHttpModel* /*model*/) {
    setFetchFailed(true);
}

std::string LevelsFBDataModel::getUserFirstNameById(const std::string& userId) {
    FacebookService* facebook = signedInFacebook();
    if (facebook == nullptr) {
        return "";
    }
    // The player is not looked for among the friends; the own name comes from the settings. An
    // unknown id, or nobody signed in, gives "".
    if (userId == facebook->getUserID()) {
        return getMyFacebookFirstName();
    }
    for (const FacebookUser& user : facebook->getFriends()) {
        if (user.id == userId) {
            return user.firstName;
        }
    }
    return "";
}

// Follows the same path as getUserFirstNameById, so an id resolves to the same person in both.
std::string LevelsFBDataModel::getUserLastNameById(const std::string& userId) {
    FacebookService* facebook = signedInFacebook();
    if (facebook == nullptr) {
        return "";
    }
    if (userId == facebook->getUserID()) {
        return getMyFacebookLastName();
    }
    for (const FacebookUser& user : facebook->getFriends()) {
        if (user.id == userId) {
            return user.lastName;
        }
    }
    return "";
}
