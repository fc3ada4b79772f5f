/*
 * Checks when timers and per-frame updates run, by stepping a running scene and counting the
 * calls. Timers belong to a target and a key, wait while their node is paused and go when it is
 * freed. The callbacks capture local counters by reference, so no frame may be stepped after those
 * locals are gone while a timer is still scheduled.
 */
#include "support/EngineTestSupport.h"

#include "engine/MoveActions.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class Ticker : public Node {
public:
    static Ticker* create() { return autoreleasedOrNull(new Ticker(), true); }
    void update(float dt) override {
        ++updates;
        elapsed += dt;
    }
    int updates = 0;
    float elapsed = 0;
};

class SchedulerTest : public RunningSceneTest {};

} // namespace

TEST_F(SchedulerTest, IntervalTimersFireOnTheFrameTheirTimeIsDue) {
    int fast = 0;
    int slow = 0;
    std::vector<float> fastDts;
    scene->schedule(
        [&](float dt) {
            ++fast;
            fastDts.push_back(dt);
        },
        0.05f, "fast");
    scene->schedule([&](float) { ++slow; }, 3.0f, "slow");
    driver.step(2);
    EXPECT_EQ(fast, 0);
    driver.step();
    EXPECT_EQ(fast, 1); // 3 frames of 1/60 s make 0.05 s
    // Completes the run to 3 s: 3 / 0.05 = 60 firings of fast, and the only one of slow, due on
    // the very last frame. Rounding in the summed frame times must not push either past it.
    driver.advance(3.0f - 3.0f / 60);
    EXPECT_EQ(fast, 60);
    EXPECT_EQ(slow, 1);
    // The callback gets the time since the timer last fired, not the frame's 1/60 s.
    EXPECT_FLOAT_EQ(fastDts.front(), 0.05f);
}

TEST_F(SchedulerTest, LongFramesCatchUpOnMissedFirings) {
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, 0.05f, "tick");
    // One frame of this driver spans 0.2 / 0.05 = 4 intervals, and all four firings happen within
    // it.
    HeadlessDriver slow(0.2f);
    slow.step();
    EXPECT_EQ(fired, 4);
}

TEST_F(SchedulerTest, RepeatCountAndDelayLimitATimer) {
    std::vector<double> times;
    // Interval 0.5 s, 2 repeats, delay 1 s: the first firing plus 2 repeats make 3, after which
    // the timer is gone.
    scene->schedule([&](float) { times.push_back(director().getTotalTime()); }, 0.5f, 2, 1.0f,
                    "limited");
    driver.advance(5);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - times.front(), 0, 1e-9);
    EXPECT_NEAR(times[1] - times[0], 0.5, 1e-3);
    EXPECT_NEAR(times[2] - times[1], 0.5, 1e-3);
    EXPECT_FALSE(scene->isScheduled("limited"));

    int once = 0;
    scene->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    driver.advance(1);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, PerFrameUpdateGetsEachFrameTime) {
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    driver.step(10);
    EXPECT_EQ(ticker->updates, 10);
    EXPECT_NEAR(ticker->elapsed, 10.0f / 60, 1e-5);
    ticker->unscheduleUpdate();
    driver.step(3);
    EXPECT_EQ(ticker->updates, 10);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyReplacesTheTimer) {
    int first = 0;
    int second = 0;
    scene->schedule([&](float) { ++first; }, 0.05f, "visibility");
    scene->schedule([&](float) { ++second; }, 0.1f, "visibility");
    driver.advance(1);
    EXPECT_EQ(first, 0);
    // Only the 0.1 s timer is left under the key, and it fires 10 times in 1 s.
    EXPECT_EQ(second, 10);
}

TEST_F(SchedulerTest, TimersPauseAndResumeWithTheirNode) {
    int fired = 0;
    scene->schedule([&](float) { ++fired; }, 0, "tick");
    driver.step(5);
    scene->pause();
    int late = 0;
    // What is added to a paused node starts out paused as well. After resume, 5 frames move the
    // scene 5 of the 60 units; the paused frames are not made up.
    scene->schedule([&](float) { ++late; }, 0, "late");
    scene->runAction(MoveBy::create(1, {60, 0}));
    driver.step(5);
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(scene->getPositionX(), 0);
    scene->resume();
    driver.step(5);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(late, 5);
    EXPECT_NEAR(scene->getPositionX(), 5, 1e-3);
}

TEST_F(SchedulerTest, TimerMayUnscheduleItselfAndScheduleAnother) {
    int first = 0;
    int second = 0;
    scene->schedule(
        [&](float) {
            ++first;
            // The timer removes itself while its function is running. That function has to stay
            // alive until it returns, as the next line still uses its captures.
            scene->unschedule("first");
            scene->schedule([&](float) { ++second; }, 0, "second");
        },
        0, "first");
    driver.step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0); // a timer added while the scheduler runs starts next frame
    driver.step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, TimersGoWithTheirTargetWhenItIsFreed) {
    int fired = 0;
    Node* node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++fired; }, 0, "tick");
    driver.step();
    node->removeFromParent(false); // the last reference: the node and its timer go
    driver.step(3);
    EXPECT_EQ(fired, 1);

    int plain = 0;
    int owner = 0;
    // Any address can be a target, here that of a local int. Nothing reports the end of such a
    // target, so its timers have to be unscheduled by hand.
    director().getScheduler().schedule([&](float) { ++plain; }, &owner, 0, false, "store");
    driver.step(2);
    director().getScheduler().unscheduleAllForTarget(&owner);
    driver.step(2);
    EXPECT_EQ(plain, 2);
}
