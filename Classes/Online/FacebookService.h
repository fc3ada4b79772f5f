#pragma once

#include "Online/FacebookListener.h"
#include "Online/FacebookUser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Sign-in, the player's id, name and friends, and app invitations. The host installs the
// platform's form at start-up; until then `getInstance` is null. Main thread only.
class FacebookService {
public:
    using Parameters = std::map<std::string, std::string>;

    static void install(std::unique_ptr<FacebookService> service);
    static FacebookService* getInstance();

    virtual ~FacebookService() = default;

    virtual void init() = 0;
    // One listener at a time; null removes it. Not owned.
    virtual void setListener(FacebookListener* listener) = 0;
    virtual FacebookListener* getListener() const = 0;
    virtual bool isLoggedIn() const = 0;
    // Empty when signed out.
    virtual std::string getUserID() const = 0;
    virtual void login(const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual void api(const std::string& path, const std::string& method,
                     const Parameters& parameters, const std::string& tag) = 0;
    virtual void fetchFriends() = 0;
    // The friends who use the game, as fetched last.
    virtual std::vector<FacebookUser> getFriends() const = 0;
    virtual void inviteFriends(const std::string& appLinkUrl,
                               const std::string& previewImageUrl) = 0;

private:
    static std::unique_ptr<FacebookService>& slot();
};
