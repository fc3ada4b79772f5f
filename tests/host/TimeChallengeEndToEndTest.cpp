/*
 * The game runs as a process of its own against a local server process, steered by a script of
 * taps and waits. What happened is then read from three sides: the scene trees the game printed,
 * the server's SQLite database, and the result files in the game's data folder. That folder lives
 * as long as the test's fixture, so a second run within one test finds what the first left there.
 * The set of levels is stored, where a test needs that, before the server is made to fail.
 */
#include "support/ClassicRoad.h"

#include "Challenge/TimerView.h"
#include "support/LumoraServerProcess.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <csignal>
#include <tuple>
#include <utility>
#include <vector>

// The time challenge as `lumora --time-challenge --headless` plays it against a real
// lumora-server: the day's set solved with the level solver's taps, the result typed into the
// finish screen and looked up in the server's database. Points are those of 720 x 1280.
namespace {

using namespace classicroad;
using lumora_testing::LumoraServerProcess;

// The address and the name are typed by SUBMIT as literals of its own, so the two places must be
// changed together.
constexpr const char* EMAIL = "ann@example.org";
constexpr const char* NAME = "Ann Lee";
// The start-up, the player's slide-in, the reset and the first countdown.
constexpr const char* FIRST_LEVEL = "wait 4.8\nsettle\nwait 4.5\n";
// The overlay's presentation, the tap on it, the board's exit, the countdown, the entrance.
constexpr const char* NEXT_LEVEL = "wait 1.5\ntap 360 500\nwait 4\n";
constexpr const char* FINISH_SHOWN = "wait 1\n";
// Taps the e-mail field, then the name field, and ends each entry with the return key before the
// last tap sends the form.
constexpr const char* SUBMIT = "tap 360 512\ntype ann@example.org\nenter\n"
                               "tap 360 736\ntype Ann Lee\nenter\ntap 360 1088\n";
// The thank-you screen enters; a tap leaves for the menu.
constexpr const char* LEAVE = "wait 1\ntap 360 640\nwait 1\nsettle\ntree\n";

using Result = std::tuple<std::string, std::string, std::string>;

// GoogleTest builds a new fixture for each test, so the scratch folder and the results queued in
// it are not carried from one test to the next.
class TimeChallengeEndToEndTest : public ::testing::Test {
protected:
    TimeChallengeEndToEndTest() {
        scratch.write("data/settings.json",
                      R"({"tutorialDone":true,"follow_social_1":true,"follow_social_2":true,)"
                      R"("follow_social_3":true})");
    }

    // Returns while the game is still running, so that a test can read its files or send it
    // signals; `finish` then takes the process id and gives the result of the run. The script has
    // a fixed name, so each start replaces the one before.
    pid_t start(LumoraServerProcess& server, const std::string& script) {
        scratch.write("script.txt", script);
        return startProgram({LUMORA_EXECUTABLE, "--headless", "--time-challenge", "--seed", "7",
                             "--size", "720x1280", "--data-dir", scratch.file("data"), "--script",
                             "script.txt"},
                            scratch.path(), environment(server));
    }

    GameRun finish(pid_t game) { return gameRunOf(finishProgram(game, scratch.path())); }

    GameRun play(LumoraServerProcess& server, const std::string& script) {
        return finish(start(server, script));
    }

    static std::vector<std::pair<std::string, std::string>>
    environment(LumoraServerProcess& server) {
        // Points each service the game talks to at the local server. SDL's dummy audio driver lets
        // the game run on machines without a sound device.
        return {{"LUMORA_API_BASE_ADDRESS", server.apiBase()},
                {"LUMORA_INVITATION_SITE", server.siteBase()},
                {"LUMORA_PROMOTION_SERVER", server.promotionBase()},
                {"LUMORA_FACEBOOK_GRAPH_HOST", server.graphBase()},
                {"SDL_AUDIODRIVER", "dummy"}};
    }

    // Every level of the day solved, the finish screen shown (tree), the result sent.
    static std::string wholeRun(int levels, const std::string& afterSubmit) {
        std::string script = FIRST_LEVEL;
        for (int level = 0; level < levels; ++level) {
            // NEXT_LEVEL follows the last level too, where the same tap and wait lead on to the
            // finish screen.
            script += std::string("solve\n") + NEXT_LEVEL;
        }
        // The first tree is taken before anything is typed, and LEAVE takes the second after the
        // form is gone. `afterSubmit` runs between sending the result and leaving; it is joined on
        // as it is, so its last line must end with a line break.
        return script + FINISH_SHOWN + "tree\n" + SUBMIT + afterSubmit + LEAVE;
    }

