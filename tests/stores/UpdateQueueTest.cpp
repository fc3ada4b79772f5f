/*
 * Tests the queue that reports level changes to the server and keeps them in a JSON file until
 * they are confirmed. A report is added to the file, a pass sends what the file holds, and
 * settling runs until the replies are in; a confirmed report then leaves the file and a failed one
 * has its retry count raised. The tests look at the file on disk and at the server's own answer,
 * not at the queue's memory. Apart from the timer test, they stop the schedule so that sending
 * happens only when a test starts a pass.
 */
#include "StoresTest.h"

#include "Online/Stores/LevelsRequestsDataModel.h"

#include "engine/FileUtils.h"

#include <map>
#include <memory>
#include <random>

namespace {

// Deleter for a reference-counted object. It gives up the test's one reference instead of
// deleting, so the object survives for as long as something else still holds it.
struct Released {
    void operator()(engine::Ref* object) const { object->release(); }
};
using Queue = std::unique_ptr<LevelsRequestsDataModel, Released>;

Queue newQueue() {
    return Queue(new LevelsRequestsDataModel());
}

// The queue's file as it is on disk now.
rapidjson::Document queueFile() {
    rapidjson::Document file;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The file's text is a temporary that dies with this statement. That is fine because Parse
    // copies the strings into the document.
    file.Parse(
        files.getStringFromFile(files.getWritablePath() + "fb_friends_queue_requests").c_str());
    return file;
}

// Needs a file that holds the requestsUpdate array, so a test has to have stored a report, or
// written the file, before calling it.
rapidjson::SizeType waitingReports() {
    return queueFile()["requestsUpdate"].Size();
}

} // namespace

class UpdateQueueTest : public StoresTest {
protected:
    void SetUp() override {
        StoresTest::SetUp();
        const rapidjson::Document levels =
            call("loop_get_levels", "user_id=x&user_ids=lumora-fixture-1,lumora-fixture-2");
        for (const rapidjson::Value& level : levels["levels"].GetArray()) {
            levelIds.push_back(level["level_id"].GetString());
        }
        // The tests use indexes up to 9, and most take levels of their own. A failed ASSERT in
        // SetUp keeps the test body from running with too few.
        ASSERT_GE(levelIds.size(), 10u);
    }

    // Passes until every owner has heard its replies.
    bool settle(std::initializer_list<LevelsRequestsDataModel*> queues) {
        // Settled means that no request is outstanding, not that the server accepted it: a dropped
        // request settles too and leaves its report in the file. The limit of 60 seconds keeps a
        // lost reply from hanging the test.
        return drainUntil(
            [&] {
                for (LevelsRequestsDataModel* queue : queues) {
                    if (queue->getWaitingRequestsCount() > 0) {
                        return false;
                    }
                }
                return true;
            },
            std::chrono::seconds(60));
    }

    // What the server holds for one player's mark on one level: "is_liked" and the like count.
    std::pair<int, int> serverLike(const std::string& userId, const std::string& levelId) {
        // The query is made as the given player, because is_liked is that player's own mark, while
        // liked is the total for the level.
        const rapidjson::Document levels = call(
            "loop_get_levels", "user_id=" + userId + "&user_ids=lumora-fixture-1,lumora-fixture-2");
        for (const rapidjson::Value& level : levels["levels"].GetArray()) {
            if (levelId == level["level_id"].GetString()) {
                return {level["is_liked"].GetInt(), level["liked"].GetInt()};
            }
        }
        // Cannot be mistaken for a real mark, which is 0 or 1, so a level missing from the answer
        // fails the comparison.
        return {-1, -1};
    }

    std::vector<std::string> levelIds;
};

TEST_F(UpdateQueueTest, KeepsOneReportPerLevelUserAndParameterAndANewValueSendsAfresh) {
    Queue queue = newQueue();
    queue->stopSchedule();
    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::LIKED, 1);
    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::LIKED, 1);
    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::FAVOURITED, 1);
    // Three calls leave two reports: the repeated like merges with the first, and the favourite
    // counts separately because its parameter differs.
    ASSERT_EQ(waitingReports(), 2u);

    // With every request dropped, the pass can only raise the retry counts and both reports stay.
    server.setDropFraction(1.0);
    queue->checkForRequestQueue(0);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["retry"].GetInt(), 1);

    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::LIKED, 0);
    const rapidjson::Document file = queueFile();
    ASSERT_EQ(file["requestsUpdate"].Size(), 2u);
    // The new value replaces the old one in place and starts again at retry 0, since it has never
    // been sent. The favourite behind it keeps its count of 1.
    EXPECT_EQ(file["requestsUpdate"][0]["status"].GetInt(), 0);
    EXPECT_EQ(file["requestsUpdate"][0]["retry"].GetInt(), 0);
    EXPECT_EQ(file["requestsUpdate"][1]["retry"].GetInt(), 1);
}

