/*
 * Sends one request of each online kind to a loopback server and lets a test wait for the reply
 * and see which delegate call it led to. A test takes entries from everyRequestKind, whose lambdas
 * wire a model to RecordingDelegates and start it; the reply then sits in the main-thread queue
 * until RequestTest drains that queue on the test's own thread. Delegate calls therefore arrive
 * during a drain, and the recorded events can be read between drains without a lock. Models are
 * handed the bare address of the recorder, so it has to outlive the requests wired to it.
 */
#pragma once

#include "support/LoopbackHttpServer.h"
#include "support/OnlineTestEnvironment.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/GetTop5PromoHttpModel.h"
#include "Online/Requests/LevelDeleteHttpModel.h"
#include "Online/Requests/LevelFavouritesHttpModel.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"
#include "Online/Requests/LevelPublishHttpModel.h"
#include "Online/Requests/LevelUpdateHttpModel.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/Requests/SendTimeChallengeHttpModel.h"

#include "Online/DeploymentConfig.h"

#include "engine/AutoreleasePool.h"
#include "engine/TaskQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Every typed delegate at once; each call is written down as one short line.
class RecordingDelegates : public LevelsGetHttpModelDelegate,
                           public LevelsGetRandomHttpModelDelegate,
                           public LevelPublishHttpDelegate,
                           public LevelUpdateHttpDelegate,
                           public LevelDeleteHttpDelegate,
                           public LevelFavouritesHttpModelDelegate,
                           public LevelsGetTopFiveHttpModelDelegate,
                           public TopFivePromoGetHttpModelDelegate,
                           public SendTimeChallengeHttpModelDelegate {
public:
    // Items are stored without a retain, so the recorder relies on the random-level callback
    // handing over a reference with each item, and this one release balances it. A test that wants
    // an item beyond the recorder's life must retain it first.
    ~RecordingDelegates() override {
        for (LevelCreatedItem* item : items) {
            item->release();
        }
    }

    // Four of the overrides share the name didReceiveLevelsDataFrom and differ by the model's
    // pointer type; the distinct texts are what tell a test which class answered.
    void didReceiveLevelsDataFrom(LevelsGetHttpModel*) override { events.push_back("levels ok"); }
    void didNotReceiveLevelsDataFrom(LevelsGetHttpModel*) override {
        events.push_back("levels failed");
    }
    // An item with the id L1 is written down as "level L1", and the object itself stays in `items`
    // so a test can look at its fields after the callback has returned.
    void didReceiveLevelDataFrom(LevelGetRandomHttpModel*, LevelCreatedItem* item) override {
        items.push_back(item);
        events.push_back("level " + item->getLevelId());
    }
    void didNotReceiveLevelDataFrom(LevelGetRandomHttpModel*) override {
        events.push_back("level failed");
    }
    // Publishing local1 and getting L9 back reads "published local1 as L9". This recorder has no
    // line for a failed publish, so such a test has to check that none was added.
    void didPublishLevelSuccessfully(LevelPublishHttpModel*, std::string localId,
                                     std::string levelId) override {
        events.push_back("published " + localId + " as " + levelId);
    }
    void didReceiveUpdateLevelDataFrom(LevelUpdateHttpModel*, int value) override {
        events.push_back("updated " + std::to_string(value));
    }
    void didReceiveUpdateLevelWrongData(LevelUpdateHttpModel*) override {
        events.push_back("update wrong");
    }
    void didDeleteLevelSuccessfully(LevelDeleteHttpModel*, std::string userId,
                                    std::string levelId) override {
        events.push_back("deleted " + userId + " " + levelId);
    }
    void didNotDeleteLevel(LevelDeleteHttpModel*, std::string userId,
                           std::string levelId) override {
        events.push_back("not deleted " + userId + " " + levelId);
    }
    void didReceiveLevelsDataFrom(LevelFavouritesHttpModel*) override {
        events.push_back("favourites ok");
    }
    void didNotReceiveLevelsDataFrom(LevelFavouritesHttpModel*) override {
        events.push_back("favourites failed");
    }
    void didReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel*) override {
        events.push_back("top five ok");
    }
    void didNotReceiveLevelsDataFrom(LevelsGetTopFiveHttpModel*) override {
        events.push_back("top five failed");
    }
    void didReceiveLevelsDataFrom(GetTop5PromoHttpModel*, std::string topId) override {
        events.push_back("top id " + topId);
    }
    void didReceiveResultsDataFrom(SendTimeChallengeHttpModel*) override {
        events.push_back("result confirmed");
    }

    // Lines are in order of arrival, so comparing the whole vector also shows a call that came
    // twice or out of turn.
    std::vector<std::string> events;
    std::vector<LevelCreatedItem*> items;
};

