/*
 * Script texts are parsed and run against a fake target, which notes the calls it gets and answers
 * from fields the test sets. A call to runUntilFrames carries out commands until one needs frames
 * and returns how many. Nothing is drawn here: calling again stands for those frames having run,
 * and a test changes the target in between to play the outside world. A return of 0 means that the
 * script has ended or failed, or, on a target that may not sleep, that the runner is holding, so
 * isStopped and getError tell these cases apart.
 */
#include "ScriptRunner.h"

#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

namespace {

// Writes down what the script asked for, one word per call.
class RecordingTarget : public ScriptTarget {
public:
    void touchDown(float x, float y) override { record("down", x, y); }
    void touchMove(float x, float y) override { record("move", x, y); }
    void touchUp(float x, float y) override { record("up", x, y); }
    void backKey() override { calls.push_back("back"); }
    void typeText(const std::string& text) override { calls.push_back("type " + text); }
    void pressReturn() override { calls.push_back("return"); }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    double frameInterval() const override { return interval; }
    // The call is noted before its outcome is known, so a failed attempt still shows up in the
    // list.
    bool saveScreenshot(const std::string& path, std::string& error) override {
        calls.push_back("screenshot " + path);
        error = "disk full";
        return screenshotsWork;
    }
    std::string sceneTreeJson() override { return tree; }
    size_t requestsInFlight() override { return inFlight; }
    std::optional<std::vector<std::pair<float, float>>> solvingTaps() override { return taps; }
    void awaitPictures() override { picturesAwaited = true; }
    // Replies come back one at a time while the runner asks.
    size_t requestsUnanswered() const override {
        // Each question takes one reply off the count before answering: starting from 3, the
        // runner hears 2, 1 and 0. Stopping at 0 matters because the count is unsigned and would
        // wrap round. The method is const, which is why both counters are mutable.
        ++questions;
        unanswered = unanswered > 0 ? unanswered - 1 : 0;
        return unanswered;
    }

    // Coordinates are cut to whole numbers, so a tap at 120.0, 210.0 reads "120,210" and can be
    // compared as plain text.
    void record(const char* what, float x, float y) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(x)) + "," +
                        std::to_string(static_cast<int>(y)));
    }

    std::vector<std::string> calls;
    // Seconds per frame. At this value a wait of 0.5 s comes to 30 frames.
    double interval = 1.0 / 60;
    bool screenshotsWork = true;
    std::string tree = "{\"type\":\"Scene\"}";
    // Left empty, this stands for a target that has no solvable board.
    std::optional<std::vector<std::pair<float, float>>> taps;
    // A request stays in flight until a frame hands its reply over, while `unanswered` falls as
    // soon as the reply has arrived. The two can therefore differ: all replies in, none handed
    // over yet.
    size_t inFlight = 0;
    mutable size_t unanswered = 0;
    bool picturesAwaited = false;
    mutable int questions = 0;
};

// The script must parse without an error, so the messages checked through getError come from
// running the commands, not from parsing them.
std::vector<ScriptCommand> commands(const std::string& text) {
    ParsedScript script = parseAutomationScript(text, 400, 700);
    EXPECT_EQ(script.error, "");
    return script.commands;
}

// Every stretch of frames the runner asks for, until it stops.
std::vector<long long> runAll(ScriptRunner& runner) {
    std::vector<long long> stretches;
    // A return of 0 ends the loop and is not recorded, so an empty list means that the script
    // asked for no frames at all.
    for (long long frames = runner.runUntilFrames(); frames > 0; frames = runner.runUntilFrames()) {
        stretches.push_back(frames);
    }
    return stretches;
}

TEST(ScriptRunnerTest, DrivesTheTargetAndAsksForFramesBetweenCommands) {
    RecordingTarget target;
    std::ostringstream output;
    ScriptRunner runner(commands("tap 10 20\n"
                                 "wait 0.5\n"
                                 "press 1 2\nmove 3 4\nrelease 5 6\n"
                                 "frames 7\n"
                                 "back\ntype two words\nenter\nbackground\nforeground\n"
                                 "wait 0\n"
                                 "wait 0.01\n"
                                 "tree\n"),
                        target, output);
    // The stretches are 0.5 s at 60 frames a second, the explicit 7, and one frame for 0.01 s,
    // which is less than a frame but still takes one. `wait 0` asks for nothing and does not end
    // the call either: had it returned 0, runAll would have stopped before the tree was printed.
    EXPECT_EQ(runAll(runner), (std::vector<long long>{30, 7, 1}));
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "down 10,20", "up 10,20", "down 1,2", "move 3,4", "up 5,6", "back",
                                "type two words", "return", "background", "foreground"}));
    EXPECT_EQ(output.str(), "{\"type\":\"Scene\"}\n");
    // Running off the end of the script stops the runner but does not count as a request to quit.
    EXPECT_TRUE(runner.isStopped());
    EXPECT_FALSE(runner.quitRequested());
    EXPECT_EQ(runner.getError(), "");
}