TEST_F(UpdateQueueTest, WaitsOfflineAndLeavesOnceTheServerConfirms) {
    Queue queue = newQueue();
    queue->stopSchedule();
    // Taken before the report is added, so the final count can be checked as a difference whatever
    // likes the level already had.
    const auto before = serverLike("ann", levelIds[1]);
    queue->addRequestLevelUpdate("ann", levelIds[1], LEVEL_UPDATE::LIKED, 1);

    online = false;
    queue->checkForRequestQueue(0);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 0u);
    // A pass without a connection sends nothing and must not use up a retry, or a long time
    // offline would push reports towards the limit at which they are dropped.
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["retry"].GetInt(), 0);

    online = true;
    queue->checkForRequestQueue(0);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(waitingReports(), 0u);
    EXPECT_EQ(serverLike("ann", levelIds[1]), std::make_pair(1, before.second + 1));
}

TEST_F(UpdateQueueTest, TheTimerSendsEveryThreeSecondsOfFrames) {
    // The schedule is left running here, as the timer is what is being tested.
    Queue queue = newQueue();
    queue->addRequestLevelUpdate("ann", levelIds[2], LEVEL_UPDATE::PLAYED, 1);
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    // 2.9 seconds stay short of the three-second interval; another 0.2 make 3.1 and trigger
    // exactly one pass.
    scheduler.update(2.9f);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 0u);
    scheduler.update(0.2f);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 1u);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(waitingReports(), 0u);
}

TEST_F(UpdateQueueTest, AReportSentSixteenTimesIsDroppedAndTheRestWaitForTheNextPass) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Writes the file by hand to reach states that would otherwise take many passes: one report at
    // its retry limit, one fresh, and one without status and retry.
    files.writeStringToFile("{\"requestsUpdate\":["
                            "{\"level_id\":\"" +
                                levelIds[3] +
                                "\",\"user_id\":\"ann\",\"paramType\":3,\"status\":1,\"retry\":16},"
                                "{\"level_id\":\"" +
                                levelIds[4] +
                                "\",\"user_id\":\"ann\",\"paramType\":3,\"status\":1,\"retry\":0},"
                                "{\"level_id\":\"" +
                                levelIds[5] + "\",\"user_id\":\"ann\",\"paramType\":3}]}",
                            files.getWritablePath() + "fb_friends_queue_requests");
    Queue queue = newQueue();
    queue->stopSchedule();

    // This pass only removes the report with retry 16. Nothing goes out, and the fresh report
    // moves up to index 0.
    queue->checkForRequestQueue(0);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 0u);
    ASSERT_EQ(waitingReports(), 2u);
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["level_id"].GetString(), levelIds[4]);

    queue->checkForRequestQueue(0);
    // Two elements are left in the file but only one request is sent, because the incomplete
    // element is passed over.
    EXPECT_EQ(queue->getWaitingRequestsCount(), 1u);
    ASSERT_TRUE(settle({queue.get()}));
    // The element without all its members is never sent and never removed.
    ASSERT_EQ(waitingReports(), 1u);
    EXPECT_FALSE(queueFile()["requestsUpdate"][0].HasMember("retry"));
}

TEST_F(UpdateQueueTest, AConfirmationKeepsAReportWhoseValueChangedMeanwhile) {
    Queue queue = newQueue();
    queue->stopSchedule();
    queue->addRequestLevelUpdate("bob", levelIds[6], LEVEL_UPDATE::LIKED, 1);
    queue->checkForRequestQueue(0);
    // The player takes the like back before the server has answered.
    queue->addRequestLevelUpdate("bob", levelIds[6], LEVEL_UPDATE::LIKED, 0);
    // The reply confirms the value 1, but the file now holds 0. Removing the report on that reply
    // would lose the player's last choice, so it must stay for the next pass.
    ASSERT_TRUE(settle({queue.get()}));
    ASSERT_EQ(waitingReports(), 1u);
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["status"].GetInt(), 0);

    queue->checkForRequestQueue(0);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(waitingReports(), 0u);
    EXPECT_EQ(serverLike("bob", levelIds[6]).first, 0);
}

