#pragma once

#include "support/ScratchDirectory.h"

#include "Online/FacebookService.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/WallClock.h"

#include <memory>
#include <string>

// A signed-in or signed-out player with a fixed Facebook id; nothing else of the service
// is used by the online core.
class FixedFacebookIdentity : public FacebookService {
public:
    FixedFacebookIdentity(bool loggedIn, std::string id)
        : loggedIn_(loggedIn), id_(std::move(id)) {}

    void init() override {}
    void setListener(FacebookListener* listener) override { listener_ = listener; }
    FacebookListener* getListener() const override { return listener_; }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string getUserID() const override { return id_; }
    void login(const std::vector<std::string>&) override {}
    void logout() override {}
    void api(const std::string&, const std::string&, const Parameters&,
             const std::string&) override {}
    void fetchFriends() override {}
    std::vector<FacebookUser> getFriends() const override { return {}; }
    void inviteFriends(const std::string&, const std::string&) override {}

private:
    bool loggedIn_;
    std::string id_;
    FacebookListener* listener_ = nullptr;
};

// A fresh data directory and settings store for one test; the clock and the Facebook
// service are put back afterwards.
class OnlineTestEnvironment {
public:
    OnlineTestEnvironment() { resetData(); }
    ~OnlineTestEnvironment() {
        engine::mainThreadQueue().drain();
        FacebookService::install(nullptr);
        engine::WallClock::useSystemTime();
        engine::SettingsStore::getInstance().reset();
        engine::FileUtils::getInstance().setWritablePath("");
    }
    OnlineTestEnvironment(const OnlineTestEnvironment&) = delete;
    OnlineTestEnvironment& operator=(const OnlineTestEnvironment&) = delete;

    // Empties the data directory, as after a reinstall.
    void resetData() {
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        engine::FileUtils::getInstance().setWritablePath(data.path());
        engine::SettingsStore::getInstance().reset();
    }

    void installFacebook(bool loggedIn, const std::string& id) {
        FacebookService::install(std::make_unique<FixedFacebookIdentity>(loggedIn, id));
    }

    ScratchDirectory data;
};
