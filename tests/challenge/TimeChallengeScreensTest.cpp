/*
 * Checks the two screens of the time challenge: the view with the countdown, level counter and
 * clock, and the finish screen whose form stores a result and then thanks the player. Each test
 * shows a screen, drives it through its methods or by taps, and steps the clock to just before and
 * just after the moment that matters. Callbacks add to counters, so one that comes twice is
 * noticed as well as one that does not come. The test of the form's layout is repeated for each
 * entry of SCREEN_SHAPES, the others use a screen of 720 by 1280.
 */
#include "support/ScreenShapes.h"
#include "support/ScreenTest.h"

#include "Challenge/TimeChallengeData.h"
#include "Challenge/TimeChallengeDataModel.h"
#include "Challenge/TimeChallengeFinish.h"
#include "Challenge/TimeChallengeView.h"
#include "Challenge/TimerView.h"

#include "engine/Label.h"
#include "engine/TextInputBox.h"

#include <algorithm>
#include <string>

namespace {

using engine::Vec2;

class TimeChallengeScreensTest : public ScreenTest {
protected:
    // The size is a parameter so that the same fixture can also serve the layout test at other
    // shapes; plain tests take the defaults.
    explicit TimeChallengeScreensTest(int width = 720, int height = 1280)
        : ScreenTest(width, height) {}
    void TearDown() override {
        // The instance is shared by the whole process, so it is dropped here to keep its results
        // out of the next test.
        TimeChallengeData::destroyInstance();
        ScreenTest::TearDown();
    }
};

TEST_F(TimeChallengeScreensTest, GetReadyCountsThreeTwoOneAndStartsTheLevelAfterThreeSeconds) {
    TimeChallengeView* view = TimeChallengeView::create();
    show(view);
    int started = 0;
    view->getReady(true, [&] { ++started; });
    // Each after value is a step from the row before, so the checks fall at 0.1, 1.1, 2.1, 2.95
    // and 3.05 seconds. The last two close in on the three-second mark: not started at 2.95,
    // started once at 3.05.
    const struct {
        float after;
        const char* text;
        int started;
    } timeline[] = {{0.1f, "3", 0}, {1.0f, "2", 0}, {1.0f, "1", 0}, {0.85f, "1", 0}, {0.1f, "", 1}};
    for (const auto& moment : timeline) {
        driver.advance(moment.after);
        EXPECT_EQ(view->getCountdownLabel()->getString(), moment.text);
        EXPECT_EQ(started, moment.started);
    }
    EXPECT_FLOAT_EQ(view->getTimer()->getScale(), 1);
    EXPECT_EQ(view->getTimer()->getLocalZOrder(), 9999);
}

TEST_F(TimeChallengeScreensTest, TheLevelCounterSlidesInReadingTheRoundAndOutAtTheEnd) {
    TimeChallengeView* view = TimeChallengeView::create();
    show(view);
    view->prepareRoundumber(2, 5);
    driver.advance(1.1f);
    EXPECT_EQ(view->getCounterLabel()->getString(), "2/5");
    EXPECT_NEAR(view->getCounterLabel()->getPositionX(), 0.5f * width(), 0.5f);
    EXPECT_NEAR(view->getCounterLabel()->getPositionY(), 0.15f * height(), 0.5f);
    // A negative round sends the counter away. Its text must stay "2/5", so that the player does
    // not see it change while it slides out.
    view->prepareRoundumber(-1, 0);
    driver.advance(0.6f);
    // A tenth of the width beyond the left edge, which is -72 on a screen 720 wide.
    EXPECT_NEAR(view->getCounterLabel()->getPositionX(), -0.1f * width(), 0.5f);
    EXPECT_EQ(view->getCounterLabel()->getString(), "2/5");
}

TEST_F(TimeChallengeScreensTest, ResetHidesAndZeroesTheClockThenCallsBack) {
    TimeChallengeView* view = TimeChallengeView::create();
    show(view);
    view->getTimer()->setTime(12.5f);
    // Starts a countdown that the reset has to call off; otherwise its numbers would appear again
    // later.
    view->getReady(false, {});
    int done = 0;
    view->reset(false, [&] { ++done; });
    EXPECT_EQ(view->getCountdownLabel()->getString(), "");
    EXPECT_FLOAT_EQ(view->getTimer()->getScale(), 0);
    EXPECT_FLOAT_EQ(view->getTimer()->getTime(), 0);
    // Even without animation, when label and clock change at once, the callback waits: it has not
    // come at 0.25 seconds and has come by 0.35.
    driver.advance(0.25f);
    EXPECT_EQ(done, 0);
    driver.advance(0.1f);
    EXPECT_EQ(done, 1);
    // The countdown of the earlier getReady was called off.
    driver.advance(3);
    EXPECT_EQ(view->getCountdownLabel()->getString(), "");
}

// A result goes with its address exactly as typed, or not at all, and the player is told.
TEST_F(TimeChallengeScreensTest, NextStoresTheResultWhenThereIsAnEmailAddress) {
    // "@mail.example" has 13 characters, so this address has exactly 100 and the next one 101. The
    // two sit on either side of the limit.
    const std::string longest = std::string(87, 'a') + "@mail.example";
    const std::string tooLong = std::string(88, 'a') + "@mail.example";
    // There are three outcomes. With an address that fits, the result is stored and the screen is
    // left, with or without a name. With no address, the screen is left but nothing is stored and
    // the thanks note says so. With an address that is too long, the player stays on the form and
    // reads why.
    const struct {
        float time;
        std::string name;
        std::string email;
        const char* stored; // the stored time, empty when nothing is stored
        bool leaves;
        const char* formNote;
        bool notSent;
    } cases[] = {
        {37.5f, "Ann", "ann@mail.example", "37.500000", true, "", false},
        {61.25f, "", "bo@mail.example", "61.250000", true, "", false},
        {12.0f, "Cy", "", "", true, "", true},
        {20.0f, "Di", longest, "20.000000", true, "", false},
        {21.0f, "Ed", tooLong, "", false, TimeChallengeFinish::EMAIL_TOO_LONG_TEXT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        TimeChallengeData::destroyInstance();
        TimeChallengeFinish* finish = TimeChallengeFinish::create(c.time);
        show(finish);
        EXPECT_EQ(finish->getTimeLabel()->getString(), TimerView::timeToTimer(c.time));
        finish->getNameBox()->setText(c.name);
        finish->getEmailBox()->setText(c.email);
        int next = 0;
        finish->setDidNextButton([&](TimeChallengeFinish*) { ++next; });
        // Bound by reference, so Size() after the button press reads the live array and not a copy
        // from before it.
        const auto& results =
            TimeChallengeData::getInstance()->getTimeChallengeStatic()->getDocument()["results"];
        // The record can still hold results from earlier cases, so each case compares with its own
        // starting count.
        const rapidjson::SizeType before = results.Size();
        finish->didSelectNextButton();
        EXPECT_EQ(next, c.leaves ? 1 : 0);
        EXPECT_EQ(finish->getEmailBox()->getText(), c.email) << "the field keeps the text";
        EXPECT_EQ(finish->getFormNote()->getString(), c.formNote);
        EXPECT_EQ(finish->getThanksNote()->isVisible(), c.notSent);
        if (*c.stored == '\0') {
            EXPECT_EQ(results.Size(), before);
            continue;
        }
        ASSERT_EQ(results.Size(), before + 1);
        const auto& last = results[results.Size() - 1];
        // The time is stored as text with six decimals, so 37.5 becomes "37.500000".
        EXPECT_STREQ(last["time"].GetString(), c.stored);
        EXPECT_EQ(last["name"].GetString(), c.name);
        EXPECT_EQ(last["email"].GetString(), c.email);
    }
}

TEST_F(TimeChallengeScreensTest, TheFinishScreenEntersOnceAndThanksOnATouchInPhaseTwo) {
    TimeChallengeFinish* finish = TimeChallengeFinish::create(40);
    show(finish);
    int entered = 0;
    finish->setPhase(1, true, [&] { ++entered; });
    driver.advance(0.3f);
    // Asked again while the first entrance is still running. The repeat must neither restart it
    // nor run its own callback, so entered is 1 at the end and not 2.
    finish->setPhase(1, true, [&] { ++entered; });
    driver.advance(0.6f);
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(finish->getFormPanel()->getScale(), 1);
    int thanked = 0;
    finish->setOnThankYouForPlaying([&](TimeChallengeFinish*) { ++thanked; });
    driver.tap(Vec2(10, 10));
    // In phase 1 a tap outside the form does nothing; the same tap in phase 2 calls the thanks
    // handler.
    EXPECT_EQ(thanked, 0);
    finish->setPhase(2, true, [&] { ++entered; });
    driver.advance(0.8f);
    EXPECT_EQ(entered, 2);
    EXPECT_TRUE(finish->getThanksPanel()->isVisible());
    driver.tap(Vec2(10, 10));
    EXPECT_EQ(thanked, 1);
}

// Finds a label by its exact text among the direct children of parent, without going deeper, and
// gives the first match or null. The label still belongs to its parent. Callers check for null, so
// a changed caption fails the test instead of crashing it.
engine::Label* labelReading(engine::Node* parent, const std::string& text) {
    for (engine::Node* child : parent->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label != nullptr && label->getString() == text) {
            return label;
        }
    }
    return nullptr;
}

using TimeChallengeShapes = AtEveryShape<TimeChallengeScreensTest>;

// Typed text stays right of each box's icon, and each caption off the box above it.
TEST_P(TimeChallengeShapes, TheFormsTextsKeepOffTheIconsAndTheOtherBox) {
    TimeChallengeFinish* finish = TimeChallengeFinish::create(40);
    show(finish);
    finish->setPhase(1, true, nullptr);
    driver.advance(1.0f);
    // Boxes measured while the panel is still growing would be too small, so the entrance must be
    // over first.
    ASSERT_FLOAT_EQ(finish->getFormPanel()->getScale(), 1);
    const struct {
        engine::TextInputBox* box;
        const char* caption;
        const char* typed;
    } boxes[] = {{finish->getEmailBox(), "E-MAIL", "a.very.long.address@mail.example"},
                 {finish->getNameBox(), "NAME:", "Ann"}};
    for (const auto& c : boxes) {
        c.box->setText(c.typed);
        const engine::Rect box = screenBox(c.box);
        // A long text scrolls inside the area its clip shows.
        const engine::Rect shown = screenBox(c.box->getTextLabel()->getParent());
        const engine::Rect text = screenBox(c.box->getTextLabel());
        // The left 17 percent of the box is kept for the icon. In a box 400 wide starting at x =
        // 100, nothing typed may show left of 168.
        EXPECT_GE(shown.getMinX(), box.getMinX() + 0.17f * box.size.width) << shown;
        // A long text may begin left of the clip once it has scrolled, but that part is not
        // visible. The larger of the two left edges is where the text is first seen.
        EXPECT_GE(std::max(text.getMinX(), shown.getMinX()), box.getMinX() + 0.17f * box.size.width)
            << c.typed << " " << text;
        EXPECT_TRUE(inside(box, shown)) << shown;
    }
    engine::Label* nameCaption = labelReading(finish->getFormPanel(), "NAME:");
    ASSERT_NE(nameCaption, nullptr);
    EXPECT_FALSE(overlap(screenBox(nameCaption), screenBox(finish->getEmailBox())))
        << screenBox(nameCaption) << " on " << screenBox(finish->getEmailBox());
}

// Every line of the thanks is centred, like the game's other multi-line texts.
TEST_F(TimeChallengeScreensTest, TheThanksAreCentred) {
    TimeChallengeFinish* finish = TimeChallengeFinish::create(40);
    show(finish);
    engine::Label* thanks = labelReading(finish->getThanksPanel(), "THANK YOU\nFOR PLAYING!");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->getAlignment(), engine::TextAlignment::Center);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TimeChallengeShapes, ::testing::ValuesIn(SCREEN_SHAPES),
                         shapeName);

} // namespace
