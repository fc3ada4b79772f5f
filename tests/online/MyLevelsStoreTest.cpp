#include "support/StoresTest.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelPublishHttpModel.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/Stores/LevelsToRemoveDataModel.h"

#include "Space/Models/SPUrlEncoding.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/JsonText.h"
#include "engine/WallClock.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

namespace {

struct Released {
    void operator()(engine::Ref* object) const { object->release(); }
};
template <class T> using Owned = std::unique_ptr<T, Released>;

// A closed loop of four corners, as the composer writes it.
rapidjson::Document drawnLevel(int color = 3) {
    rapidjson::Document level;
    level.Parse(("{\"data\":[{\"type\":1,\"column\":0,\"row\":0,\"lastRotation\":90},"
                 "{\"type\":1,\"column\":1,\"row\":0,\"lastRotation\":180},"
                 "{\"type\":1,\"column\":1,\"row\":1,\"lastRotation\":270},"
                 "{\"type\":1,\"column\":0,\"row\":1,\"lastRotation\":0}],\"staticColor\":" +
                 std::to_string(color) + "}")
                    .c_str());
    return level;
}

rapidjson::Document fileOf(const std::string& name) {
    rapidjson::Document file;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    file.Parse(files.getStringFromFile(files.getWritablePath() + name).c_str());
    return file;
}

// How many elements the file's array holds now; -1 while there is no such file or array yet
// (the removal queue's file appears with the first failed deletion).
int arraySize(const std::string& name, const char* key) {
    const rapidjson::Document file = fileOf(name);
    return file.IsObject() && file.HasMember(key) && file[key].IsArray()
               ? static_cast<int>(file[key].Size())
               : -1;
}

class RecordingDelegate : public LevelsMyModelDelegate {
public:
    void levelsDataDidChange(LevelsCreatedModel*) override { ++changes; }
    void levelsCreatedDidPublishLevel(std::string localId, std::string levelId) override {
        published.emplace_back(localId, levelId);
    }
    void levelsCreatedDidNotPublishLevel(std::string localId) override {
        refused.push_back(localId);
    }
    int changes = 0;
    std::vector<std::string> refused;
    std::vector<std::pair<std::string, std::string>> published;
};

} // namespace

class MyLevelsStoreTest : public StoresTest {
protected:
    // The ids of the author's levels that the server holds.
    std::vector<std::string> serverLevels(const std::string& author) {
        std::vector<std::string> ids;
        const rapidjson::Document reply =
            call("loop_get_levels", "user_id=" + author + "&user_ids=" + author);
        for (const rapidjson::Value& level : reply["levels"].GetArray()) {
            ids.push_back(level["level_id"].GetString());
        }
        return ids;
    }

    // A level of one tile published by the author straight on the server; its server id.
    std::string publishOnServer(const std::string& author) {
        const rapidjson::Document published = call(
            "loop_publish_level",
            "user_id=" + author + "&fullname=D&level_string=" +
                "%7B%22data%22%3A%5B%7B%22type%22%3A5%2C%22column%22%3A0%2C%22row%22%3A0%7D%5D%7D");
        return published["level_id"].GetString();
    }

    // The file holding one level with that id, published or not.
    static void storeOneLevel(const std::string& levelId, bool published) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.writeStringToFile("{\"levels\":[{\"level_id\":\"" + levelId +
                                    "\",\"is_published\":" + (published ? "1" : "0") +
                                    ",\"data\":[{\"type\":5,\"column\":0,\"row\":0}]}]}",
                                files.getWritablePath() + "created_my_levels");
    }

    static bool nothingInFlight() {
        return engine::HttpClient::getInstance().getUndeliveredCount() == 0;
    }

    RecordingDelegate delegate;
};

TEST_F(MyLevelsStoreTest, StoresNewestFirstUnderDistinctLocalIdsWithinOneSecond) {
    signOut();
    engine::WallClock::set(1700000000.5);
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->saveLevel(drawnLevel(1));
    store->saveLevel(drawnLevel(2));
    ASSERT_EQ(store->getLevelsCount(), 2);
    const rapidjson::Document file = fileOf("created_my_levels");
    EXPECT_STREQ(file["levels"][0]["level_id"].GetString(), "local1700000000");
    EXPECT_STREQ(file["levels"][1]["level_id"].GetString(), "local1700000001");
    EXPECT_EQ(file["levels"][1]["is_published"].GetInt(), 0);

    Owned<LevelCreatedItem> newest(store->getLevelItemAtIndex(0));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getLevelId(), "local1700000001");
    EXPECT_EQ(newest->getLevel()->getLevelColor(), 2);
    EXPECT_EQ(store->getLevelItemAtIndex(2), nullptr);
}