// Keeps one reference to a model, as its owning store or screen would.
template <class Model> class Held {
public:
    // Adds a reference of its own to those the model already has, which keeps the model alive
    // through a drain of the autorelease pool. The pointer must not be null, since retain is
    // called on it unchecked.
    explicit Held(Model* model) : model_(model) { model_->retain(); }
    ~Held() { release(); }
    // A copy would hold the same pointer without a retain of its own, and the single reference
    // would be released twice.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // Returns null once release() has run, so the model must not be used through this object after
    // that.
    Model* operator->() const { return model_; }
    Model* get() const { return model_; }
    // Can be called early, to let go of a model while its request is still out. Clearing the
    // pointer makes a second call, or the destructor's, do nothing.
    void release() {
        if (model_ != nullptr) {
            model_->release();
            model_ = nullptr;
        }
    }

private:
    Model* model_;
};

// One request of each class, made, wired to the recording delegates and sent by `send`.
struct RequestKind {
    // A label for the test's output; it plays no part in the request.
    const char* name;
    // The API function without its prefix, in the form RequestTest::path expects when a route is
    // set for this kind.
    const char* function;
    // Starts the request and returns its model without adding a reference for the caller; wrap the
    // result in Held if the model has to outlast the autorelease pool.
    std::function<LumLoopHttpModel*(RecordingDelegates&)> send;
};

