/*
 * Checks the clock of the time challenge: how seconds are turned into text, how the timer counts
 * up or down by its type, and how it shows and hides by scaling. The first test needs no scene and
 * calls the static formatter directly. The others put a timer on screen, step the driver's clock
 * and compare with a small tolerance, because time advances in whole steps.
 */
#include "support/ScreenTest.h"

#include "Challenge/TimerView.h"

#include "engine/Label.h"

namespace {

TEST(TimerViewText, ReadsMinutesSecondsAndHundredthsOfTheSameWholeTime) {
    // Hours are dropped, not added to the minutes: 7322.5 is two hours, two minutes and 2.5
    // seconds and reads "02:02:50". Hundredths are cut off, so 0.004 gives 00, and a negative time
    // reads as zero.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},       {59.87f, "00:59:87"},   {61.5f, "01:01:50"}, {37.5f, "00:37:50"},
        {599.99f, "09:59:99"}, {3599.99f, "59:59:99"}, {3600, "00:00:00"},  {3661.25f, "01:01:25"},
        {7322.5f, "02:02:50"}, {86399.5f, "59:59:50"}, {-1, "00:00:00"},    {0.004f, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerView::timeToTimer(c.seconds), c.text) << c.seconds;
    }
}

class TimerViewTest : public ScreenTest {
protected:
    TimerView* timerOfType(int type) {
        TimerView* timer = TimerView::createWithSize({720, 320});
        timer->setTimerType(type);
        show(timer);
        // The type must be set before the reset, which loads the start time for that type: 0 for
        // type 0, 60 for type 1 and 3 for type 2.
        timer->reset();
        return timer;
    }
};

TEST_F(TimerViewTest, CountsUpWhileRunningAndHoldsItsTimeWhenStopped) {
    TimerView* timer = timerOfType(0);
    EXPECT_EQ(timer->getTimeLabel()->getString(), "00:00:00");
    timer->run();
    driver.advance(1.5f);
    EXPECT_NEAR(timer->getTime(), 1.5f, 0.05f);
    timer->stop();
    driver.advance(2);
    EXPECT_NEAR(timer->getTime(), 1.5f, 0.05f);
    timer->run();
    driver.advance(1);
    // A second run goes on from the held time: 1.5 seconds plus 1.
    EXPECT_NEAR(timer->getTime(), 2.5f, 0.05f);
    EXPECT_EQ(timer->getTimeLabel()->getString(), TimerView::timeToTimer(timer->getTime()));
    EXPECT_EQ(timer->getTimeLabel()->getOpacity(), 170);
}

TEST_F(TimerViewTest, CountdownsStopAtZeroAndSayTimeIsUpOnEveryTickThere) {
    const struct {
        int type;
        float start;
        float from;
        float runFor;
        int timeIsUpCalls;
    } cases[] = {{1, 60, 1, 0.5f, 0}, {1, 60, 1, 1.5f, 30}, {2, 3, 3, 2.5f, 0}, {2, 3, 3, 5.5f, 3}};
    // Type 1 passes zero after 1 second and is called for the remaining 0.5 at about 60 steps a
    // second, so 30 times. Type 2 ticks once a second: it reaches zero at 3 and is called at 3, 4
    // and 5 seconds.
    for (const auto& c : cases) {
        TimerView* timer = timerOfType(c.type);
        EXPECT_FLOAT_EQ(timer->getTime(), c.start);
        timer->setTime(c.from);
        int calls = 0;
        timer->setTimeIsUp([&](TimerView*) { ++calls; });
        timer->run();
        driver.advance(c.runFor);
        EXPECT_NEAR(calls, c.timeIsUpCalls, 2) << c.type << " " << c.runFor;
        EXPECT_GE(timer->getTime(), 0);
        EXPECT_EQ(calls > 0, timer->getTime() == 0) << c.type << " " << c.runFor;
        timer->stop();
    }
}

TEST_F(TimerViewTest, ShowsAndHidesByScaleThenCallsBack) {
    TimerView* timer = timerOfType(0);
    timer->setScale(0);
    int done = 0;
    timer->show(true, [&] { ++done; });
    driver.advance(0.35f);
    EXPECT_EQ(done, 0);
    driver.advance(0.4f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(timer->getScale(), 1);
    timer->hide(false, [&] { ++done; });
    // Without animation the callback has already run when hide returns, so the clock need not
    // move.
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(timer->getScale(), 0);
}

} // namespace