TEST_F(MyLevelsStoreTest, PublishesOnceWhilePassesRepeatAndTakesTheServersId) {
    signIn("author-a");
    LevelsCreatedModel::setMyFacebookInfo("Ann", "Author");
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->setDataDelegate(&delegate);
    store->saveLevel(drawnLevel());
    store->publishNotPublishedLevels();
    store->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil([&] { return !delegate.published.empty(); }));
    store->publishNotPublishedLevels();
    drainUntil([] { return false; }, std::chrono::seconds(1));

    const std::vector<std::string> onServer = serverLevels("author-a");
    ASSERT_EQ(onServer.size(), 1u);
    ASSERT_EQ(delegate.published.size(), 1u);
    EXPECT_EQ(delegate.published[0].second, onServer[0]);
    const rapidjson::Document file = fileOf("created_my_levels");
    EXPECT_EQ(file["levels"][0]["level_id"].GetString(), onServer[0]);
    EXPECT_EQ(file["levels"][0]["is_published"].GetInt(), 1);
}

TEST(PublishedName, ALongNameIsCutAtACharacterBoundary) {
    const struct {
        std::string name;
        size_t bytes;
    } cases[] = {{"Ann Author", 10},
                 {std::string(200, 'a'), 200},
                 {std::string(250, 'a'), 200},
                 {std::string(199, 'a') + "\xC3\xA9", 199},
                 {std::string(198, 'a') + "\xE2\x82\xAC", 198},
                 {std::string(197, 'a') + "\xF0\x9F\x98\x80", 197}};
    for (const auto& c : cases) {
        const std::string published = LevelPublishHttpModel::publishedName(c.name);
        EXPECT_EQ(published.size(), c.bytes) << c.name;
        EXPECT_EQ(c.name.compare(0, published.size(), published), 0);
    }
}

// A name the server would refuse is cut to its limit; a level it refuses for good is told.
TEST_F(MyLevelsStoreTest, ALongNameIsPublishedCutAndARefusalIsTold) {
    signIn("author-n");
    std::string longName;
    for (int i = 0; i < 150; ++i) {
        longName += "\xC3\x84";
    }
    LevelsCreatedModel::setMyFacebookInfo(longName, "Author");
    {
        Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
        store->setDataDelegate(&delegate);
        store->saveLevel(drawnLevel());
        store->publishNotPublishedLevels();
        ASSERT_TRUE(drainUntil([&] { return !delegate.published.empty(); }));
    }
    const rapidjson::Document listed =
        call("loop_get_levels", "user_id=author-n&user_ids=author-n");
    ASSERT_EQ(listed["levels"].Size(), 1u);
    EXPECT_EQ(std::string(listed["levels"][0]["fullname"].GetString()), longName.substr(0, 200));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.writeStringToFile(R"({"levels":[{"level_id":"local-far","is_published":0,)"
                            R"("data":[{"type":1,"column":150,"row":0}]}]})",
                            files.getWritablePath() + "created_my_levels");
    Owned<LevelsMyDataModel> refusing(new LevelsMyDataModel());
    refusing->setDataDelegate(&delegate);
    refusing->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil([&] { return !delegate.refused.empty(); }));
    EXPECT_EQ(delegate.refused, std::vector<std::string>{"local-far"});
}

TEST_F(MyLevelsStoreTest, AFailedPublishIsSentAgainAndALevelWithoutABoardNever) {
    signIn("author-b");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.writeStringToFile("{\"levels\":[{\"level_id\":\"local5\",\"is_published\":0}]}",
                            files.getWritablePath() + "created_my_levels");
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->setDataDelegate(&delegate);
    EXPECT_EQ(store->getLevelItemAtIndex(0), nullptr);
    store->saveLevel(drawnLevel());

    server.stop();
    store->publishNotPublishedLevels();
    drainUntil([] { return false; }, std::chrono::seconds(1));
    server.start();
    store->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil([&] { return !delegate.published.empty(); }));
    EXPECT_EQ(serverLevels("author-b").size(), 1u);
    EXPECT_EQ(fileOf("created_my_levels")["levels"][0]["is_published"].GetInt(), 0);
}