TEST(ScriptRunnerTest, TaponTapsTheMiddleOfTheNthShownNodeThatMatches) {
    RecordingTarget target;
    // A hidden parent hides its children; a node without a size cannot be tapped.
    target.tree = R"({"type":"Scene","visible":true,"box":[0,0,400,700],"children":[
        {"type":"Group","visible":false,"box":[0,0,400,700],"children":[
            {"type":"LumButton","tag":35,"visible":true,"box":[0,0,10,10]}]},
        {"type":"LumButton","tag":35,"visible":true,"box":[5,5,0,0]},
        {"type":"LumButton","tag":35,"visible":true,"box":[100,200,40,20],"children":[
            {"type":"engine::Label","tag":1,"visible":true,"box":[300,600,20,10],
             "text":"TWO\nLINES"}]},
        {"type":"LumButton","tag":36,"visible":true,"box":[10,20,30,40]},
        {"type":"LumButton","tag":35,"visible":true,"box":[0,100,20,20]}]})";
    std::ostringstream output;
    // The first command skips the button under the hidden group and the one of size 0, so it finds
    // the box at 100,200 of 40 by 20 and taps its middle, 120,210. `nth` counts from 0 over the
    // nodes that remain, so nth=1 is the box at 0,100. The script spells a line break in a text as
    // a backslash and an n.
    ScriptRunner runner(commands("tapon type=LumButton tag=35\n"
                                 "tapon tag=35 nth=1\n"
                                 "tapon text=TWO\\nLINES\n"
                                 "tapon tag=36\n"
                                 "tapon tag=35 nth=2\n"
                                 "back\n"),
                        target, output);
    EXPECT_EQ(runAll(runner), std::vector<long long>{});
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"down 120,210", "up 120,210", "down 10,110", "up 10,110",
                                        "down 310,605", "up 310,605", "down 25,40", "up 25,40"}));
    // Just two shown nodes have tag 35, so nth=2 finds none. The error ends the script, which is
    // why `back` is not among the calls.
    EXPECT_EQ(runner.getError(), "line 5: no node on the screen matches");
}

TEST(ScriptRunnerTest, LockstepHoldsEachFrameUntilEveryRequestOutHasItsReply) {
    RecordingTarget target;
    target.inFlight = 3;
    target.unanswered = 3;
    std::ostringstream output;
    ScriptRunner runner(commands("frames 2\nlockstep\nwait 0.05\n"), target, output);
    // The first call stops at `frames 2`, before `lockstep` has been carried out, so no question
    // about replies may have been asked yet.
    EXPECT_EQ(runner.runUntilFrames(), 2);
    EXPECT_EQ(target.questions, 0) << "before lockstep frames run at once";
    EXPECT_FALSE(target.picturesAwaited);
    // The wait of 0.05 s is three frames. In lockstep they are given out one at a time, so that
    // replies can be waited for before each: one here and the other two below.
    EXPECT_EQ(runner.runUntilFrames(), 1);
    EXPECT_EQ(target.unanswered, 0u) << "the first frame in lockstep waited for all three";
    EXPECT_TRUE(target.picturesAwaited) << "and for the pictures decoded in the background";
    target.inFlight = 0;
    EXPECT_EQ(runAll(runner), (std::vector<long long>{1, 1}));
    EXPECT_EQ(runner.getError(), "");
}

TEST(ScriptRunnerTest, AwaitRunsFramesUntilANodeOfTheClassIsThere) {
    RecordingTarget target;
    target.tree = R"({"type":"Scene","children":[{"type":"MenuLayer"}]})";
    std::ostringstream output;
    // MenuLayer is already in the tree, so the first await passes without a frame even with a
    // limit of 0, and the first call goes straight on to waiting for Banner.
    ScriptRunner runner(commands("await MenuLayer 0\nawait Banner 60\ntap 1 1\n"), target, output);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(runner.runUntilFrames(), 1);
    }
    EXPECT_TRUE(target.calls.empty());
    // The tree is looked at again on the next call, which finds Banner and carries out the tap
    // without asking for another frame.
    target.tree = R"({"type":"Scene","children":[{"type":"Banner"}]})";
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"down 1,1", "up 1,1"}));
    EXPECT_EQ(runner.getError(), "");
}

