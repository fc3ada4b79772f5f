/*
 * Checks the stock of auto-complete slots and its one-hour refill, first through static functions
 * on stored values, then through a button on a screen. Both ways meet in the settings store, which
 * holds the slot count and the refill start under two keys; a start of -1 means a stopped timer.
 * SetUp pins the wall clock, so refill times come out exact to the second. Tests that need a
 * certain stock write it to the store before they make the button.
 */
#include "support/ScreenTest.h"

#include "Shell/AutoComplete.h"
#include "Space/SPButton.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/WallClock.h"

#include <string>

namespace {

// In seconds. 1,800,000,000 is below the 32-bit int limit of 2,147,483,647, so the casts to int in
// the tests keep the exact value.
constexpr double START = 1'800'000'000;

class AutoCompleteTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::WallClock::set(START);
    }
    void TearDown() override {
        // The pinned clock is global state. Without this line, later tests in the same process
        // would still read START.
        engine::WallClock::useSystemTime();
        ScreenTest::TearDown();
    }

    // The select callback calls use() and notes its answer, so one tap adds one entry to uses:
    // true when a slot was spent, false when there was none.
    AutoComplete* showButton() {
        engine::Layer* layer = engine::Layer::create();
        show(layer);
        AutoComplete* button = AutoComplete::createWithSize(0.225f * width());
        layer->addChild(button);
        button->setPosition(width() / 2, height() / 2);
        button->setDidSelectCallback([this](AutoComplete* sender) {
            sender->use(false, [this](bool solved) { uses.push_back(solved); });
        });
        return button;
    }
    void tap(AutoComplete* button) {
        // The button's position is in its parent's space, so the parent has to convert it to the
        // world point that the driver taps.
        driver.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    // A key that was never written reads as 0, which stays distinct from the -1 of a stopped
    // timer.
    static int stored(const char* key) {
        return engine::SettingsStore::getInstance().getIntegerForKey(key, 0);
    }
    static void store(int slots, int refillStart) {
        engine::SettingsStore::getInstance().setIntegerForKey(AutoComplete::SLOTS_KEY, slots);
        engine::SettingsStore::getInstance().setIntegerForKey(AutoComplete::REFILL_START_KEY,
                                                              refillStart);
    }

    std::vector<bool> uses;
};

TEST_F(AutoCompleteTest, StockChangesKeepTheTimerInStep) {
    const int now = static_cast<int>(START);
    struct Case {
        int slots;
        int refillStart;
        int add;
        int expectedSlots;
        int expectedStart;
    };
    const Case cases[] = {
        {9, now - 100, 15, 24, -1},         // a gift past the full stock stops a running timer
        {20, -1, -1, 19, now},              // the first use below the full stock starts it
        {19, now - 100, -1, 18, now - 100}, // a running timer keeps its start
        {1, now - 100, -5, 0, now - 100},   // never below 0
        {0, 0, 20, 20, -1},
    };
    for (const Case& c : cases) {
        store(c.slots, c.refillStart);
        AutoComplete::addSlots(c.add);
        EXPECT_EQ(AutoComplete::getAutoCompleteSlots(), c.expectedSlots) << c.slots << " " << c.add;
        EXPECT_EQ(stored(AutoComplete::REFILL_START_KEY), c.expectedStart)
            << c.slots << " " << c.add;
    }
    // The refill comes at exactly 3600 seconds and sets the stock to 20 rather than adding to it:
    // 5 becomes 20. One second earlier nothing changes.
    store(5, now - 3600);
    AutoComplete::refreshSlots();
    EXPECT_EQ(AutoComplete::getAutoCompleteSlots(), 20);
    store(5, now - 3599);
    AutoComplete::refreshSlots();
    EXPECT_EQ(AutoComplete::getAutoCompleteSlots(), 5);
}

TEST_F(AutoCompleteTest, TimeLeftReadsInMinutesBelowAnHour) {
    const int now = static_cast<int>(START);
    struct Case {
        int startOffset;
        long secondsLeft;
        const char* text;
    };
    // The time left is 3600 plus the offset, but not below 0. An offset of -3535 leaves 65
    // seconds, read as 01:05; a start 100 seconds in the future leaves 3700, read as 01:01:40.
    const Case cases[] = {
        {0, 3600, "01:00:00"}, {-1, 3599, "59:59"}, {-3535, 65, "01:05"},
        {-3600, 0, "00:00"},   {-7200, 0, "00:00"}, {100, 3700, "01:01:40"}, // a clock set back
    };
    for (const Case& c : cases) {
        store(3, now + c.startOffset);
        EXPECT_EQ(AutoComplete::getAutoCompleteTimeTillRefillDone(), c.secondsLeft) << c.text;
        EXPECT_EQ(AutoComplete::getAutoCompleteTimeLeftToRefil(), c.text);
    }
}

TEST_F(AutoCompleteTest, FreshInstallGrantsTenAndTheHourRefillsToTwenty) {
    AutoComplete* button = showButton();
    EXPECT_EQ(button->getCounterLabel()->getString(), "10");
    EXPECT_TRUE(AutoComplete::isAutoCompleteTimerStopped());

    tap(button);
    EXPECT_EQ(uses, std::vector<bool>{true});
    EXPECT_EQ(button->getCounterLabel()->getString(), "9");
    EXPECT_EQ(stored(AutoComplete::REFILL_START_KEY), static_cast<int>(START));

    // Wall clock and driver time are separate. The first decides whether the hour is over; the 1.1
    // seconds of frames then let the button notice it. At 3599 seconds the label must still read
    // 9.
    engine::WallClock::advance(3599);
    driver.advance(1.1f);
    EXPECT_EQ(button->getCounterLabel()->getString(), "9");
    engine::WallClock::advance(1);
    driver.advance(1.1f);
    EXPECT_EQ(button->getCounterLabel()->getString(), "20");
    EXPECT_TRUE(AutoComplete::isAutoCompleteTimerStopped());
}

TEST_F(AutoCompleteTest, WithoutSlotsATapShowsTheRefillTimeAndSolvesNothing) {
    // Marks the first load as done, so that the ten starting slots are not granted over the stored
    // 0.
    engine::SettingsStore::getInstance().setBoolForKey(AutoComplete::FIRST_LOAD_KEY, true);
    store(0, static_cast<int>(START) - 600);
    AutoComplete* button = showButton();
    EXPECT_FALSE(button->getActive());
    EXPECT_FALSE(button->getCounterIcon()->isVisible());
    EXPECT_EQ(button->getCounterLabel()->getString(), "");

    tap(button);
    EXPECT_EQ(uses, std::vector<bool>{false});
    // The refill began 600 seconds ago, so 3600 - 600 = 3000 seconds remain, which is 50:00.
    EXPECT_EQ(button->getRefillLabel()->getString(), "REFILL IN 50:00");
    driver.advance(0.5f);
    EXPECT_EQ(button->getTextBubble()->getOpacity(), 255);

    // A second tap while the bubble shows does not start it again.
    driver.advance(1.0f);
    // This tap comes 1.5 seconds after the first. The bubble is gone 0.3 seconds later, which a
    // restarted animation would not allow, yet the tap still reports false.
    tap(button);
    EXPECT_EQ(uses, (std::vector<bool>{false, false}));
    driver.advance(0.3f);
    EXPECT_EQ(button->getTextBubble()->getOpacity(), 0);
    EXPECT_FALSE(button->isBubbleAnimating());
    EXPECT_EQ(AutoComplete::getAutoCompleteSlots(), 0);
}

} // namespace
