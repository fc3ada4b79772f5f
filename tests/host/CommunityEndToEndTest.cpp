/*
 * Runs the packaged game as a separate process against a local server process and checks three
 * sides of each story: the node trees the script dumps, the settings the game saves, and what the
 * server has recorded. A test prepares the settings file, joins script fragments into a road and
 * plays it. Runs within a test share one data folder, so a second run continues as the same player
 * after a restart. Trees come back in script order, so their indexes follow the tree commands in
 * the road.
 */
#include "SilentHost.h"
#include "support/ClassicRoad.h"

#include "support/LumoraServerProcess.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

// Community play as a player meets it: `lumora --headless` against a real lumora-server,
// driven by automation scripts that settle on the server's replies and solve boards with
// the level solver. Points are those of a 720 x 1280 screen.
namespace {

using namespace classicroad;
using lumora_testing::LumoraServerProcess;

constexpr const char* AFTER_MENU_INTRO = "wait 6\n";
constexpr const char* GLOBAL_PUZZLES = "tap 144 960\n";
constexpr const char* FACEBOOK_LOGIN = "tap 360 1069\n";
// The player's slide in, the first loading step and the board's entrance.
constexpr const char* LEVEL_SHOWN = "settle\nwait 2.5\n";
// The overlay's presentation.
constexpr const char* PRESENTED = "wait 1.5\n";
constexpr const char* NEXT = "tap 360 500\n";
constexpr const char* AUTO_COMPLETE = "tap 639 1199\n";
// Overlay buttons of a signed-in player's random puzzle: share, favourite, like.
constexpr const char* FAVOURITE = "tap 360 1152\n";
constexpr const char* LIKE = "tap 540 1152\n";

// A button's state shows through its tag: finding this tag after a tap means that the button
// changed to its pressed form.
constexpr int LIKE_PRESSED_TAG = 49;
constexpr int FAVOURITE_PRESSED_TAG = 69;
constexpr int OVERLAY_TAG = 8;

class CommunityEndToEndTest : public ::testing::Test {
protected:
    // Starts the game with a fixed seed and screen size and sends its requests to the test server
    // through environment variables. An empty graphHost means the server's own graph address; a
    // test passes another one to make that host alone behave differently.
    GameRun play(LumoraServerProcess& server, const std::string& script,
                 const std::string& graphHost = "") {
        // Each run overwrites the script, and the game receives its bare name, which is relative
        // to the scratch folder.
        scratch.write("script.txt", script);
        std::vector<std::pair<std::string, std::string>> environment = {
            {"LUMORA_API_BASE_ADDRESS", server.apiBase()},
            {"LUMORA_INVITATION_SITE", server.siteBase()},
            {"LUMORA_PROMOTION_SERVER", server.promotionBase()},
            {"LUMORA_FACEBOOK_GRAPH_HOST", graphHost.empty() ? server.graphBase() : graphHost},
            {"SDL_AUDIODRIVER", "dummy"}};
        return gameRunOf(
            runProgram({LUMORA_EXECUTABLE, "--headless", "--seed", "7", "--size", "720x1280",
                        "--data-dir", scratch.file("data"), "--script", "script.txt"},
                       scratch.path(), environment));
    }

    // Replaces the whole settings file, so progress saved there by an earlier run is gone; it has
    // to be called before play.
    void settings(const std::string& json) { scratch.write("data/settings.json", json); }

    // Reads the file anew on each call, so the result reflects the latest run.
    rapidjson::Document savedSettings() {
        rapidjson::Document saved;
        saved.Parse(readWholeFile(scratch.file("data/settings.json")).c_str());
        return saved;
    }

    static bool has(const Tree& tree, const NodeTest& test) {
        return findFirst(tree, test) != nullptr;
    }

    static NodeTest tagged(const char* type, int tag) {
        return [type, tag](const rapidjson::Value& node) {
            // The type is tested first, so the tag is read only on nodes of the wanted type.
            return isType(node, type) && node["tag"].GetInt() == tag;
        };
    }

    static NodeTest textStartingWith(const std::string& start) {
        return [start](const rapidjson::Value& node) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            return node.HasMember("text") &&
                   std::string(node["text"].GetString()).rfind(start, 0) == 0;
        };
    }

