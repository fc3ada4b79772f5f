#pragma once

#include "support/OnlineTestEnvironment.h"

#include "Online/Connectivity.h"
#include "Online/DeploymentConfig.h"
#include "Online/FacebookService.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/TaskQueue.h"
#include "support/LumoraServerProcess.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <functional>
#include <thread>

// Waits (bounded) for real replies, running them as the director's frames would.
inline bool drainRepliesUntil(const std::function<bool()>& done,
                              std::chrono::seconds limit = std::chrono::seconds(15)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        engine::mainThreadQueue().drain();
        engine::AutoreleasePool::shared().drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A player who may be signed in, with friends who use the game; sign-in and friend
// fetches answer on the main thread as the real service does.
class FriendlyFacebook : public FacebookService {
public:
    FriendlyFacebook(bool loggedIn, std::string id, std::vector<FacebookUser> friends = {})
        : loggedIn_(loggedIn), id_(std::move(id)), friends_(std::move(friends)) {}

    void init() override {}
    void setListener(FacebookListener* listener) override { listener_ = listener; }
    FacebookListener* getListener() const override { return listener_; }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string getUserID() const override { return loggedIn_ ? id_ : ""; }
    void login(const std::vector<std::string>&) override {
        loggedIn_ = true;
        engine::mainThreadQueue().post([this] {
            if (listener_ != nullptr) {
                listener_->onLogin(true, "");
            }
        });
    }
    void logout() override { loggedIn_ = false; }
    void api(const std::string& path, const std::string& method, const Parameters& parameters,
             const std::string& tag) override {
        std::string call = method + " " + path;
        for (const auto& [name, value] : parameters) {
            call += " " + name + "=" + value;
        }
        apiCalls.push_back(call + " " + tag);
    }
    void fetchFriends() override {
        ++fetches;
        engine::mainThreadQueue().post([this] {
            if (listener_ != nullptr) {
                listener_->onFetchFriends(true, "");
            }
        });
    }
    std::vector<FacebookUser> getFriends() const override { return friends_; }
    void inviteFriends(const std::string&, const std::string&) override {}

    // Graph requests as "METHOD path name=value... tag", and friend fetches asked for.
    std::vector<std::string> apiCalls;
    int fetches = 0;

private:
    bool loggedIn_;
    std::string id_;
    std::vector<FacebookUser> friends_;
    FacebookListener* listener_ = nullptr;
};

// A real lumora-server, a fresh data folder, the network reachable, and the director's
// part: the main-thread queue drained until the replies have come.
class StoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::mainThreadQueue().drain();
        pointAt(server);
        Connectivity::setProbe([this] { return online; });
    }
    void TearDown() override {
        engine::mainThreadQueue().drain();
        engine::AutoreleasePool::shared().drain();
        Connectivity::setProbe(nullptr);
        DeploymentConfig::getInstance().load();
    }

    static void pointAt(const lumora_testing::LumoraServerProcess& process) {
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, process.apiBase());
    }

    void signIn(const std::string& id, std::vector<FacebookUser> friends = {}) {
        FacebookService::install(std::make_unique<FriendlyFacebook>(true, id, std::move(friends)));
    }
    void signOut() { FacebookService::install(std::make_unique<FriendlyFacebook>(false, "")); }

    bool drainUntil(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(15)) {
        return drainRepliesUntil(done, limit);
    }

    // One of the server's functions called directly, its reply parsed.
    rapidjson::Document call(const std::string& function, const std::string& body) {
        rapidjson::Document reply;
        const auto answer = server.call(function, body);
        reply.Parse(answer.body.c_str());
        return reply;
    }

    OnlineTestEnvironment environment;
    lumora_testing::LumoraServerProcess server;
    bool online = true;
};