TEST_F(MyLevelsStoreTest, ADeletionMadeOfflineReachesTheServerOnALaterReload) {
    signIn("author-c");
    std::string levelId;
    {
        Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
        store->setDataDelegate(&delegate);
        store->saveLevel(drawnLevel());
        store->publishNotPublishedLevels();
        ASSERT_TRUE(drainUntil([&] { return !delegate.published.empty(); }));
        levelId = delegate.published[0].second;

        server.stop();
        store->removeLevelAtIndex(0);
        EXPECT_EQ(store->getLevelsCount(), 0);
        ASSERT_TRUE(
            drainUntil([] { return arraySize("my_levels_to_remove", "levelsToDelete") == 1; }));
    }
    server.start();
    EXPECT_EQ(serverLevels("author-c").size(), 1u);

    Owned<LevelsMyDataModel> reloaded(new LevelsMyDataModel());
    // The server still lists the level, but its merge must not bring it back.
    ASSERT_TRUE(drainUntil([&] { return reloaded->getLevelsGetHttpModel()->getDidGetResponse(); }));
    EXPECT_EQ(reloaded->getLevelsCount(), 0);
    reloaded->unpublishRemovedLevels();
    ASSERT_TRUE(drainUntil([] { return arraySize("my_levels_to_remove", "levelsToDelete") == 0; }));
    EXPECT_TRUE(serverLevels("author-c").empty());
}

// Deleted while signed out, a published level is queued, never merged back, and deleted on
// the server once its author signs in.
TEST_F(MyLevelsStoreTest, ADeletionMadeSignedOutIsSentAtTheNextSignIn) {
    const std::string levelId = publishOnServer("author-s");
    storeOneLevel(levelId, true);
    signOut();
    {
        Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
        store->removeLevelAtIndex(0);
        EXPECT_EQ(store->getLevelsCount(), 0);
        EXPECT_EQ(arraySize("my_levels_to_remove", "levelsToDelete"), 1);
        ASSERT_TRUE(drainUntil(nothingInFlight));
    }
    EXPECT_EQ(serverLevels("author-s"), std::vector<std::string>{levelId});

    signIn("author-s");
    Owned<LevelsMyDataModel> signedIn(new LevelsMyDataModel());
    ASSERT_TRUE(drainUntil([&] { return signedIn->getLevelsGetHttpModel()->getDidGetResponse(); }));
    EXPECT_EQ(signedIn->getLevelsCount(), 0) << "the server's copy is not merged back";
    signedIn->unpublishRemovedLevels();
    ASSERT_TRUE(drainUntil([] { return arraySize("my_levels_to_remove", "levelsToDelete") == 0; }));
    EXPECT_TRUE(serverLevels("author-s").empty());
}

TEST_F(MyLevelsStoreTest, AListThatCrossesADeletionInFlightDoesNotBringTheLevelBack) {
    signIn("author-f");
    storeOneLevel(publishOnServer("author-f"), true);
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    // The server's list, made while it still held the level, is back but not yet handled.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (engine::mainThreadQueue().pending() == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::yield();
    }
    ASSERT_GT(engine::mainThreadQueue().pending(), 0u);
    store->removeLevelAtIndex(0);
    ASSERT_FALSE(nothingInFlight());
    ASSERT_TRUE(drainUntil(
        [&] { return store->getLevelsGetHttpModel()->getDidGetResponse() && nothingInFlight(); }));
    EXPECT_EQ(store->getLevelsCount(), 0);
    EXPECT_EQ(fileOf("created_my_levels")["levels"].Size(), 0u);
    EXPECT_TRUE(serverLevels("author-f").empty());
}