    // The day's set as the game keeps it once downloaded, so that a run needs no server
    // to start; returns the number of its levels.
    int storeTodaysSet(LumoraServerProcess& server) {
        lumora_testing::ServerReply reply = server.call("loop_get_time_challenge", "user_id=tc");
        rapidjson::Document set;
        set.Parse(reply.body.c_str());
        EXPECT_TRUE(set.IsObject() && set.HasMember("levels")) << reply.body;
        // The reply is put in unchanged as the value of timeChallengeResponse, so the stored file
        // is valid JSON only if the reply is.
        scratch.write("data/timeChallengeData",
                      R"({"topfivepassedlevels":[],"dayGiftReceived":[],"timeChallengeResponse":)" +
                          reply.body + "}");
        // GoogleTest's ASSERT macros need a function that returns void, so a bad reply is reported
        // above and returned as 0, and the callers stop on that.
        return set.IsObject() && set.HasMember("levels") ? static_cast<int>(set["levels"].Size())
                                                         : 0;
    }

    static std::vector<Result> storedResults(LumoraServerProcess& server) {
        std::vector<Result> results;
        sqlite3* database = nullptr;
        std::string path = server.folder() + "/server.sqlite";
        // Opened read-only, so looking at the results neither creates nor changes the database,
        // whether the server is running or stopped. If it cannot be opened or queried, the list
        // stays empty.
        if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(database,
                               "SELECT result, name, email FROM challenge_results ORDER BY id", -1,
                               &query, nullptr);
            while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
                auto text = [query](int column) {
                    return std::string(
                        reinterpret_cast<const char*>(sqlite3_column_text(query, column)));
                };
                // The order of the columns fixes the places in Result: 0 is the time in seconds, 1
                // the name and 2 the e-mail address.
                results.emplace_back(text(0), text(1), text(2));
            }
            sqlite3_finalize(query);
        }
        // Also reached when opening failed, since SQLite usually hands out a handle even then and
        // it has to be released.
        sqlite3_close(database);
        return results;
    }

    // The results of one of the game's two challenge files.
    rapidjson::Document localResults(const char* file) {
        rapidjson::Document document;
        document.Parse(readWholeFile(scratch.file(std::string("data/") + file)).c_str());
        EXPECT_TRUE(document.IsObject() && document.HasMember("results")) << file;
        return document;
    }

    // An entry leaves this file once the server has confirmed it, while tcchallenge_static keeps
    // its copy. A delivered result therefore shows as 0 here and 1 there.
    size_t queued() { return localResults("tcchallenge_dynamic")["results"].Size(); }

    static std::string timeLabelOf(const Tree& finish) {
        const rapidjson::Value* layer = findFirst(finish, typed("TimeChallengeFinish"));
        if (layer == nullptr) {
            return "";
        }
        // The label is known by its shape, eight characters with a colon in third place, as in
        // "01:23:45". The length is tested first so that the third character exists. Searching
        // below the finish layer keeps labels elsewhere in the scene out of it.
        const rapidjson::Value* label = findFirst(*layer, [](const rapidjson::Value& node) {
            return node.HasMember("text") && std::string(node["text"].GetString()).size() == 8 &&
                   node["text"].GetString()[2] == ':';
        });
        return label != nullptr ? label->operator[]("text").GetString() : "";
    }

    ScratchDirectory scratch;
};

TEST_F(TimeChallengeEndToEndTest, TheDaysSetPlayedThroughEndsWithTheResultOnTheServer) {
    LumoraServerProcess server;
    // Asked for here just to learn how many levels the script must solve; no set is stored, so the
    // game has to fetch its own.
    lumora_testing::ServerReply set = server.call("loop_get_time_challenge", "user_id=tc");
    rapidjson::Document levels;
    levels.Parse(set.body.c_str());
    ASSERT_TRUE(levels.IsObject() && levels.HasMember("levels")) << set.body;
    GameRun run = play(server, wholeRun(static_cast<int>(levels["levels"].Size()), ""));
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 2u);

    std::vector<Result> results = storedResults(server);
    ASSERT_EQ(results.size(), 1u);
    const auto& [time, name, email] = results[0];
    EXPECT_EQ(name, NAME);
    EXPECT_EQ(email, EMAIL);
    EXPECT_GT(std::stod(time), 1.0) << "the clock ran while the boards were solved";
    // The stored seconds go through the game's own formatting, so the comparison is made at the
    // precision the player saw.
    EXPECT_EQ(timeLabelOf(run.trees[0]), TimerView::timeToTimer(std::stof(time)))
        << "the server has the time the finish screen showed";
    EXPECT_NE(findFirst(run.trees[1], typed("MenuLayer")), nullptr) << "the thank-you tap leaves";
    EXPECT_EQ(findFirst(run.trees[1], typed("LevelCreatorPlayLevel")), nullptr);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(localResults("tcchallenge_static")["results"].Size(), 1u);
    // The trees are part of the standard output, but neither was taken while the filled-in form
    // was on the screen, so a match here would come from something else that was printed.
    for (const std::string& output : {run.process.out, run.process.err}) {
        EXPECT_EQ(output.find(EMAIL), std::string::npos) << "the e-mail address is not logged";
        EXPECT_EQ(output.find(NAME), std::string::npos);
    }
}

