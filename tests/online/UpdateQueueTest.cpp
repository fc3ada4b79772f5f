/*
 * Tests the queue that keeps level updates in a file until the server confirms them, including
 * offline waits, dropped requests, several owners of one file and a killed process. A report goes
 * from addRequestLevelUpdate into the file, a pass by checkForRequestQueue sends it, and a
 * confirming reply takes it out again. Two counts matter: waitingReports() reads the reports in
 * the file, while getWaitingRequestsCount() tells how many of an owner's requests are still
 * unanswered. Tests that drive the passes by hand call stopSchedule first, so that the timer adds
 * none.
 */
#include "support/StoresTest.h"

#include "Online/Stores/LevelsRequestsDataModel.h"

#include "engine/FileUtils.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Lets unique_ptr give back a reference instead of deleting, so the queue lives on if something
// else still holds one.
struct Released {
    void operator()(engine::Ref* object) const { object->release(); }
};
using Queue = std::unique_ptr<LevelsRequestsDataModel, Released>;

// The pointer takes over the reference that comes with `new`. A new queue's timer is already
// running; call stopSchedule on it where the test wants to choose the moment of each pass.
Queue newQueue() {
    return Queue(new LevelsRequestsDataModel());
}

// The queue's file as it is on disk now.
rapidjson::Document queueFile() {
    // Read and parsed afresh on each call, so the result shows what an owner has really written,
    // not what it holds in memory.
    rapidjson::Document file;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    file.Parse(
        files.getStringFromFile(files.getWritablePath() + "fb_friends_queue_requests").c_str());
    return file;
}

// Needs a file that already has the "requestsUpdate" array, so a report must have been added or
// the file written before.
rapidjson::SizeType waitingReports() {
    return queueFile()["requestsUpdate"].Size();
}

// Report i of the restart test's 200: ten players on ten levels, so each pair is reported
// twice, and every third report is a like taken back.
struct Report {
    std::string user;
    std::string level;
    int value;
};

// Report 37 is player p7 on levels[3] with value 1, and report 137 is the same pair again. The
// value may differ the second time: report 2 is a like, report 102 takes it back. `levels` needs
// at least ten entries.
Report reportNumber(int i, const std::vector<std::string>& levels) {
    return {"p" + std::to_string(i % 10), levels[static_cast<size_t>(i / 10 % 10)],
            i % 3 == 0 ? 0 : 1};
}

// One game process's owners of the queue: two on the one file, taking turns at the passes;
// a pass waits until both have heard every reply.
class GameOwners {
public:
    GameOwners() {
        for (Queue& owner : owners_) {
            owner = newQueue();
            // With the timers off, requests start from the passes counted here or from the answers
            // to them.
            owner->stopSchedule();
        }
    }

    // Reports [from, to), with a pass after every 40th.
    bool addReports(int from, int to, const std::vector<std::string>& levels) {
        for (int i = from; i < to; ++i) {
            const Report report = reportNumber(i, levels);
            // Even reports go through the first owner and odd ones through the second, so both
            // keep changing the same file.
            owners_[i % 2]->addRequestLevelUpdate(report.user, report.level, LEVEL_UPDATE::LIKED,
                                                  report.value);
            // Reports 0 to 99 bring passes after 39 and 79 and leave the last twenty unsent; 100
            // to 199 bring passes after 119, 159 and 199. A pass that runs out of time ends the
            // loop with false.
            if (i % 40 == 39 && !pass()) {
                return false;
            }
        }
        return true;
    }

    // Starts a pass without waiting for replies. The counter picks the owner, the first one for
    // pass 0, and so has to go up once per pass.
    void send() { owners_[passes_++ % 2]->checkForRequestQueue(0); }

    // True means that both owners have heard their replies, not that the server confirmed the
    // reports; dropped ones are still in the file.
    bool pass() {
        send();
        return drainRepliesUntil(
            [&] {
                return owners_[0]->getWaitingRequestsCount() == 0 &&
                       owners_[1]->getWaitingRequestsCount() == 0;
            },
            std::chrono::seconds(60));
    }

    int passes() const { return passes_; }
    size_t waitingRequests() const {
        return owners_[0]->getWaitingRequestsCount() + owners_[1]->getWaitingRequestsCount();
    }

private:
    Queue owners_[2];
    int passes_ = 0;
};