// The server took a publish and made its list before the publish's reply was handled: the
// list comes first and must not add the server's copy beside the local level.
TEST_F(MyLevelsStoreTest, AListMadeWhileAPublishsReplyIsOnItsWayKeepsTheLevelOnce) {
    signIn("author-x");
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->setDataDelegate(&delegate);
    ASSERT_TRUE(drainUntil([&] { return store->getLevelsGetHttpModel()->getDidGetResponse(); }));
    store->saveLevel(drawnLevel());
    store->publishNotPublishedLevels();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (serverLevels("author-x").empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::yield();
    }
    LevelsGetHttpModel* list = store->getLevelsGetHttpModel();
    rapidjson::Document& reply = list->getResponseDocument();
    reply.CopyFrom(call("loop_get_levels", "user_id=author-x&user_ids=author-x"),
                   reply.GetAllocator());
    ASSERT_EQ(reply["levels"].Size(), 1u);
    store->didReceiveLevelsDataFrom(list);
    EXPECT_EQ(store->getLevelsCount(), 1);
    ASSERT_TRUE(drainUntil([&] { return !delegate.published.empty() && nothingInFlight(); }));
    EXPECT_EQ(store->getLevelsCount(), 1);
    EXPECT_EQ(fileOf("created_my_levels")["levels"].Size(), 1u);
}

struct RemovingCase {
    const char* name;
    bool published;
    bool signedIn;
    const char* playerId;
    bool sent;
};

class RemovingTest : public MyLevelsStoreTest,
                     public ::testing::WithParamInterface<RemovingCase> {};

TEST_P(RemovingTest, OnlyAPublishedLevelOfASignedInPlayerIsDeletedOnTheServer) {
    const RemovingCase& row = GetParam();
    const std::string levelId = publishOnServer("author-r");
    if (row.signedIn) {
        signIn(row.playerId);
    } else {
        signOut();
    }
    storeOneLevel(row.published ? levelId : "local1", row.published);
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->setDataDelegate(&delegate);
    ASSERT_TRUE(drainUntil(nothingInFlight));
    ASSERT_EQ(store->getLevelsCount(), 1);

    store->removeLevelAtIndex(0);
    EXPECT_EQ(!nothingInFlight(), row.sent);
    // The local removal never waits for the server.
    EXPECT_EQ(store->getLevelsCount(), 0);
    EXPECT_EQ(fileOf("created_my_levels")["levels"].Size(), 0u);
    ASSERT_TRUE(drainUntil(nothingInFlight));
    EXPECT_EQ(serverLevels("author-r").size(), row.sent ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovingTest,
                         ::testing::Values(RemovingCase{"published", true, true, "author-r", true},
                                           RemovingCase{"unpublished", false, true, "author-u",
                                                        false},
                                           RemovingCase{"signedOut", true, false, "", false},
                                           RemovingCase{"noFacebookId", true, true, "", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MyLevelsStoreTest, MergesTheServersCopiesWithTheirCounters) {
    signIn("author-d");
    const std::string serverId = publishOnServer("author-d");
    call("loop_update_level", "liked=1&user_id=fan&level_id=" + serverId);
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->setDataDelegate(&delegate);
    store->saveLevel(drawnLevel());
    ASSERT_TRUE(drainUntil([&] { return delegate.changes > 0; }));

    const rapidjson::Document file = fileOf("created_my_levels");
    ASSERT_EQ(file["levels"].Size(), 2u);
    const rapidjson::Value& merged = file["levels"][1];
    EXPECT_EQ(merged["level_id"].GetString(), serverId);
    EXPECT_EQ(merged["staticColor"].GetInt(), 0);
    EXPECT_EQ(merged["is_published"].GetInt(), 1);
    EXPECT_EQ(merged["liked"].GetInt(), 1);
    Owned<LevelCreatedItem> first(store->getLevelItemAtIndex(0));
    EXPECT_EQ(first->getLevelId(), serverId);
}

// The answer to a publish whose store is gone still makes the local copy and the server's
// one level: the next visit neither merges a second copy nor publishes the level again.
TEST_F(MyLevelsStoreTest, APublishAnsweredAfterTheStoreIsGoneIsAppliedToTheFile) {
    signIn("author-e");
    {
        Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
        ASSERT_TRUE(drainUntil(nothingInFlight));
        store->saveLevel(drawnLevel());
        server.delayRequests(300, 1);
        store->publishNotPublishedLevels();
    }
    ASSERT_TRUE(drainUntil(nothingInFlight));
    const std::vector<std::string> onServer = serverLevels("author-e");
    ASSERT_EQ(onServer.size(), 1u);
    EXPECT_EQ(fileOf("created_my_levels")["levels"][0]["level_id"].GetString(), onServer[0]);

    Owned<LevelsMyDataModel> next(new LevelsMyDataModel());
    ASSERT_TRUE(drainUntil([&] { return next->getLevelsGetHttpModel()->getDidGetResponse(); }));
    next->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil(nothingInFlight));
    EXPECT_EQ(next->getLevelsCount(), 1);
    EXPECT_EQ(serverLevels("author-e"), onServer);
}

// A game killed with a publish on its way: the marked level and the server's copy of it are
// one level after the next merge; a marked level the server never got is published again.
TEST_F(MyLevelsStoreTest, AfterAKillTheServersCopyOfAnUnansweredPublishIsTheSameLevel) {
    signIn("author-k");
    rapidjson::Document landed = drawnLevel(5);
    rapidjson::Document lost = drawnLevel(6);
    const std::string body =
        "user_id=author-k&fullname=K&level_string=" +
        SPUrlEncoding::formValue(LevelPublishHttpModel::scrambledLevelString(landed));
    const std::string serverId = call("loop_publish_level", body)["level_id"].GetString();
    for (rapidjson::Document* level : {&landed, &lost}) {
        level->AddMember("level_id", level == &landed ? "local100" : "local101",
                         level->GetAllocator());
        level->AddMember("is_published", 0, level->GetAllocator());
        level->AddMember("publish_pending", 1, level->GetAllocator());
    }
    rapidjson::Document file(rapidjson::kObjectType);
    rapidjson::Value levels(rapidjson::kArrayType);
    levels.PushBack(rapidjson::Value(landed, file.GetAllocator()), file.GetAllocator());
    levels.PushBack(rapidjson::Value(lost, file.GetAllocator()), file.GetAllocator());
    file.AddMember("levels", levels, file.GetAllocator());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.writeStringToFile(engine::JsonText::compact(file),
                            files.getWritablePath() + "created_my_levels");

    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    // Before the server's list has told, neither marked level goes again.
    store->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil([&] { return store->getLevelsGetHttpModel()->getDidGetResponse(); }));
    store->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil(nothingInFlight));
    const rapidjson::Document after = fileOf("created_my_levels");
    ASSERT_EQ(after["levels"].Size(), 2u);
    EXPECT_EQ(after["levels"][0]["level_id"].GetString(), serverId);
    EXPECT_EQ(after["levels"][1]["is_published"].GetInt(), 1);
    EXPECT_EQ(serverLevels("author-k").size(), 2u);
}

