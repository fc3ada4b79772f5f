/*
 * Checks what the top five and time challenge sets do on a day whose levels cannot be played. The
 * fixture runs a second server without levels and points the game at it; a test publishes through
 * the server's own call, then overwrites the stored text in its database. Both sets must report a
 * failed fetch and leave nothing in the file. A day later a good level is published, and the same
 * fetch must succeed and be kept.
 */
#include "support/StoresTest.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"

#include "engine/FileUtils.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

struct Released {
    void operator()(engine::Ref* object) const { object->release(); }
};
using Store = std::unique_ptr<LevelsTopFiveDataModel, Released>;

lumora_testing::LumoraServerProcess::Options unseeded() {
    lumora_testing::LumoraServerProcess::Options options;
    options.seed = false;
    return options;
}

// The day's levels as the server holds them: each published level's text replaced by one
// the server would refuse (none: a day without levels).
struct DayCase {
    const char* name;
    // One level is published for each text, so an empty list leaves the server with no levels at
    // all.
    std::vector<const char*> levelStrings;
};

void PrintTo(const DayCase& c, std::ostream* out) {
    *out << c.name;
}

class DaySetsTest : public StoresTest, public ::testing::WithParamInterface<DayCase> {
protected:
    // The base class sets up first, and only then are requests turned to `day`; the other way
    // round its setup could point them back.
    void SetUp() override {
        StoresTest::SetUp();
        pointAt(day);
    }

    // Calls the server directly, past the stores. The encoded text is
    // {"data":[{"type":5,"column":0,"row":0}]}, a level with one tile. The id comes back as a
    // string and must be numeric for `spoil`.
    std::string publish() {
        const auto reply = day.call(
            "loop_publish_level",
            "user_id=author&fullname=A&level_string=%7B%22data%22%3A%5B%7B%22type%22%3A5%2C%22"
            "column%22%3A0%2C%22row%22%3A0%7D%5D%7D");
        rapidjson::Document parsed;
        parsed.Parse(reply.body.c_str());
        return parsed["level_id"].GetString();
    }

    void spoil(const std::string& id, const char* levelString) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((day.folder() + "/server.sqlite").c_str(), &database), SQLITE_OK);
        // The server is running on the same database, so a lock is waited for, up to 5000 ms,
        // instead of failing at once.
        sqlite3_busy_timeout(database, 5000);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(database, "UPDATE levels SET level_string = ?1 WHERE id = ?2",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(statement, 1, levelString, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 2, std::stoll(id));
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        // The statement has to go first: `sqlite3_close` refuses to close a connection that still
        // has one.
        sqlite3_finalize(statement);
        sqlite3_close(database);
    }

    // A store of the set that asked for the day's levels and heard the answer.
    Store fetched(const char* file) {
        Store store(new LevelsTopFiveDataModel(file));
        store->getTopFiveRequestModel()->performHttpRequest(gameplugin::UserInfo::getUserId());
        EXPECT_TRUE(drainUntil(
            [&] { return store->getDidFetchLevels() || store->getDidFetchButWithErrors(); }));
        return store;
    }

    // A count above zero is not enough, as `getLevel` may give null for an index within it. A
    // level that is found carries a reference, released here before returning.
    static bool servesALevel(LevelsTopFiveDataModel& store) {
        for (int i = 0; i < store.getTodayLevelsCount(); ++i) {
            if (LevelCreatedItem* item = store.getLevel(i)) {
                item->release();
                return true;
            }
        }
        return false;
    }

    lumora_testing::LumoraServerProcess day{unseeded()};
};

// A day whose set holds no playable level is a failed fetch, never a set kept for good: the
// next day's levels are asked for and kept.
TEST_P(DaySetsTest, ASetWithoutAPlayableLevelIsAFailureAndIsAskedForAgain) {
    signOut();
    for (const char* levelString : GetParam().levelStrings) {
        // The level is published whole and spoiled afterwards, because the server would not accept
        // the bad text itself.
        spoil(publish(), levelString);
    }
    for (const char* file :
         {LevelsTopFiveDataModel::TOP_FIVE_FILE, LevelsTopFiveDataModel::TIME_CHALLENGE_FILE}) {
        Store store = fetched(file);
        EXPECT_TRUE(store->getDidFetchButWithErrors()) << file;
        EXPECT_FALSE(store->getDidFetchLevels()) << file;
        EXPECT_FALSE(store->didDownloadTimeChallengeData()) << file;
    }
    // Opened without a fetch, so it shows what the file holds: the failed set must not have been
    // saved.
    Store reopened(new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE));
    EXPECT_FALSE(reopened->didDownloadTimeChallengeData());

    // The clock moves before the new level is published, so that the level and both fetches fall
    // on the next day.
    day.setClockOffset(86400);
    publish();
    for (const char* file :
         {LevelsTopFiveDataModel::TOP_FIVE_FILE, LevelsTopFiveDataModel::TIME_CHALLENGE_FILE}) {
        Store store = fetched(file);
        EXPECT_TRUE(store->getDidFetchLevels()) << file;
        EXPECT_TRUE(servesALevel(*store)) << file;
    }
    // Again no fetch is made; this time the set must come from the file.
    Store kept(new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE));
    EXPECT_TRUE(kept->didDownloadTimeChallengeData());
}

INSTANTIATE_TEST_SUITE_P(
    Days, DaySetsTest,
    ::testing::Values(DayCase{"noLevels", {}},
                      DayCase{"noDataArray", {R"({"staticColor":2})", R"({"data":{}})"}},
                      DayCase{"null", {"null"}}, DayCase{"noTiles", {R"({"data":[]})"}}),
    [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