// Printed by the game process and searched for by the test that started it, which reads the two
// figures right behind it.
constexpr const char* IN_FLIGHT = "[ in flight ] passes: ";

// Starts this test binary's hidden game-process test with `environment` added; its output
// comes through the returned descriptor, its log goes to `logPath`.
std::pair<pid_t, int> startGameProcess(const std::vector<std::string>& environment,
                                       const std::string& logPath) {
    // The link is resolved here because the same path used in the new process would refer to that
    // process.
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=UpdateQueueGameProcess.*";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    // A copy, because envp needs pointers to writable characters. The strings must stay in place
    // until posix_spawn has returned.
    std::vector<std::string> variables = environment;
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        envp.push_back(*variable);
    }
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    int out[2];
    // Close-on-exec keeps both pipe ends from leaking into the new program. The duplicate made on
    // its standard output doesn't carry the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return {-1, -1};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        pid = -1;
    }
    // The parent's write end is closed next; while it stayed open, reading would not see the end
    // of the output when the process exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // After a failed spawn the pid is -1 but the read end is still open, and the caller has to
    // close it in either case.
    return {pid, out[0]};
}

// The process's output up to `marker`, or all of it when it ends or the time runs out first.
std::string readUntil(int fd, const std::string& marker, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::string text;
    for (;;) {
        // Worked out anew in each round, so that many small pieces of output can't stretch the
        // wait past the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd wait = {fd, POLLIN, 0};
        // The search covers all the text so far, which finds a marker split over two reads. It
        // comes before the poll, so no time is lost waiting once the marker is in.
        if (text.find(marker) != std::string::npos || left.count() <= 0 ||
            ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return text;
        }
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero means that the writing side is closed; what was read until then is still returned.
        if (got <= 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

// Undoes the joining of level ids done for the environment variable: "a,b" gives two parts and an
// empty text gives none.
std::vector<std::string> splitOnCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');) {
        parts.push_back(part);
    }
    return parts;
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
        // Tests use indexes up to 9, and reportNumber picks among ten levels. A failure here keeps
        // the test body from running.
        ASSERT_GE(levelIds.size(), 10u);
    }

    // Passes until every owner has heard its replies.
    bool settle(std::initializer_list<LevelsRequestsDataModel*> queues) {
        // Starts no pass itself, it just runs replies as they come in. Called before a pass it
        // returns true at once, as no request is waiting yet.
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

    // What the server holds for one player's marks: per level "is_liked" and the like count.
    std::map<std::string, std::pair<int, int>> serverLikes(const std::string& userId) {
        // The first number belongs to the player asked about; the second counts the likes of all
        // players, so it can be read under any user id.
        std::map<std::string, std::pair<int, int>> likes;
        const rapidjson::Document levels = call(
            "loop_get_levels", "user_id=" + userId + "&user_ids=lumora-fixture-1,lumora-fixture-2");
        for (const rapidjson::Value& level : levels["levels"].GetArray()) {
            likes[level["level_id"].GetString()] = {level["is_liked"].GetInt(),
                                                    level["liked"].GetInt()};
        }
        return likes;
    }

    std::pair<int, int> serverLike(const std::string& userId, const std::string& levelId) {
        const auto likes = serverLikes(userId);
        const auto found = likes.find(levelId);
        // A level missing from the reply gives (-1, -1), which can't be mistaken for a real mark
        // or count.
        return found != likes.end() ? found->second : std::make_pair(-1, -1);
    }

    std::vector<std::string> levelIds;
};

// Three reports go in and two stay, since the second repeats the level, user and parameter of the
// first. After a failed pass both have one retry; a new value for the like resets its retry and
// status and leaves the favourite's alone.
TEST_F(UpdateQueueTest, KeepsOneReportPerLevelUserAndParameterAndANewValueSendsAfresh) {
    Queue queue = newQueue();
    queue->stopSchedule();
    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::LIKED, 1);
    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::LIKED, 1);
    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::FAVOURITED, 1);
    ASSERT_EQ(waitingReports(), 2u);

    // With all requests dropped, the replies are failures. They still count as heard, so settle
    // returns while both reports stay in the file.
    server.setDropFraction(1.0);
    queue->checkForRequestQueue(0);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["retry"].GetInt(), 1);

    queue->addRequestLevelUpdate("ann", levelIds[0], LEVEL_UPDATE::LIKED, 0);
    const rapidjson::Document file = queueFile();
    ASSERT_EQ(file["requestsUpdate"].Size(), 2u);
    EXPECT_EQ(file["requestsUpdate"][0]["status"].GetInt(), 0);
    EXPECT_EQ(file["requestsUpdate"][0]["retry"].GetInt(), 0);
    EXPECT_EQ(file["requestsUpdate"][1]["retry"].GetInt(), 1);
}