    static rapidjson::Document reply(const lumora_testing::ServerReply& answer) {
        rapidjson::Document document;
        document.Parse(answer.body.c_str());
        // A malformed reply fails the test here and shows its body, but the document is still
        // returned to the caller.
        EXPECT_TRUE(document.IsObject() && document.HasMember("levels")) << answer.body;
        return document;
    }

    // The first level of a fixture author, as the server hands it out.
    static std::string fixtureLevelId(LumoraServerProcess& server) {
        lumora_testing::ServerReply reply =
            server.call("loop_get_levels", "user_id=e2e&user_ids=lumora-fixture-1");
        rapidjson::Document document;
        document.Parse(reply.body.c_str());
        // An unusable reply or an empty list gives an empty id, which the caller has to check
        // before it builds a link.
        if (!document.IsObject() || !document.HasMember("levels") || document["levels"].Empty()) {
            return "";
        }
        return document["levels"][0]["level_id"].GetString();
    }

    ScratchDirectory scratch;
};

TEST_F(CommunityEndToEndTest, ASignedInPlayerPlaysThreeGlobalPuzzlesAndMarksOne) {
    LumoraServerProcess server;
    settings(R"({"tutorialDone":true})");
    // The stored identity stands in for a real login. Its id is the user_id under which the server
    // is asked about this player further down.
    scratch.write("data/facebook_identity.json",
                  R"({"id":"fb-e2e-1","first_name":"Ann","last_name":"Lee","name":"Ann Lee"})");
    // The road dumps a tree at the sign-in prompt, on the first board, and after the like and
    // favourite taps. The fourth follows when all three puzzles are solved.
    std::string road = std::string(AFTER_MENU_INTRO) + GLOBAL_PUZZLES + "wait 0.5\ntree\n" +
                       FACEBOOK_LOGIN + "wait 1\n" + LEVEL_SHOWN + "tree\nsolve\n" + PRESENTED +
                       LIKE + FAVOURITE + "wait 0.3\ntree\n";
    for (int puzzle = 2; puzzle <= 3; ++puzzle) {
        road += std::string(NEXT) + LEVEL_SHOWN + "solve\n" + PRESENTED;
    }
    // The update queue sends every three seconds.
    GameRun run = play(server, road + "tree\nwait 3.5\nsettle\nwait 3.5\nsettle\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 4u);
    EXPECT_TRUE(has(run.trees[0], typed("NotifyLayer"))) << "the sign-in prompt gates the puzzles";
    EXPECT_TRUE(has(run.trees[1], textStartingWith("PUZZLE BY\n")));
    EXPECT_FALSE(has(run.trees[1], typed("NotifyLayer")));
    EXPECT_TRUE(has(run.trees[2], tagged("LumButton", LIKE_PRESSED_TAG)));
    EXPECT_TRUE(has(run.trees[2], tagged("LumButton", FAVOURITE_PRESSED_TAG)));
    EXPECT_TRUE(has(run.trees[3], tagged("LevelCompleteLayer", OVERLAY_TAG)))
        << "the third puzzle was solved";
    EXPECT_EQ(savedSettings()["favouritedPuzzles"].GetInt(), 1);
    std::string log = server.log();
    size_t fetches = 0;
    // Counts the requests by stepping through the log from one occurrence of the name to the next;
    // three puzzles should cost three fetches, with none repeated.
    for (size_t at = log.find("loop_get_random_level"); at != std::string::npos;
         at = log.find("loop_get_random_level", at + 1)) {
        ++fetches;
    }
    EXPECT_EQ(fetches, 3u);

    // The game has exited by now, so these numbers show what its update queue really delivered.
    // The query names five fixture authors, separated by encoded commas, because the random
    // puzzles may come from different ones.
    rapidjson::Document levels = reply(server.call(
        "loop_get_levels", "user_id=fb-e2e-1&user_ids=lumora-fixture-1%2Clumora-fixture-2%2C"
                           "lumora-fixture-3%2Clumora-fixture-4%2Clumora-fixture-5"));
    int played = 0;
    int liked = 0;
    for (const rapidjson::Value& level : levels["levels"].GetArray()) {
        // The flags are integers, so adding them up counts the levels that are marked.
        played += level["is_completed"].GetInt();
        liked += level["is_liked"].GetInt();
    }
    EXPECT_EQ(played, 3);
    EXPECT_EQ(liked, 1);
    rapidjson::Document favourites =
        reply(server.call("loop_get_favourite_levels", "user_id=fb-e2e-1"));
    EXPECT_EQ(favourites["levels"].Size(), 1u);
}

TEST_F(CommunityEndToEndTest, AutoCompleteRunsOutAndRefillsAfterTheHour) {
    LumoraServerProcess server;
    // The player starts with a single auto-complete slot: the first puzzle uses it up and the
    // second finds none.
    settings(R"({"tutorialDone":true,"lastUnlockedLevel":25,"acslotsk":1,"acfirstload":true})");
    // The trees show the first puzzle after auto-complete, the second after the attempt without a
    // slot, and the same screen once the clock command has moved the time on by 3600 seconds.
    std::string road = std::string(AFTER_MENU_INTRO) + GLOBAL_PUZZLES + LEVEL_SHOWN +
                       AUTO_COMPLETE + "wait 3\ntree\n" + NEXT + LEVEL_SHOWN + AUTO_COMPLETE +
                       "wait 0.6\ntree\nclock 3600\nwait 1.2\ntree\n";
    GameRun run = play(server, road);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 3u);
    EXPECT_TRUE(has(run.trees[0], tagged("LevelCompleteLayer", OVERLAY_TAG)))
        << "the last slot solved the first puzzle";
    EXPECT_FALSE(has(run.trees[1], tagged("LevelCompleteLayer", OVERLAY_TAG)))
        << "without slots nothing is solved";
    EXPECT_TRUE(has(run.trees[1], textStartingWith("REFILL IN ")));
    EXPECT_TRUE(has(run.trees[2], labelled("20")));
    // The refill is saved as well as shown, and the start time goes back to -1 because no refill
    // is running any more.
    EXPECT_EQ(savedSettings()["acslotsk"].GetInt(), 20);
    EXPECT_EQ(savedSettings()["acsRefillStart"].GetInt(), -1);
}

