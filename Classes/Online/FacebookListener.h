#pragma once

#include "Online/FacebookUser.h"

#include <string>

// Receiver of the Facebook service's results; every operation does nothing by default.
// Results arrive on the main thread, never inside the call that caused them.
class FacebookListener {
public:
    virtual ~FacebookListener() = default;

    virtual void onLogin(bool /*isLogin*/, const std::string& /*error*/) {}
    virtual void onSharedSuccess(const std::string& /*message*/) {}
    virtual void onSharedFailed(const std::string& /*message*/) {}
    virtual void onSharedCancel() {}
    virtual void onAPI(const std::string& /*tag*/, const std::string& /*jsonData*/) {}
    virtual void onPermission(bool /*isLogin*/, const std::string& /*error*/) {}
    virtual void onFetchFriends(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onRequestInvitableFriends(const std::string& /*friendsJson*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onInviteFriendsResult(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onGetUserInfo(const FacebookUser& /*user*/) {}
};