TEST_F(UpdateQueueTest, WaitsOfflineAndLeavesOnceTheServerConfirms) {
    Queue queue = newQueue();
    queue->stopSchedule();
    const auto before = serverLike("ann", levelIds[1]);
    queue->addRequestLevelUpdate("ann", levelIds[1], LEVEL_UPDATE::LIKED, 1);

    online = false;
    queue->checkForRequestQueue(0);
    // Nothing was sent, and the retry count below stays at 0: being offline uses up none of a
    // report's tries.
    EXPECT_EQ(queue->getWaitingRequestsCount(), 0u);
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["retry"].GetInt(), 0);

    online = true;
    queue->checkForRequestQueue(0);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(waitingReports(), 0u);
    // The count is compared with the one read at the start, because the level may have likes from
    // other players.
    EXPECT_EQ(serverLike("ann", levelIds[1]), std::make_pair(1, before.second + 1));
}

TEST_F(UpdateQueueTest, TheTimerSendsEveryThreeSecondsOfFrames) {
    // The timer is left running here, as it is what the test is about.
    Queue queue = newQueue();
    queue->addRequestLevelUpdate("ann", levelIds[2], LEVEL_UPDATE::PLAYED, 1);
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    // The test passes in the frame time instead of waiting: 2.9 seconds are short of the interval,
    // and 0.2 more make 3.1 and start a pass.
    scheduler.update(2.9f);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 0u);
    scheduler.update(0.2f);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 1u);
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(waitingReports(), 0u);
}

TEST_F(UpdateQueueTest, AReportSentSixteenTimesIsDroppedAndTheRestWaitForTheNextPass) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // One report at the retry limit, one fresh, and one without "status" and "retry". The file is
    // written before the queue is made, so the queue finds them as left by an earlier run.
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

    // This pass removes the report with 16 retries and sends nothing, which moves the fresh one to
    // the front of the array.
    queue->checkForRequestQueue(0);
    EXPECT_EQ(queue->getWaitingRequestsCount(), 0u);
    ASSERT_EQ(waitingReports(), 2u);
    EXPECT_EQ(queueFile()["requestsUpdate"][0]["level_id"].GetString(), levelIds[4]);

    queue->checkForRequestQueue(0);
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
    // The player takes the like back before the server has answered: the confirmed like
    // leaves the unlike in the queue, and that answer sends it.
    queue->addRequestLevelUpdate("bob", levelIds[6], LEVEL_UPDATE::LIKED, 0);
    // The follow-up has to go out while the first answer is being handled. Otherwise the count
    // would be 0 between the two requests and settle would return with the unlike still in the
    // file.
    ASSERT_TRUE(settle({queue.get()}));
    EXPECT_EQ(waitingReports(), 0u);
    EXPECT_EQ(serverLike("bob", levelIds[6]).first, 0);
}

struct OvertakeCase {
    const char* name;
    // When true, a second queue on the same file takes over and the one that sent the like is
    // released before the answer comes.
    bool releaseTheSender;
};

class OvertakeTest : public UpdateQueueTest, public ::testing::WithParamInterface<OvertakeCase> {};