// Two queues write to the same file, so neither may save from an outdated picture of it. Adding
// through the second must keep the first one's report.
TEST_F(UpdateQueueTest, OwnersOnOneFileKeepEachOthersReports) {
    Queue screen = newQueue();
    Queue store = newQueue();
    screen->stopSchedule();
    store->stopSchedule();
    screen->addRequestLevelUpdate("cy", levelIds[7], LEVEL_UPDATE::LIKED, 1);
    store->addRequestLevelUpdate("cy", levelIds[8], LEVEL_UPDATE::LIKED, 1);
    ASSERT_EQ(waitingReports(), 2u);

    // One owner's pass sends the other's report as well, since it works from the file; that is why
    // none is left afterwards.
    screen->checkForRequestQueue(0);
    ASSERT_TRUE(settle({screen.get()}));
    ASSERT_EQ(waitingReports(), 0u);
    // The other owner's next change must not bring the confirmed reports back.
    store->addRequestLevelUpdate("cy", levelIds[9], LEVEL_UPDATE::FAVOURITED, 1);
    ASSERT_EQ(waitingReports(), 1u);
    EXPECT_EQ(serverLike("cy", levelIds[7]).first, 1);
    EXPECT_EQ(serverLike("cy", levelIds[8]).first, 1);
}

TEST_F(UpdateQueueTest, EveryReportReachesTheServerAsItsLastValueThroughDropsAndARestart) {
    // Holds the latest value for each player and level, which is what the server must end up with
    // however often reports were lost or repeated.
    std::map<std::pair<std::string, std::string>, int> last;
    std::map<std::string, int> likesBefore;
    for (const std::string& level : levelIds) {
        // Asks as a user who files no reports; only the level's total like count is needed.
        likesBefore[level] = serverLike("nobody", level).second;
    }
    std::mt19937 random(7);
    Queue owners[2] = {newQueue(), newQueue()};
    for (Queue& owner : owners) {
        owner->stopSchedule();
    }
    // Set only after the starting counts have been read. From here about half the requests are
    // lost.
    server.setDropFraction(0.5);
    int passes = 0;
    // The owners take turns: each pass sends the whole queue as the file holds it.
    const auto pass = [&] {
        owners[passes++ % 2]->checkForRequestQueue(0);
        return settle({owners[0].get(), owners[1].get()});
    };
    // 200 reports from both owners: 10 players and 10 levels, every third one taken back.
    for (int report = 0; report < 200; ++report) {
        // Reports 0 to 99 visit each of the 100 pairs once and 100 to 199 visit them again. Report
        // 57 sets player p7 on level index 5 to 0, since 57 divides by 3; report 157 hits the same
        // pair with 1, and that value must win.
        const std::string user = "p" + std::to_string(report % 10);
        const std::string& level = levelIds[(report / 10) % 10];
        const int value = report % 3 == 0 ? 0 : 1;
        owners[report % 2]->addRequestLevelUpdate(user, level, LEVEL_UPDATE::LIKED, value);
        last[{user, level}] = value;
        // True for reports 39, 79, 119, 159 and 199, so five passes run while reports are still
        // being added.
        if (report % 40 == 39) {
            ASSERT_TRUE(pass());
        }
        if (report == 99) {
            // The game stops while reports are in flight and starts again: new owners on the
            // same file, and the old owners' replies reach nobody.
            owners[0]->checkForRequestQueue(0);
            for (Queue& owner : owners) {
                owner = newQueue();
                owner->stopSchedule();
            }
        }
    }
    // The limit of 40 includes the passes already made and ends the loop if a report never leaves
    // the file.
    while (waitingReports() > 0 && passes < 40) {
        ASSERT_TRUE(pass());
    }
    EXPECT_EQ(waitingReports(), 0u);
    server.setDropFraction(0);
    std::map<std::string, int> likes;
    for (const auto& [key, value] : last) {
        EXPECT_EQ(serverLike(key.first, key.second).first, value) << key.first << " " << key.second;
        likes[key.second] += value;
    }
    for (const std::string& level : levelIds) {
        // Only the first ten levels received reports; any further ones have no entry and are
        // skipped. For index 5 the deciding reports are 150 to 159, four of which divide by 3, so
        // its count must rise by six.
        if (likes.count(level) > 0) {
            EXPECT_EQ(serverLike("nobody", level).second, likesBefore[level] + likes[level]);
        }
    }
    std::printf("[ figures ] 200 reports, half the requests dropped, one restart: %d passes\n",
                passes);
}
