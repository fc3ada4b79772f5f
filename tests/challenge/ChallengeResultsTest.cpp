/*
 * Follows challenge results from saving, through the upload queue, to a real server process and
 * its database. TimeChallengeData::save feeds two stores: a lasting record, reached by
 * getTimeChallengeStatic, and a queue of results still to be confirmed, reached by
 * getTimeChallengeDynamic. Replies are handled on the main-thread queue, so a test calls
 * repliesIn() before it looks at what was sent or removed. The online flag plays the network, and
 * destroying the TimeChallengeData instance plays the end of the game.
 */
#include "support/LumoraServerProcess.h"
#include "support/SceneTestSupport.h"
#include "support/ScratchDirectory.h"

#include "Challenge/TimeChallengeData.h"
#include "Challenge/TimeChallengeDataModel.h"
#include "Online/Connectivity.h"
#include "Online/DeploymentConfig.h"
#include "Online/Requests/SendTimeChallengeHttpModel.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>
#include <tuple>

namespace {

using Result = std::tuple<std::string, std::string, std::string>;

// The outage test also searches the game's log for these two strings, so they must be text that
// would not turn up there by chance.
constexpr const char* NAME = "Ann Lee";
constexpr const char* EMAIL = "ann.lee@mail.example";

// The two result files over a real lumora-server, the director's clock stepped by hand.
class ChallengeResultsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The path has to be set before the first call to challenge(), so that the result files
        // are opened in this test's own scratch folder.
        engine::FileUtils::getInstance().setWritablePath(data.path());
        engine::SettingsStore::getInstance().reset();
        // Tasks left over from an earlier test are run now, so that they cannot act in the middle
        // of this one.
        engine::mainThreadQueue().drain();
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
        // The probe reads the flag each time it is asked, so a test can go offline or online at
        // any point by setting online.
        Connectivity::setProbe([this] { return online; });
    }
    void TearDown() override {
        TimeChallengeData::destroyInstance();
        // The probe holds a pointer to this fixture and must be replaced before the fixture is
        // gone.
        Connectivity::setProbe({});
        engine::SettingsStore::getInstance().reset();
        engine::FileUtils::getInstance().setWritablePath("");
        SceneTest::TearDown();
    }

    static TimeChallengeData* challenge() { return TimeChallengeData::getInstance(); }
    static TimeChallengeDataModel* queue() { return challenge()->getTimeChallengeDynamic(); }

    // Runs the main-thread queue until every upload has its reply (bounded).
    static bool repliesIn() {
        // A steady clock is used because the replies take real time, which the driver's stepped
        // clock does not measure, and because changes to the system time cannot move the limit.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (queue()->getWaitingCount() > 0) {
            engine::mainThreadQueue().drain();
            if (std::chrono::steady_clock::now() > limit) {
                // A reply that does not come within ten seconds fails the caller's assertion
                // instead of hanging the whole run.
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Turns a store's JSON document into tuples that can be compared, in the order in which they
    // are stored. A field that is absent or not a string reads as "?", so a malformed entry shows
    // up as a difference instead of tripping the JSON library's type checks.
    static std::vector<Result> stored(TimeChallengeDataModel* store) {
        std::vector<Result> results;
        for (const auto& entry : store->getDocument()["results"].GetArray()) {
            auto text = [&](const char* name) {
                return entry.IsObject() && entry.HasMember(name) && entry[name].IsString()
                           ? std::string(entry[name].GetString())
                           : std::string("?");
            };
            results.emplace_back(text("time"), text("name"), text("email"));
        }
        return results;
    }

    // What the server has kept, quickest first: results sent together may arrive in any order.
    std::vector<Result> onServer() {
        sqlite3* database = nullptr;
        std::vector<Result> results;
        // Opened read-only because the running server owns this file. If it cannot be opened, the
        // list comes back empty.
        if (sqlite3_open_v2((server.folder() + "/server.sqlite").c_str(), &database,
                            SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(database,
                               "SELECT result, name, email FROM challenge_results ORDER BY result",
                               -1, &query, nullptr);
            // When the statement cannot be prepared, query stays null and the loop is skipped.
            // Finalizing a null statement does nothing.
            while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
                auto text = [&](int column) {
                    return std::string(
                        reinterpret_cast<const char*>(sqlite3_column_text(query, column)));
                };
                results.emplace_back(text(0), text(1), text(2));
            }
            // The statement must be finalized before the close, or SQLite refuses to close the
            // connection. The close itself runs even after a failed open, since SQLite can hand
            // out a handle in that case too.
            sqlite3_finalize(query);
        }
        sqlite3_close(database);
        return results;
    }

    lumora_testing::LumoraServerProcess server;
    ScratchDirectory data;
    bool online = true;
};

TEST_F(ChallengeResultsTest, AResultNeedsATimeAndAnEmailAddressButNoName) {
    const struct {
        const char* time;
        const char* name;
        const char* email;
        bool kept;
    } cases[] = {{"37.500000", "", EMAIL, true},
                 {"", NAME, EMAIL, false},
                 {"40.000000", NAME, "", false},
                 {"41.250000", NAME, EMAIL, true}};
    // The kept cases are saved in rising order of time, so this one list fits both the stored
    // order and the server's order by result.
    std::vector<Result> expected;
    for (const auto& c : cases) {
        challenge()->save(c.time, c.name, c.email);
        if (c.kept) {
            expected.emplace_back(c.time, c.name, c.email);
        }
    }
    EXPECT_EQ(stored(challenge()->getTimeChallengeStatic()), expected);
    ASSERT_TRUE(repliesIn());
    EXPECT_EQ(onServer(), expected);
    // Confirmed results leave the queue and stay in the record.
    EXPECT_TRUE(stored(queue()).empty());
    EXPECT_EQ(stored(challenge()->getTimeChallengeStatic()), expected);
}

TEST_F(ChallengeResultsTest, AResultWaitingForItsReplyIsNotSentAgain) {
    challenge()->save("37.500000", NAME, EMAIL);
    // Two more passes before the reply can be handled (replies come through the main-thread
    // queue, which nothing drains meanwhile).
    queue()->upateRequest();
    queue()->upateRequest();
    // One upload is under way, not three: the extra passes found the entry already waiting for its
    // reply.
    EXPECT_EQ(queue()->getWaitingCount(), 1u);
    ASSERT_TRUE(repliesIn());
    EXPECT_EQ(onServer(), (std::vector<Result>{{"37.500000", NAME, EMAIL}}));
    EXPECT_EQ(queue()->getWaitingCount(), 0u);
}

TEST_F(ChallengeResultsTest, OnlyAConfirmationMatchingTimeNameAndEmailRemovesAResult) {
    // Offline, the four results stay queued and no real reply interferes with the ones made by
    // hand below.
    online = false;
    for (const Result& result :
         {Result{"10.000000", NAME, EMAIL}, Result{"10.000000", "Bo", EMAIL},
          Result{"10.000000", NAME, "x@mail.example"}, Result{"10.000000", NAME, EMAIL}}) {
        challenge()->save(std::get<0>(result), std::get<1>(result), std::get<2>(result));
    }
    const struct {
        Result confirmed;
        size_t removedIndex; // npos: nothing
    } cases[] = {
        {{"10.000000", "Bo", "other@mail.example"}, std::string::npos},
        {{"10.000000", "Nobody", EMAIL}, std::string::npos},
        {{"11.000000", NAME, EMAIL}, std::string::npos},
        {{"10.000000", "Bo", EMAIL}, 1},
        {{"10.000000", NAME, EMAIL}, 0},
    };
    // The queue starts as Ann, Bo, Ann at another address, Ann again. The first three replies each
    // differ in one field from a queued result and remove nothing. The reply for Bo takes index 1,
    // and the reply for Ann then takes index 0, leaving the other address and the second Ann.
    std::vector<Result> left = stored(queue());
    for (const auto& c : cases) {
        SendTimeChallengeHttpModel* reply = SendTimeChallengeHttpModel::create();
        reply->setTime(std::get<0>(c.confirmed));
        reply->setName(std::get<1>(c.confirmed));
        reply->setEmail(std::get<2>(c.confirmed));
        // Handed over directly, the way a reply from the server would be, so the matching is
        // tested without a request.
        queue()->didReceiveResultsDataFrom(reply);
        if (c.removedIndex != std::string::npos) {
            left.erase(left.begin() + static_cast<long>(c.removedIndex));
        }
        EXPECT_EQ(stored(queue()), left) << std::get<1>(c.confirmed);
    }
    // The second of the two equal results is still queued, and the record has all four.
    EXPECT_EQ(left.back(), (Result{"10.000000", NAME, EMAIL}));
    EXPECT_EQ(stored(challenge()->getTimeChallengeStatic()).size(), 4u);
}

TEST_F(ChallengeResultsTest, ARefusedResultStaysQueuedAndIsSentOnEveryTick) {
    // The server refuses a time that is not a number of seconds.
    challenge()->getTimeChallengeDynamic()->save("soon", NAME, EMAIL);
    ASSERT_TRUE(repliesIn());
    EXPECT_EQ(stored(queue()).size(), 1u);
    // The extra 0.1 seconds carry the clock just past the upload tick.
    driver.advance(TimeChallengeDataModel::UPLOAD_SECONDS + 0.1f);
    ASSERT_TRUE(repliesIn());
    EXPECT_EQ(stored(queue()).size(), 1u);
    EXPECT_TRUE(onServer().empty());
    // Refused once at saving and once more on the tick.
    const std::string log = server.log();
    const std::string refused = "/androidv2_loop_post_challenge_results 400";
    const size_t first = log.find(refused);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching from one character after the first hit finds a second refusal and not the same one
    // again.
    EXPECT_NE(log.find(refused, first + 1), std::string::npos) << log;
}

TEST_F(ChallengeResultsTest, AResultReachesTheServerAfterAnOutageAndARestartOfTheGame) {
    testing::internal::CaptureStderr();
    server.stop();
    challenge()->save("61.500000", NAME, EMAIL);
    // With the server stopped the upload fails, and a failed request must count as answered too,
    // or this would run into the time limit.
    ASSERT_TRUE(repliesIn());
    online = false;
    driver.advance(TimeChallengeDataModel::UPLOAD_SECONDS + 0.1f);
    // The tick went by while the probe said offline, so no upload was started.
    EXPECT_EQ(queue()->getWaitingCount(), 0u);
    // The game ends before the server is back; the next start sends it at once.
    TimeChallengeData::destroyInstance();
    online = true;
    server.start();
    // The call is made for its effect: it builds a new instance, which reads the queue file left
    // by the old one and sends what is in it. The server therefore has to be up and online set
    // before this line.
    challenge();
    ASSERT_TRUE(repliesIn());
    EXPECT_EQ(onServer(), (std::vector<Result>{{"61.500000", NAME, EMAIL}}));
    EXPECT_TRUE(stored(queue()).empty());
    // Nothing personal went to the game's log on the way.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find(EMAIL), std::string::npos) << log;
    EXPECT_EQ(log.find(NAME), std::string::npos) << log;
}

TEST_F(ChallengeResultsTest, BrokenFilesStartOverAsEmptyQueues) {
    // The contents are an empty file, a root that is not an object, results that are not an array,
    // and entries that are a bare number or carry a time that is not a string.
    for (const char* content : {"", "[]", "{\"results\":7}", "{\"results\":[1,{\"time\":2}]}"}) {
        // Without this the old instance would keep its document in memory and the broken file
        // would not be read.
        TimeChallengeData::destroyInstance();
        online = false;
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before queue() opens the file.
        std::ofstream(data.file("tcchallenge_dynamic")) << content;
        queue()->upateRequest();
        EXPECT_EQ(queue()->getWaitingCount(), 0u) << content;
        queue()->save("5.000000", NAME, EMAIL);
        EXPECT_EQ(stored(queue()).back(), (Result{"5.000000", NAME, EMAIL})) << content;
    }
}

} // namespace