TEST(ScriptRunnerTest, AwaitFailsWhenTheNodeDoesNotComeInTime) {
    RecordingTarget target;
    std::ostringstream output;
    // A class whose name only begins like one in the tree is not there.
    ScriptRunner runner(commands("await Sce 0\ntap 1 1\n"), target, output);
    // With a limit of 0 the tree is still checked, but the command fails in that same call instead
    // of asking for a frame.
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_EQ(runner.getError(), "line 1: no Sce came within 0 s");
    EXPECT_TRUE(target.calls.empty());
}

TEST(ScriptRunnerTest, IdleRunsFramesUntilEveryRequestIsAnswered) {
    RecordingTarget target;
    target.inFlight = 2;
    std::ostringstream output;
    // Unlike `settle`, `idle` keeps asking for frames while requests are in flight, whether or not
    // their replies have arrived: `unanswered` is 0 throughout this test. The closing `idle 0`
    // passes because nothing is in flight by then.
    ScriptRunner runner(commands("idle 60\nback\nidle 0\n"), target, output);
    EXPECT_EQ(runner.runUntilFrames(), 1);
    target.inFlight = 1;
    EXPECT_EQ(runner.runUntilFrames(), 1);
    target.inFlight = 0;
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_EQ(target.calls, std::vector<std::string>{"back"});
    EXPECT_EQ(runner.getError(), "");

    // One request in flight and no time allowed makes the same command fail at once.
    target.inFlight = 1;
    ScriptRunner late(commands("idle 0\nback\n"), target, output);
    EXPECT_EQ(late.runUntilFrames(), 0);
    EXPECT_EQ(late.getError(), "line 1: requests still in flight within 0 s");
}

TEST(ScriptRunnerTest, WaitFollowsTheFrameIntervalOfTheMoment) {
    RecordingTarget target;
    target.interval = 1.0 / 30;
    std::ostringstream output;
    // Seconds are turned into frames when the wait is reached, not when the script is parsed: 1 s
    // is 30 frames at 1/30 s, and 4 once the interval is 0.25 s.
    ScriptRunner runner(commands("wait 1\nwait 1\n"), target, output);
    EXPECT_EQ(runner.runUntilFrames(), 30);
    target.interval = 0.25;
    EXPECT_EQ(runner.runUntilFrames(), 4);
}

TEST(ScriptRunnerTest, QuitSkipsTheRest) {
    RecordingTarget target;
    std::ostringstream output;
    ScriptRunner runner(commands("back\nquit\nback\nframes 5\n"), target, output);
    // The 0 shows that `frames 5` was never reached.
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(target.calls, std::vector<std::string>{"back"});
}

TEST(ScriptRunnerTest, AFailedScreenshotStopsWithItsLine) {
    RecordingTarget target;
    target.screenshotsWork = false;
    std::ostringstream output;
    ScriptRunner runner(commands("frames 1\n\nscreenshot /no/such/a.png\nback\n"), target, output);
    EXPECT_EQ(runAll(runner), std::vector<long long>{1});
    EXPECT_EQ(runner.getError(), "line 3: cannot save screenshot '/no/such/a.png': disk full");
    EXPECT_EQ(target.calls, std::vector<std::string>{"screenshot /no/such/a.png"});
}

TEST(ScriptRunnerTest, ATreeFileThatCannotBeWrittenIsAnError) {
    RecordingTarget target;
    std::ostringstream output;
    // Given a path, `tree` writes to a file instead of the output stream. The folder does not
    // exist, so the file cannot be opened.
    ScriptRunner runner(commands("tree /no/such/folder/tree.json\n"), target, output);
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_EQ(runner.getError(), "line 1: cannot write the tree to '/no/such/folder/tree.json'");
}

} // namespace

namespace {

TEST(ScriptRunnerTest, ClockMovesTheWallClockWithoutFrames) {
    RecordingTarget target;
    std::ostringstream output;
    // A fixed start makes the sum exact: 1000 + 3600 + 0.5 = 4600.5. Each `clock` adds to the time
    // instead of setting it.
    engine::WallClock::set(1000);
    ScriptRunner runner(commands("clock 3600\nclock 0.5\n"), target, output);
    EXPECT_TRUE(runAll(runner).empty());
    EXPECT_DOUBLE_EQ(engine::WallClock::now(), 4600.5);
    // The wall clock is shared by the whole process, so it must go back to system time or later
    // tests would see the moved one.
    engine::WallClock::useSystemTime();
}

} // namespace