// Entries may share a class or a function. A route for loop_update_level answers both "update" and
// "showName", while "random" and "specific" use one class but need two routes.
inline std::vector<RequestKind> everyRequestKind() {
    return {
        {"levels", "loop_get_levels",
         [](RecordingDelegates& d) {
             auto* m = LevelsGetHttpModel::create();
             m->setFbLevelsDelegate(&d);
             m->performHttpRequest({"11", "12"}, "10");
             return m;
         }},
        {"random", "loop_get_random_level",
         [](RecordingDelegates& d) {
             auto* m = LevelGetRandomHttpModel::create();
             m->setLevelDelegate(&d);
             m->performHttpRequest("10");
             return m;
         }},
        {"specific", "loop_get_specific_level",
         [](RecordingDelegates& d) {
             auto* m = LevelGetRandomHttpModel::create();
             m->setLevelDelegate(&d);
             // The method called here decides the function: this one asks for
             // loop_get_specific_level, while performHttpRequest on the same class asks for
             // loop_get_random_level.
             m->performHttpRequestLevel("L1");
             return m;
         }},
        {"publish", "loop_publish_level",
         [](RecordingDelegates& d) {
             auto* m = LevelPublishHttpModel::create();
             m->setPublishDelegate(&d);
             // The document is a local of the lambda, so publishLevel has to take what it needs
             // from it before returning; the request itself may still be under way when `level` is
             // destroyed.
             rapidjson::Document level;
             level.Parse("{\"data\":[{\"type\":1,\"column\":0,\"row\":0,\"lastRotation\":90}],"
                         "\"staticColor\":3}");
             m->publishLevel(level, "10", "local1", "Ann");
             return m;
         }},
        {"update", "loop_update_level",
         [](RecordingDelegates& d) {
             auto* m = LevelUpdateHttpModel::create();
             m->setLevelUpdateDelegate(&d);
             m->performHttpRequest("L1", "10", LEVEL_UPDATE::LIKED, 1);
             return m;
         }},
        {"showName", "loop_update_level",
         [](RecordingDelegates& d) {
             auto* m = LevelUpdateHttpModel::create();
             m->setLevelUpdateDelegate(&d);
             // "name_update" stands where the "update" entry passes a level id, as this change is
             // not about one level.
             m->performHttpRequest("name_update", "10", LEVEL_UPDATE::SHOW_NAME, 0);
             return m;
         }},
        {"delete", "loop_delete_level",
         [](RecordingDelegates& d) {
             auto* m = LevelDeleteHttpModel::create();
             m->setDeleteLevelDelegate(&d);
             m->deleteLevel("10", "L1");
             return m;
         }},
        {"favourites", "loop_get_favourite_levels",
         [](RecordingDelegates& d) {
             auto* m = LevelFavouritesHttpModel::create();
             m->setFavouritesLevelsDelegate(&d);
             m->performHttpRequest("10");
             return m;
         }},
        {"topFive", "loop_get_top_level",
         [](RecordingDelegates& d) {
             auto* m = LevelsGetTopFiveHttpModel::create();
             m->setTopFiveLevelsDelegate(&d);
             m->performHttpRequest("10");
             return m;
         }},
        {"timeChallengeLevels", "loop_get_time_challenge",
         [](RecordingDelegates& d) {
             auto* m = LevelsGetTopFiveHttpModel::create();
             m->setTopFiveLevelsDelegate(&d);
             // Has to come before performHttpRequest: the flag turns the request from
             // loop_get_top_level into loop_get_time_challenge.
             m->set_isTimeChallenge(true);
             m->performHttpRequest("10");
             return m;
         }},
        {"topId", "loop_get_top_level_info",
         [](RecordingDelegates& d) {
             auto* m = GetTop5PromoHttpModel::create();
             m->setTopFivePromoDelegate(&d);
             m->performHttpRequest("10");
             return m;
         }},
        {"timeChallengeResult", "loop_post_challenge_results",
         [](RecordingDelegates& d) {
             auto* m = SendTimeChallengeHttpModel::create();
             m->setTimeChallengeSendDelegate(&d);
             m->performHttpRequest("12.5", "Ann", "ann@example.com");
             return m;
         }},
    };
}

// A loopback server as the game's API, a fresh data directory and the director's part:
// draining the main-thread queue until replies have arrived.
class RequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Callbacks left over from an earlier test would otherwise run in this test's first drain.
        engine::mainThreadQueue().drain();
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.url("/"));
    }
    void TearDown() override {
        // Late callbacks run while the recorder and the server still exist, since members are
        // destroyed after TearDown. The pool comes second so that objects those callbacks
        // autorelease go too.
        engine::mainThreadQueue().drain();
        engine::AutoreleasePool::shared().drain();
        // Loads the configuration again so that the next test doesn't start with the address of a
        // server that is about to be destroyed.
        DeploymentConfig::getInstance().load();
    }

    // For example, path("loop_get_levels") gives "/androidv2_loop_get_levels".
    static std::string path(const std::string& function) { return "/androidv2_" + function; }

    // Waits (bounded) for the worker's real replies, running them as the director would.
    bool drainUntil(const std::function<bool()>& done,
                    std::chrono::seconds limit = std::chrono::seconds(10)) {
        // A steady clock keeps the limit right even if the system time is changed during the wait.
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            engine::mainThreadQueue().drain();
            // Checked before the limit, so a reply that came in with the last drain still counts,
            // and even a limit of zero gets one drain and one check.
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Runs the model's exchange to its end: until the model has heard a reply.
    bool answered(SPHTTPModel* model) {
        // A failed exchange counts as a reply too: a 500 from the server also ends the wait with
        // true. The lambda holds a bare pointer, so the caller must keep the model referenced
        // until this returns.
        return drainUntil([model] { return model->getDidGetResponse(); });
    }

    // Members are destroyed in reverse order: the recorder first, then the server, and the
    // environment last.
    OnlineTestEnvironment environment;
    LoopbackHttpServer server;
    RecordingDelegates delegates;
};