// A like slowed on its way must not land after the unlike that followed it, also when the
// queue that sent it is gone by then.
TEST_P(OvertakeTest, ALaterValueWaitsForTheAnswerToTheOneBefore) {
    const std::string level = levelIds[2];
    const auto before = serverLike("bea", level);
    Queue sender = newQueue();
    sender->stopSchedule();
    sender->addRequestLevelUpdate("bea", level, LEVEL_UPDATE::LIKED, 1);
    // Set after the server has been asked for the starting count and right before the pass, so
    // that the like is the request that gets delayed.
    server.delayRequests(1500, 1);
    sender->checkForRequestQueue(0);
    // The new owner is made while the sender's request is still out. What holds the unlike back
    // can therefore not depend on the sender staying alive.
    Queue other = GetParam().releaseTheSender ? newQueue() : nullptr;
    LevelsRequestsDataModel* current = other ? other.get() : sender.get();
    current->stopSchedule();
    if (GetParam().releaseTheSender) {
        sender.reset();
    }
    current->addRequestLevelUpdate("bea", level, LEVEL_UPDATE::LIKED, 0);
    // Nothing goes now; the answer to the like sends the unlike, with the timers stopped.
    current->checkForRequestQueue(0);
    // Waits for the file to be empty rather than for a request count, because the request may
    // belong to a queue that no longer exists.
    ASSERT_TRUE(drainUntil([&] { return waitingReports() == 0; }));
    // Like and unlike cancel out, so the count is back where it began. Had the like landed last,
    // the result would be a mark of 1 and one like more.
    EXPECT_EQ(serverLike("bea", level), std::make_pair(0, before.second));
}