TEST_F(CommunityEndToEndTest, TheConnectionPromptShowsWithTheServerStopped) {
    LumoraServerProcess server;
    // The stopped server still supplies its addresses, so the game sends its requests to a place
    // where nobody answers.
    server.stop();
    settings(R"({"tutorialDone":true,"lastUnlockedLevel":25})");
    GameRun run = play(server, std::string(AFTER_MENU_INTRO) + GLOBAL_PUZZLES +
                                   "wait 0.5\ntree\ntap 360 200\nwait 0.5\ntree\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 2u);
    EXPECT_TRUE(has(run.trees[0], labelled("PLEASE CHECK YOUR\nINTERNET CONNECTION")));
    EXPECT_FALSE(has(run.trees[1], typed("CheckInternetLayer"))) << "a tap dismisses it";
    EXPECT_TRUE(has(run.trees[1], typed("MenuLayer")));
}

TEST_F(CommunityEndToEndTest, ALinkOpensItsLevelAndIsForgottenOnceItArrived) {
    LumoraServerProcess server;
    // The id has to be that of a level the server really holds, so it is asked for before the
    // settings are written.
    std::string levelId = fixtureLevelId(server);
    ASSERT_FALSE(levelId.empty());
    settings(R"({"tutorialDone":true,"FB_app_link_level_id":")" + levelId + R"("})");
    // The road taps no menu button: the link waiting in the settings is enough to open the level.
    GameRun run = play(server, std::string("wait 5.5\n") + LEVEL_SHOWN + "tree\nsolve\n" +
                                   PRESENTED + "tree\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 2u);
    EXPECT_TRUE(has(run.trees[0], typed("LevelCreatorPlayLevel")));
    EXPECT_TRUE(has(run.trees[1], tagged("LevelCompleteLayer", OVERLAY_TAG)));
    EXPECT_EQ(std::string(savedSettings()["FB_app_link_level_id"].GetString()), "");
}

// The five puzzles of the day from the last place to the first, then the gift: once a day.
TEST_F(CommunityEndToEndTest, TheTopFiveIsPlayedInOrderAndItsGiftComesOnceADay) {
    LumoraServerProcess server;
    // Fifteen puzzles in a row would bring the social prompt in between.
    settings(R"({"tutorialDone":true,"acslotsk":3,"acfirstload":true,"follow_social_1":true,)"
             R"("follow_social_2":true,"follow_social_3":true})");
    std::string day = std::string(AFTER_MENU_INTRO) + "tap 576 960\nsettle\nwait 1.6\n";
    // Each pass dumps its tree before solving, so tree i shows place 5 - i. NEXT is tapped between
    // the places here, and after the first place by the line below the loop.
    for (int place = 5; place >= 1; --place) {
        day += "wait 1.4\nsettle\nwait 1\ntree\nsolve\n" + std::string(PRESENTED) +
               // The fifth place is liked and the like taken back at once, signed out.
               (place == 5 ? std::string(LIKE) + LIKE + "settle\n" : "") +
               (place > 1 ? std::string(NEXT) + "wait 1\n" : "");
    }
    day += std::string(NEXT) + "wait 1.5\ntree\n";
    // Taps the gift twice in a row to show that the second tap does not pay out again.
    const std::string collect = "tap 360 998\ntap 360 998\nwait 1.5\ntree\n";

    GameRun first = play(server, day + collect);
    ASSERT_EQ(first.process.exitCode, 0) << first.process.err;
    // Five places, the offer of the gift and the collected gift make seven trees.
    ASSERT_EQ(first.trees.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(has(first.trees[i], labelled(std::to_string(5 - i))))
            << "place " << 5 - i << " comes " << i + 1 << ". on its star";
    }
    EXPECT_TRUE(has(first.trees[5], labelled("COLLECT A GIFT")));
    EXPECT_TRUE(has(first.trees[6], labelled("GIFT COLLECTED")));
    int slots = savedSettings()["acslotsk"].GetInt();
    // Starting from 3 slots, a gift of 10 gives 13 and one of 15 gives 18; a gift counted twice
    // would give 23 or more.
    EXPECT_TRUE(slots == 13 || slots == 18) << slots << ": the gift of 10 or 15 is taken once";
    // The player is signed out, so the server knows them by the id kept in the settings. The text
    // is copied at once, because the document it lives in is gone at the end of this statement.
    std::string player = savedSettings()["locusrid"].GetString();
    rapidjson::Document five = reply(server.call("loop_get_top_level", "user_id=" + player));
    int played = 0;
    int liked = 0;
    for (const rapidjson::Value& level : five["levels"].GetArray()) {
        played += level["is_completed"].GetInt();
        liked += level["is_liked"].GetInt();
    }
    EXPECT_EQ(played, 5);
    EXPECT_EQ(liked, 0) << "the like taken back cancels the like";

    // The same road on the same day and data folder: the five puzzles can be played again, but the
    // last screen points to tomorrow and the slots stay as they were.
    GameRun again = play(server, day);
    ASSERT_EQ(again.process.exitCode, 0) << again.process.err;
    ASSERT_EQ(again.trees.size(), 6u);
    EXPECT_TRUE(has(again.trees[5], labelled("CHECK FOR\nNEW PUZZLES TOMORROW")));
    EXPECT_EQ(savedSettings()["acslotsk"].GetInt(), slots);

    // Moves the server's clock on by one day, 86400 seconds. The script has no clock command, so
    // the new day comes from the server.
    server.setClockOffset(86400);
    GameRun tomorrow = play(server, day + collect);
    ASSERT_EQ(tomorrow.process.exitCode, 0) << tomorrow.process.err;
    ASSERT_EQ(tomorrow.trees.size(), 7u);
    EXPECT_TRUE(has(tomorrow.trees[6], labelled("GIFT COLLECTED")));
    // The gift is 10 or 15, so at least 10 slots are added to the earlier count.
    EXPECT_GE(savedSettings()["acslotsk"].GetInt(), slots + 10);
}

// A fetch that brings no level ends in the menu after the waiting limit; a link stays
// pending until its level comes.
TEST_F(CommunityEndToEndTest, AFetchWithoutALevelGivesUpAndLeavesAWorkingMenu) {
    struct Case {
        const char* name;
        bool seeded;
        double dropFraction;
        std::string appLink;
    };
    // The drop fraction is 0 in both rows, so these are not connection failures: the server is
    // simply without the level asked for.
    const Case cases[] = {
        {"no level on the server", false, 0, ""},
        {"a link to a level that is not there", true, 0, "no-such-level"},
    };
    // Each case gets its own server, while the data folder is shared; writing the settings again
    // sets the player back.
    for (const Case& c : cases) {
        LumoraServerProcess::Options options;
        options.seed = c.seeded;
        LumoraServerProcess server(options);
        server.setDropFraction(c.dropFraction);
        std::string start = R"({"tutorialDone":true,"lastUnlockedLevel":25)";
        // The link's part is left out when there is none, and the closing brace is added last, so
        // the text is valid JSON either way.
        settings(start +
                 (c.appLink.empty() ? "" : R"(,"FB_app_link_level_id":")" + c.appLink + "\"") +
                 "}");
        // A waiting link starts the fetch by itself; without one the road has to tap the puzzle
        // button.
        std::string road = c.appLink.empty() ? std::string(AFTER_MENU_INTRO) + GLOBAL_PUZZLES
                                             : std::string("wait 5.5\n");
        // The first tree falls into the loading time and the second comes after 32 more seconds,
        // past the waiting limit. The third follows a new tap on the puzzle button, to show that
        // giving up left the menu usable.
        GameRun run = play(server, road + "settle\nwait 1\ntree\nwait 32\ntree\n" + GLOBAL_PUZZLES +
                                       "wait 1\ntree\n");
        ASSERT_EQ(run.process.exitCode, 0) << c.name << "\n" << run.process.err;
        ASSERT_EQ(run.trees.size(), 3u) << c.name;
        EXPECT_TRUE(has(run.trees[0], typed("LoadingLayer"))) << c.name;
        EXPECT_TRUE(has(run.trees[1], typed("MenuLayer"))) << c.name;
        EXPECT_FALSE(has(run.trees[1], typed("LevelCreatorPlayLevel"))) << c.name;
        EXPECT_TRUE(has(run.trees[2], typed("LevelCreatorPlayLevel")))
            << c.name << ": the menu still opens the puzzles";
        if (!c.appLink.empty()) {
            // The level never came, so the link has to survive for a later start.
            EXPECT_EQ(std::string(savedSettings()["FB_app_link_level_id"].GetString()), c.appLink);
        }
    }
}

// 503 to everything: the notice comes within 2 s of the failure, and a tap on it tries again.
TEST_F(CommunityEndToEndTest, ErrorRepliesShowTheNoticeAtOnceAndATapOnItTriesAgain) {
    LumoraServerProcess server;
    server.setDropFraction(1.0);
    settings(R"({"tutorialDone":true,"lastUnlockedLevel":25})");
    // At 60 frames a second, 120 frames are the 2 seconds allowed for the notice. The tap between
    // the two trees lands on the notice and starts the second attempt.
    GameRun run = play(
        server, std::string(AFTER_MENU_INTRO) + GLOBAL_PUZZLES +
                    "settle\nframes 120\ntree\ntap 200 350\nwait 0.5\nsettle\nframes 120\ntree\n");
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 2u);
    for (const auto& tree : run.trees) {
        EXPECT_TRUE(has(tree, typed("LevelCreatorPlayLevel")));
        EXPECT_TRUE(has(tree, typed("CheckInternetLayer")));
    }
    size_t fetches = 0;
    // The log is fetched again on each pass; the position stays valid because the game has ended
    // and adds no further requests.
    for (size_t at = server.log().find("loop_get_random_level"); at != std::string::npos;
         at = server.log().find("loop_get_random_level", at + 1)) {
        ++fetches;
    }
    EXPECT_EQ(fetches, 2u) << "the tap asked again";
}

TEST_F(CommunityEndToEndTest, APhotoThatNeverArrivesLeavesThePuzzlePlayable) {
    LumoraServerProcess server;
    // Takes the place of the graph host only, so the puzzles still come from the working server
    // while the picture request stays unanswered.
    SilentHost pictures;
    settings(R"({"tutorialDone":true,"lastUnlockedLevel":25})");
    // Waits up to 10 seconds for a LoopTile to appear instead of using settle, which waits for
    // replies, and the photo's reply does not come.
    GameRun run = play(server,
                       std::string(AFTER_MENU_INTRO) + GLOBAL_PUZZLES +
                           "await LoopTile 10\nwait 2.5\nsolve\n" + PRESENTED + "tree\n",
                       pictures.address());
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    ASSERT_EQ(run.trees.size(), 1u);
    EXPECT_TRUE(has(run.trees[0], tagged("LevelCompleteLayer", OVERLAY_TAG)));
}

} // namespace
