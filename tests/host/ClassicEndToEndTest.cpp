/*
 * Plays the classic levels by growing a script, the road, one stage at a time. Each probe replays
 * the whole road from the start in a new run, reads the node tree it ends with, and turns that
 * tree into the next taps. This depends on equal roads leading to equal boards in every run. After
 * the full road has been played once, the restart checks run on copies of the data folder it left.
 */
#include "support/ClassicRoad.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

// The game as a player meets it: `lumora --headless` on a fresh data folder, driven by
// automation scripts whose taps the level solver finds.
namespace {

using namespace classicroad;

constexpr int HEIGHT = 1280;

class ClassicEndToEndTest : public ::testing::Test {
protected:
    using Run = GameRun;

    // Plays the script on the data folder of that name (fresh unless an earlier run used it).
    Run play(const std::string& script, const std::string& data = "data") {
        return playGame(script, scratch.file(data), scratch.path());
    }

    // Plays the road so far on a fresh data folder and returns its last tree.
    Tree lookAt(const std::string& road) {
        // The counter gives each probe its own folder, so progress saved by one probe cannot
        // change what the next one sees.
        Run run = play(road + "tree\n", "probe" + std::to_string(++probes));
        EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
        EXPECT_FALSE(run.trees.empty()) << run.process.err;
        Tree tree;
        if (!run.trees.empty()) {
            // Swapping takes over the contents of the last tree without a deep copy.
            tree.Swap(run.trees.back());
        }
        return tree;
    }

    // Plays the road on a copy of the data folder that the first run left, as a restart.
    Tree lookAtAgain(const std::string& road) {
        std::string copy = "again" + std::to_string(++againRuns);
        // Working on a numbered copy leaves "data" as the first run saved it, so each restart
        // begins from the same state however many came before.
        std::filesystem::copy(scratch.file("data"), scratch.file(copy),
                              std::filesystem::copy_options::recursive);
        Run run = play(road + "tree\n", copy);
        EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
        EXPECT_FALSE(run.trees.empty()) << run.process.err;
        Tree tree;
        if (!run.trees.empty()) {
            tree.Swap(run.trees.back());
        }
        return tree;
    }

    // Reads 0 for a key that is missing or not an integer. The document itself must be an object,
    // because rapidjson asserts on a member lookup in anything else.
    static int settingOf(const rapidjson::Document& settings, const char* key) {
        return settings.HasMember(key) && settings[key].IsInt() ? settings[key].GetInt() : 0;
    }

    rapidjson::Document savedSettings(const std::string& data = "data") {
        rapidjson::Document settings;
        settings.Parse(readWholeFile(scratch.file(data) + "/settings.json").c_str());
        return settings;
    }