INSTANTIATE_TEST_SUITE_P(Owners, OvertakeTest,
                         ::testing::Values(OvertakeCase{"sameQueue", false},
                                           OvertakeCase{"senderReleased", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(UpdateQueueTest, OwnersOnOneFileKeepEachOthersReports) {
    Queue screen = newQueue();
    Queue store = newQueue();
    screen->stopSchedule();
    store->stopSchedule();
    screen->addRequestLevelUpdate("cy", levelIds[7], LEVEL_UPDATE::LIKED, 1);
    store->addRequestLevelUpdate("cy", levelIds[8], LEVEL_UPDATE::LIKED, 1);
    ASSERT_EQ(waitingReports(), 2u);

    // One owner's pass sends what is in the file, including the report the other owner added, so
    // waiting for `screen` covers both.
    screen->checkForRequestQueue(0);
    ASSERT_TRUE(settle({screen.get()}));
    ASSERT_EQ(waitingReports(), 0u);
    // The other owner's next change must not bring the confirmed reports back.
    store->addRequestLevelUpdate("cy", levelIds[9], LEVEL_UPDATE::FAVOURITED, 1);
    ASSERT_EQ(waitingReports(), 1u);
    EXPECT_EQ(serverLike("cy", levelIds[7]).first, 1);
    EXPECT_EQ(serverLike("cy", levelIds[8]).first, 1);
}

// 200 reports from two owners on the one file while the server drops half the requests; the
// game process that adds the first half is killed while its requests are in flight, and a
// second process adds the rest and finishes.
TEST_F(UpdateQueueTest, EveryReportReachesTheServerAsItsLastValueThroughDropsAndAKilledGame) {
    // A user without reports of their own serves for reading the like counts, before and after.
    const auto before = serverLikes("nobody");
    std::string levelList;
    for (const std::string& level : levelIds) {
        levelList += (levelList.empty() ? "" : ",") + level;
    }
    server.setDropFraction(0.5);

    ScratchDirectory logs;
    // The process works on this test's data folder and server, so what it leaves in the queue file
    // is what the owners below start from.
    const auto [game, output] = startGameProcess(
        {"LUMORA_QUEUE_DATA=" + engine::FileUtils::getInstance().getWritablePath(),
         "LUMORA_QUEUE_API=" + server.apiBase(), "LUMORA_QUEUE_LEVELS=" + levelList},
        logs.file("game.log"));
    ASSERT_GT(game, 0);
    const std::string said = readUntil(output, IN_FLIGHT, std::chrono::seconds(60));
    ::kill(game, SIGKILL);
    ::close(output);
    int status = 0;
    // Collected before the output is judged, so that a failed assertion leaves no dead process
    // behind.
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    const size_t marker = said.find(IN_FLIGHT);
    ASSERT_NE(marker, std::string::npos)
        << said << engine::FileUtils::getInstance().getStringFromFile(logs.file("game.log"));
    // Still running when killed: no clean exit saved anything for it.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    int firstPasses = 0;
    size_t inFlight = 0;
    ASSERT_EQ(std::sscanf(said.c_str() + marker + std::strlen(IN_FLIGHT), "%d, requests: %zu",
                          &firstPasses, &inFlight),
              2);
    // Read after the process has been collected, when it can no longer change the file.
    const rapidjson::SizeType waitingAtKill = waitingReports();

    // Stands for the game after a restart. Reports 100 to 199 cover the same hundred pairs as the
    // first half, so each replaces an older report that may still be waiting.
    GameOwners restarted;
    ASSERT_TRUE(restarted.addReports(100, 200, levelIds));
    // The limit of 40 includes the passes made by addReports; if reports are still left then, the
    // check after the loop fails instead of the test running on.
    while (waitingReports() > 0 && restarted.passes() < 40) {
        ASSERT_TRUE(restarted.pass());
    }
    EXPECT_EQ(waitingReports(), 0u);
    // The marks below are read from the same server, so dropping ends before they are asked for.
    server.setDropFraction(0);

    // Filled in the order of sending, so a later report overwrites the earlier one: for p2 on the
    // first level, report 2 sets 1 and report 102 leaves 0.
    std::map<std::pair<std::string, std::string>, int> last;
    for (int i = 0; i < 200; ++i) {
        const Report report = reportNumber(i, levelIds);
        last[{report.user, report.level}] = report.value;
    }
    // Holds one answer per player, so that ten players cost ten reads and not one for each of the
    // hundred pairs.
    std::map<std::string, std::map<std::string, std::pair<int, int>>> marks;
    std::map<std::string, int> likes;
    for (const auto& [key, value] : last) {
        if (marks.count(key.first) == 0) {
            marks[key.first] = serverLikes(key.first);
        }
        EXPECT_EQ(marks[key.first][key.second].first, value) << key.first << " " << key.second;
        likes[key.second] += value;
    }
    const auto after = serverLikes("nobody");
    for (const std::string& level : levelIds) {
        // Checks the total as well as the marks: a like counted twice or not taken back would show
        // here. A final value of 0 adds nothing to the expected count.
        EXPECT_EQ(after.at(level).second, before.at(level).second + likes[level]) << level;
    }
    const std::string log = server.log();
    int sent = 0;
    int dropped = 0;
    for (size_t at = log.find("loop_update_level "); at != std::string::npos;
         at = log.find("loop_update_level ", at + 1)) {
        ++sent;
        // The text searched for ends in a space, so the three characters after it are the status;
        // 503 is what a dropped request shows. The log covers both processes, as they use one
        // server.
        dropped += log.compare(at + std::strlen("loop_update_level "), 3, "503") == 0 ? 1 : 0;
    }
    std::printf("[ figures ] 200 reports; game killed after %d passes with %zu requests in "
                "flight and %u reports waiting; %d more passes; %d of %d update requests "
                "dropped\n",
                firstPasses, inFlight, waitingAtKill, restarted.passes(), dropped, sent);
}

// The first game process of the test above, started by it with the data folder, the server
// and the levels in its environment: adds the first 100 reports, then passes until killed.
TEST(UpdateQueueGameProcess, DISABLED_AddsTheFirstHalfAndPassesUntilKilled) {
    // The test is marked disabled so that a normal run skips it; the starting test switches it on
    // by flag. Run without these variables, it fails at the assertion below.
    const char* data = std::getenv("LUMORA_QUEUE_DATA");
    const char* api = std::getenv("LUMORA_QUEUE_API");
    const char* levels = std::getenv("LUMORA_QUEUE_LEVELS");
    ASSERT_TRUE(data != nullptr && api != nullptr && levels != nullptr);
    // Folder, address and probe are set before GameOwners makes its queues, because no fixture
    // does it in this process.
    engine::FileUtils::getInstance().setWritablePath(data);
    DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, api);
    Connectivity::setProbe([] { return true; });

    GameOwners game;
    ASSERT_TRUE(game.addReports(0, 100, splitOnCommas(levels)));
    // Sends without waiting for replies, so that the kill can come while requests are out. It is
    // the third pass, after those at reports 39 and 79.
    game.send();
    // Marker and figures go out in one piece because the reader may stop as soon as it has the
    // marker. The flush is needed as output to a pipe is buffered, and a killed process would lose
    // it.
    std::printf("%s%d, requests: %zu\n", IN_FLIGHT, game.passes(), game.waitingRequests());
    std::fflush(stdout);
    // Bounds the life of a process that nobody kills, for instance because the test that started
    // it has ended early.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
        game.pass();
    }
    FAIL() << "never killed";
}
