#pragma once

#include "JsonLinesFile.h"
#include "Online/FacebookService.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Facebook on the desktop. The player's identity and friends come from an identity file:
// "facebook_identity.json" in the writable directory unless a path is given, holding
//   {"id": "1234", "first_name": "...", "last_name": "...", "name": "...",
//    "friends": [{"id": "...", "name": "...", "first_name": "...", "last_name": "...",
//                 "installed": true}]}
// Sign-in succeeds when the file holds a usable id and fails with a clear message when it
// does not. Of the permissions asked at sign-in, "public_profile", "user_friends" and
// "email" are granted; any other is refused through `onPermission`, and friends are fetched
// only with "user_friends". A sign-in is kept in the settings store across launches until
// `logout`, as long as the identity file names the same id. Invitations are appended to
// "facebook_invitations.jsonl". Every result reaches the listener set at the time of delivery, on
// the main thread after the call returned.
class DesktopFacebookService : public FacebookService {
public:
    static constexpr const char* IDENTITY_FILE = "facebook_identity.json";
    static constexpr const char* INVITATIONS_FILE = "facebook_invitations.jsonl";
    // Settings keys: the id signed in with, and the permissions granted then.
    static constexpr const char* SESSION_KEY = "desktopFacebookSignedIn";
    static constexpr const char* PERMISSIONS_KEY = "desktopFacebookPermissions";

    // An empty path means the identity file of the writable directory; a relative one is
    // taken from the current folder.
    explicit DesktopFacebookService(const std::string& identityPath = "");

    void init() override;
    void setListener(FacebookListener* listener) override { listener_ = listener; }
    FacebookListener* getListener() const override { return listener_; }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string getUserID() const override;
    void login(const std::vector<std::string>& permissions) override;
    void logout() override;
    void api(const std::string& path, const std::string& method, const Parameters& parameters,
             const std::string& tag) override;
    void fetchFriends() override;
    std::vector<FacebookUser> getFriends() const override { return friends_; }
    void inviteFriends(const std::string& appLinkUrl, const std::string& previewImageUrl) override;

    std::string identityPath() const;

private:
    struct Identity {
        FacebookUser user;
        std::vector<FacebookUser> friends;
    };

    std::optional<Identity> readIdentity() const;
    std::string meReply(const Parameters& parameters) const;
    // Runs the delivery on the next frame, unless this service is gone by then.
    void deliver(std::function<void(FacebookListener&)> delivery);
    void keepSession() const;

    std::string identityPath_;
    FacebookListener* listener_ = nullptr;
    bool loggedIn_ = false;
    std::optional<Identity> identity_;
    std::vector<FacebookUser> friends_;
    std::set<std::string> granted_;
    JsonLinesFile invitations_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