struct LateReplyCase {
    const char* name;
    bool releaseTheStore;
};

class LateReplyTest : public MyLevelsStoreTest,
                      public ::testing::WithParamInterface<LateReplyCase> {};

// A level removed while its publish is on its way, and another saved in the same second:
// the new level gets an id of its own, and the server ends with only the new level's copy,
// whoever holds the store when the reply comes.
TEST_P(LateReplyTest, ALevelRemovedDuringItsPublishIsDeletedByTheIdItGets) {
    signIn("author-g");
    engine::WallClock::set(1700000100.2);
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    ASSERT_TRUE(drainUntil(nothingInFlight));
    store->saveLevel(drawnLevel(2));
    server.delayRequests(300, 1);
    store->publishNotPublishedLevels();
    store->removeLevelAtIndex(0);
    store->saveLevel(drawnLevel(7));
    const std::string newId = fileOf("created_my_levels")["levels"][0]["level_id"].GetString();
    EXPECT_NE(newId, "local1700000100");
    if (GetParam().releaseTheStore) {
        store.reset();
        ASSERT_TRUE(drainUntil(nothingInFlight));
        store.reset(new LevelsMyDataModel());
        ASSERT_TRUE(drainUntil(nothingInFlight));
        store->unpublishRemovedLevels();
    }
    ASSERT_TRUE(drainUntil(nothingInFlight));
    EXPECT_EQ(fileOf("created_my_levels")["levels"][0]["level_id"].GetString(), newId);
    store->publishNotPublishedLevels();
    ASSERT_TRUE(drainUntil(nothingInFlight));

    const rapidjson::Document reply = call("loop_get_levels", "user_id=author-g&user_ids=author-g");
    ASSERT_EQ(reply["levels"].Size(), 1u);
    rapidjson::Document onServer;
    onServer.Parse(reply["levels"][0]["level_string"].GetString());
    EXPECT_EQ(onServer["staticColor"].GetInt(), 7);
    const rapidjson::Document file = fileOf("created_my_levels");
    ASSERT_EQ(file["levels"].Size(), 1u);
    EXPECT_STREQ(file["levels"][0]["level_id"].GetString(),
                 reply["levels"][0]["level_id"].GetString());
    EXPECT_EQ(arraySize("my_levels_to_remove", "levelsToDelete"), 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, LateReplyTest,
                         ::testing::Values(LateReplyCase{"storeKept", false},
                                           LateReplyCase{"storeReleased", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The store goes before the deletion fails with the server down: the deletion was queued
// on disk first, so the level does not come back and a later visit deletes it.
TEST_F(MyLevelsStoreTest, ADeletionIsQueuedBeforeItIsSentAndOutlivesItsStore) {
    signIn("author-h");
    storeOneLevel(publishOnServer("author-h"), true);
    {
        Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
        ASSERT_TRUE(drainUntil(nothingInFlight));
        server.stop();
        store->removeLevelAtIndex(0);
        EXPECT_EQ(arraySize("my_levels_to_remove", "levelsToDelete"), 1);
    }
    ASSERT_TRUE(drainUntil(nothingInFlight));
    EXPECT_EQ(arraySize("my_levels_to_remove", "levelsToDelete"), 1);
    server.start();
    Owned<LevelsMyDataModel> reloaded(new LevelsMyDataModel());
    ASSERT_TRUE(drainUntil([&] { return reloaded->getLevelsGetHttpModel()->getDidGetResponse(); }));
    EXPECT_EQ(reloaded->getLevelsCount(), 0);
    reloaded->unpublishRemovedLevels();
    ASSERT_TRUE(drainUntil(nothingInFlight));
    EXPECT_TRUE(serverLevels("author-h").empty());
    EXPECT_EQ(arraySize("my_levels_to_remove", "levelsToDelete"), 0);
}

TEST_F(MyLevelsStoreTest, KeepingOnlyUnpublishedLevels) {
    signOut();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.writeStringToFile("{\"levels\":[{\"level_id\":\"7\",\"is_published\":1,\"data\":[]},"
                            "{\"level_id\":\"local1\",\"is_published\":0,\"data\":[]}]}",
                            files.getWritablePath() + "created_my_levels");
    Owned<LevelsMyDataModel> store(new LevelsMyDataModel());
    store->removePublishedLevels();
    const rapidjson::Document file = fileOf("created_my_levels");
    ASSERT_EQ(file["levels"].Size(), 1u);
    EXPECT_STREQ(file["levels"][0]["level_id"].GetString(), "local1");
}

struct RemovalCase {
    const char* name;
    int failures;
    int expectedEntries;
    int expectedRetry;
};

// Test lists name a case by its name, not by its bytes.
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

class RemovalQueueTest : public ::testing::TestWithParam<RemovalCase> {
protected:
    OnlineTestEnvironment environment;
};

TEST_P(RemovalQueueTest, CountsFailedDeletionsUpToItsLastRetry) {
    Owned<LevelsToRemoveDataModel> queue(new LevelsToRemoveDataModel());
    for (int i = 0; i < GetParam().failures; ++i) {
        queue->addToRemoveLevel("u", "L");
    }
    const rapidjson::Document file = fileOf("my_levels_to_remove");
    ASSERT_EQ(file["levelsToDelete"].Size(), static_cast<unsigned>(GetParam().expectedEntries));
    if (GetParam().expectedEntries > 0) {
        EXPECT_EQ(file["levelsToDelete"][0]["retry"].GetInt(), GetParam().expectedRetry);
    }
}

// With the first attempt, which fails before anything is recorded, 16 failures recorded
// mean 17 attempts: then the entry goes.
INSTANTIATE_TEST_SUITE_P(Retries, RemovalQueueTest,
                         ::testing::Values(RemovalCase{"first", 1, 1, 0},
                                           RemovalCase{"second", 2, 1, 1},
                                           RemovalCase{"last", 16, 1, 15},
                                           RemovalCase{"dropped", 17, 0, 0}),
                         [](const auto& instance) { return std::string(instance.param.name); });