// The server refuses every request (503) when the result is sent and recovers while the
// game runs on: a later upload tick brings the result, once. The game is held (SIGSTOP)
// while the server recovers, so that its ticks do not all pass before.
TEST_F(TimeChallengeEndToEndTest, AResultSentDuringAnOutageArrivesOnALaterTick) {
    LumoraServerProcess server;
    // Must come before the drop fraction is set, because it needs an answer from the server.
    int levels = storeTodaysSet(server);
    ASSERT_GT(levels, 0);
    server.setDropFraction(1.0);
    // The script writes this tree right after the form is sent, which tells the test, from outside
    // the process, that the moment has come.
    std::string marker = scratch.file("submitted.json");
    // Three rounds of 20 s give the upload several ticks; each `idle` then allows up to 30 s for
    // the requests in flight to finish.
    pid_t game = start(server, wholeRun(levels, "tree " + marker + "\n" +
                                                    "wait 20\nidle 30\nwait 20\nidle 30\n"
                                                    "wait 20\nidle 30\n"));
    rapidjson::Document submitted;
    // Polls for at least 60 s, 12000 times 5 ms. A file caught half written does not parse as an
    // object, so it is read again on the next round.
    for (int poll = 0; poll < 12000 && !submitted.IsObject(); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (std::filesystem::exists(marker)) {
            submitted.Parse(readWholeFile(marker).c_str());
        }
    }
    ::kill(game, SIGSTOP);
    // Noted now and checked after the game has ended: a failed ASSERT at this point would leave
    // the test with the game still stopped.
    bool waiting = submitted.IsObject() && queued() == 1 && storedResults(server).empty();
    // The server has to recover before the game is let go, or ticks could pass while requests are
    // still refused.
    server.setDropFraction(0);
    ::kill(game, SIGCONT);
    GameRun run = finish(game);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    EXPECT_TRUE(waiting) << "the result waited in the queue while the server refused it";
    std::vector<Result> results = storedResults(server);
    ASSERT_EQ(results.size(), 1u) << "sent again until it was confirmed, and only once then";
    EXPECT_EQ(std::get<2>(results[0]), EMAIL);
    EXPECT_EQ(queued(), 0u);
}

// The game ends before the server confirms; the next start of the challenge sends it.
TEST_F(TimeChallengeEndToEndTest, AResultLeftUnconfirmedIsSentByTheNextRunOfTheGame) {
    LumoraServerProcess server;
    int levels = storeTodaysSet(server);
    ASSERT_GT(levels, 0);
    // From here the game has just the stored set to play from, and the result it sends finds no
    // server.
    server.stop();
    GameRun first = play(server, wholeRun(levels, ""));
    ASSERT_EQ(first.process.exitCode, 0) << first.process.err;
    ASSERT_EQ(queued(), 1u);
    EXPECT_TRUE(storedResults(server).empty());

    server.start();
    // This run solves nothing, so the row that turns up can only come from the queue the first run
    // left in the data folder.
    GameRun second = play(server, std::string(FIRST_LEVEL) + "settle\ntree\n");
    ASSERT_EQ(second.process.exitCode, 0) << second.process.err;
    std::vector<Result> results = storedResults(server);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(std::get<1>(results[0]), NAME);
    EXPECT_EQ(std::get<2>(results[0]), EMAIL);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(localResults("tcchallenge_static")["results"].Size(), 1u);
}

TEST_F(TimeChallengeEndToEndTest, FivePauseTapsWhileTheClockRunsLeaveTheChallenge) {
    LumoraServerProcess server;
    ASSERT_GT(storeTodaysSet(server), 0);
    std::string taps;
    for (int tap = 1; tap <= 5; ++tap) {
        // The tree is taken after the fourth tap and before the fifth, so the two trees show the
        // challenge still open and then left.
        taps += "tap 660 58\nwait 0.6\n" + std::string(tap == 4 ? "tree\n" : "");
    }
    GameRun run = play(server, std::string(FIRST_LEVEL) + taps + "wait 1\ntree\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 2u);
    EXPECT_NE(findFirst(run.trees[0], typed("LevelCreatorPlayLevel")), nullptr)
        << "four taps only open and close the menu";
    EXPECT_EQ(findFirst(run.trees[1], typed("LevelCreatorPlayLevel")), nullptr);
    EXPECT_NE(findFirst(run.trees[1], typed("MenuLayer")), nullptr);
    EXPECT_TRUE(storedResults(server).empty());
}

} // namespace