namespace {

TEST(ScriptRunnerTest, SolveTapsEachQuarterTurnAndWaitsForIt) {
    RecordingTarget target;
    // The repeated point stands for two quarter turns at one place. They must stay two taps, each
    // followed by its own 12 frames, which is 0.2 s at this target's interval.
    target.taps = std::vector<std::pair<float, float>>{{10, 20}, {10, 20}, {30, 40}};
    std::ostringstream output;
    ScriptRunner runner(commands("solve\nback\n"), target, output);
    EXPECT_EQ(runAll(runner), (std::vector<long long>{12, 12, 12}));
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"down 10,20", "up 10,20", "down 10,20", "up 10,20",
                                        "down 30,40", "up 30,40", "back"}));

    target.taps.reset();
    ScriptRunner without(commands("solve\n"), target, output);
    runAll(without);
    EXPECT_EQ(without.getError(), "line 1: there is no board with a solvable level to solve");
}

} // namespace

namespace {

// However the replies straggle in, one frame hands over each round of them: the frames run
// do not follow the network's speed.
TEST(ScriptRunnerTest, SettleRunsOneFrameOnceEveryRequestOutIsAnswered) {
    RecordingTarget target;
    target.inFlight = 3;
    target.unanswered = 3;
    std::ostringstream output;
    // The first `settle` covers both rounds below, since the replies of the first lead to new
    // requests. The second one finds nothing in flight and passes without a frame.
    ScriptRunner runner(commands("settle\nback\nsettle\n"), target, output);
    EXPECT_EQ(runner.runUntilFrames(), 1);
    EXPECT_EQ(target.unanswered, 0u);
    // The frame handed the replies over; they sent two requests of their own.
    target.inFlight = 2;
    target.unanswered = 2;
    EXPECT_EQ(runner.runUntilFrames(), 1);
    EXPECT_EQ(target.unanswered, 0u);
    EXPECT_TRUE(target.calls.empty());
    target.inFlight = 0;
    EXPECT_EQ(runAll(runner), std::vector<long long>{});
    EXPECT_EQ(target.calls, std::vector<std::string>{"back"});
    EXPECT_EQ(runner.getError(), "");
}

// A page's target: replies come only between the runner's calls, so it may not sleep for them.
class PageTarget : public RecordingTarget {
public:
    bool maySleep() const override { return false; }
    // The count does not fall by being asked for, so a runner that looped inside one call until it
    // reached 0 would never return. Only the test changes it, between calls.
    size_t requestsUnanswered() const override { return out; }
    size_t out = 0;
};

TEST(ScriptRunnerTest, OnATargetThatMayNotSleepSettleAndLockstepHoldInsteadOfWaiting) {
    PageTarget target;
    target.inFlight = 1;
    target.out = 1;
    std::ostringstream output;
    ScriptRunner runner(commands("settle\nback\nlockstep\nframes 1\n"), target, output);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runner.runUntilFrames(), 0);
    // Here 0 means "call again later", not "finished", so a caller has to ask isStopped before it
    // gives up on the script.
    EXPECT_FALSE(runner.isStopped()) << "settle holds until the reply comes";
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_TRUE(target.calls.empty());
    target.out = 0;
    // The reply has arrived but is still in flight, so `settle` asks for the one frame that hands
    // it over.
    EXPECT_EQ(runner.runUntilFrames(), 1) << "a frame hands the reply over";
    target.inFlight = 0;
    EXPECT_EQ(runner.runUntilFrames(), 1);
    EXPECT_EQ(target.calls, std::vector<std::string>{"back"});
    target.inFlight = 1;
    target.out = 1;
    // The frame of `frames 1` was already granted by the call above. A request that goes out after
    // that can still hold it back, so this has to be asked just before the frame is run.
    EXPECT_TRUE(runner.holdsNextFrame()) << "lockstep's frame waits for the request out";
    target.out = 0;
    EXPECT_FALSE(runner.holdsNextFrame());
    EXPECT_EQ(runner.runUntilFrames(), 0);
    EXPECT_TRUE(runner.isStopped());
    EXPECT_EQ(runner.getError(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "slept";
}

} // namespace