    ScratchDirectory scratch;
    int probes = 0;
    int againRuns = 0;
};

TEST_F(ClassicEndToEndTest, AFreshStartGoesThroughTheTutorialAndPlaysThreeLevelsInARow) {
    rapidjson::Document levels = levelFile();
    ASSERT_TRUE(levels.IsObject());

    // The road contains one tree command during loading and the run adds another after it, hence
    // two trees from a single start.
    std::string road = "wait 1\ntree\n";
    road += AFTER_LOADING;
    Run start = play(road + "tree\n");
    ASSERT_EQ(start.trees.size(), 2u) << start.process.err;
    EXPECT_NE(findFirst(start.trees[0], typed("Loading")), nullptr);
    EXPECT_NE(findFirst(start.trees[1], typed("Tutorial")), nullptr);
    EXPECT_NE(findFirst(start.trees[1], labelled("TAP TO ROTATE")), nullptr);

    // The solver compares the board on screen with the level's data and returns the script lines
    // that solve it, or no value.
    std::optional<std::string> tutorialTaps = solvingTaps(start.trees[1], levels["tutorialLevel"]);
    ASSERT_TRUE(tutorialTaps.has_value());
    road += *tutorialTaps;
    road += "wait 1.2\ntap 360 640\n";
    road += AFTER_INTRO;
    // Each level takes two probes: one to see the board and find its taps, one to confirm that
    // these taps completed it. The tap and the intro wait then lead the road to the next board.
    for (int level = 0; level < 3; ++level) {
        Tree shown = lookAt(road);
        ASSERT_NE(findFirst(shown, typed("GameScene")), nullptr) << "level " << level;
        std::optional<std::string> taps = solvingTaps(shown, levels["levels"][level]);
        ASSERT_TRUE(taps.has_value()) << "level " << level;
        road += *taps;
        road += "wait 1.2\n";
        Tree solved = lookAt(road);
        ASSERT_NE(findFirst(solved, typed("LCompleteLayer")), nullptr) << "level " << level;
        road += "tap 360 640\n";
        road += AFTER_INTRO;
    }
    // This run uses the folder of the very first run. That one stopped inside the tutorial, so the
    // road still begins there, and the settings left now are the ones checked and copied below.
    Run played = play(road + "tree\n");
    ASSERT_EQ(played.process.exitCode, 0) << played.process.err;
    rapidjson::Document settings = savedSettings();
    // The indexes count from zero: with levels 0, 1 and 2 solved, the present and last unlocked
    // index are 3 and the best completed is 2. The player sees index 3 as level "4".
    EXPECT_EQ(settingOf(settings, "presentLevelIndex"), 3);
    EXPECT_EQ(settingOf(settings, "lastUnlockedLevel"), 3);
    EXPECT_EQ(settingOf(settings, "bestCompletedLevel"), 2);
    EXPECT_TRUE(settings["tutorialDone"].GetBool());

    // After a restart the main menu's classic button goes on at level 4, and the in-game
    // menu's switcher goes back and forward.
    Tree menu = lookAtAgain(AFTER_LOADING);
    const rapidjson::Value* classic = findFirst(menu, button(65));
    ASSERT_NE(classic, nullptr);
    std::string again = std::string(AFTER_LOADING) + "wait 1\n" + tapOn(*classic) + "wait 0.6\n";
    again += AFTER_INTRO;
    Tree game = lookAtAgain(again);
    ASSERT_NE(findFirst(game, typed("LevelSwitcher")), nullptr);
    EXPECT_NE(findFirst(game, labelled("4")), nullptr);
    again += tapOn(*findFirst(game, button(2))) + "wait 1\n";
    Tree open = lookAtAgain(again);
    // These pointers refer to nodes inside the open tree, so that tree has to stay alive until
    // both have been turned into taps.
    const rapidjson::Value* previous = findFirst(open, button(6));
    const rapidjson::Value* next = findFirst(open, button(7));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    again += tapOn(*previous) + "wait 0.5\n";
    Tree back = lookAtAgain(again);
    EXPECT_NE(findFirst(back, labelled("3")), nullptr);
    // The replay repeats the step back before the step forward, so it goes from 4 to 3 and to 4
    // again.
    again += tapOn(*next) + "wait 0.5\n";
    Tree forward = lookAtAgain(again);
    EXPECT_NE(findFirst(forward, labelled("4")), nullptr);
    // The counter still names the folder of the latest replay, the one that went back and forward.
    settings = savedSettings("again" + std::to_string(againRuns));
    EXPECT_EQ(settingOf(settings, "presentLevelIndex"), 3);
    EXPECT_EQ(settingOf(settings, "bestCompletedLevel"), 2);
}

TEST_F(ClassicEndToEndTest, TheBackKeyInTheMainMenuAsksBeforeLeaving) {
    // Marking the tutorial as done makes the start end in the main menu.
    scratch.write("data/settings.json", R"({"tutorialDone":true})");
    std::string road = std::string(AFTER_LOADING) + "wait 1\nback\nwait 1\n";
    Run asked = play(road + "tree\n");
    ASSERT_EQ(asked.trees.size(), 1u) << asked.process.err;
    const rapidjson::Value* question = findFirst(asked.trees[0], labelled("LEAVE THE GAME?"));
    ASSERT_NE(question, nullptr);
    double top = (*question)["box"][1].GetDouble();
    // The question's top edge has to lie between 640 and 1280.
    EXPECT_GT(top, 0.5 * HEIGHT);
    EXPECT_LT(top, HEIGHT);
    const rapidjson::Value* yes = findFirst(asked.trees[0], button(27));
    ASSERT_NE(yes, nullptr);

    // The tree command after the tap is there to stay unreached: had the game kept running, it
    // would have produced a tree.
    Run left = play(road + tapOn(*yes) + "wait 1\ntree\n");
    EXPECT_EQ(left.process.exitCode, 0) << left.process.err;
    EXPECT_TRUE(left.trees.empty()) << "the game ended before the script did";
}

} // namespace
