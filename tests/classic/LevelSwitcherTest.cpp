/*
 * Checks the panel that shows a level number between two arrows, or a place with its ordinal
 * suffix in top five mode. A switcher gets its rectangle and mode first and is then configured,
 * and the tests compare its parts with fractions of its 720 width. Setting a level afterwards
 * changes the texts, and with them the scale or positions that depend on their length.
 */
#include "support/ScreenTest.h"

#include "Classic/LevelSwitcher.h"
#include "Shell/LumButton.h"

#include "engine/Label.h"

namespace {

class LevelSwitcherTest : public ScreenTest {
protected:
    // The rectangle and the mode must be set before configure, which builds the parts from them;
    // the top five panel exists only if the mode was on by then.
    LevelSwitcher* makeSwitcher(bool topFive) {
        LevelSwitcher* switcher = LevelSwitcher::create();
        switcher->setTextureRect(engine::Rect(0, 0, 720, 256));
        switcher->setTopFiveMode(topFive);
        switcher->configure();
        return switcher;
    }
};

TEST_F(LevelSwitcherTest, LongNumbersShrink) {
    LevelSwitcher* switcher = makeSwitcher(false);
    // The scale follows the number of digits: one or two keep full size, three give 0.8, four or
    // more give 0.6. The cases sit on both sides of each change.
    struct Case {
        int level;
        const char* text;
        float scale;
    } cases[] = {{1, "1", 1.0f},     {99, "99", 1.0f},     {100, "100", 0.8f},
                 {999, "999", 0.8f}, {1000, "1000", 0.6f}, {12345, "12345", 0.6f}};
    for (const Case& c : cases) {
        switcher->setLevel(c.level);
        EXPECT_EQ(switcher->getNumberLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(switcher->getNumberLabel()->getScale(), c.scale) << c.level;
    }
    EXPECT_EQ(switcher->getTopFivePanel(), nullptr);
}

TEST_F(LevelSwitcherTest, PartsAreSizedFromTheArrow) {
    LevelSwitcher* switcher = makeSwitcher(false);
    // The arrow width is the unit for the other parts: 0.115 * 720 = 82.8, so the arrow is about
    // 158.1 high and the touch area 414 wide. The arrows' centres then lie 248.4 to either side of
    // 360, at 111.6 and 608.4.
    float a = 0.115f * 720;
    EXPECT_FLOAT_EQ(switcher->getArrowSize().width, a);
    EXPECT_FLOAT_EQ(switcher->getArrowSize().height, 1.91f * a);
    EXPECT_FLOAT_EQ(switcher->getSeperatorHeight(), 0.035f * a);
    EXPECT_EQ(switcher->getOpacity(), 0);

    LumButton* previous = switcher->getPreviousArrow();
    EXPECT_FLOAT_EQ(previous->getContentSize().width, 5 * a);
    EXPECT_NEAR(previous->getPositionX(), 360 - 0.6f * 5 * a, 0.01f);
    EXPECT_NEAR(switcher->getNextArrow()->getPositionX(), 360 + 0.6f * 5 * a, 0.01f);
    // The wide button is the touch area; the arrow picture keeps its own proportions.
    engine::Rect picture = previous->getContentSprite()->getBoundingBox();
    EXPECT_NEAR(picture.size.width, a, 0.5f);
    EXPECT_NEAR(picture.size.height, 1.91f * a, 0.5f);

    // The line is 180 long and its argument says at which end the tick sits: 1 puts it at x = 180,
    // 0 at the left end. The length factor applies to lines made after it is set, so 0.5 gives 90.
    engine::Sprite* line = switcher->horizontalSeperator(1);
    EXPECT_FLOAT_EQ(line->getContentSize().width, 0.25f * 720);
    ASSERT_EQ(line->getChildrenCount(), 1u);
    engine::Node* tick = line->getChildren()[0];
    EXPECT_FLOAT_EQ(tick->getPositionX(), 0.25f * 720);
    EXPECT_FLOAT_EQ(tick->getContentSize().height, 6 * switcher->getSeperatorHeight());
    EXPECT_FLOAT_EQ(switcher->horizontalSeperator(0)->getChildren()[0]->getPositionX(), 0);
    switcher->setSeparatorLengthFactor(0.5f);
    EXPECT_FLOAT_EQ(switcher->horizontalSeperator(0)->getContentSize().width, 0.125f * 720);
}

TEST_F(LevelSwitcherTest, SeparatorsKeepClearOfTheNumber) {
    LevelSwitcher* switcher = makeSwitcher(false);
    switcher->setLevel(1234);
    engine::Label* number = switcher->getNumberLabel();
    // The content size leaves out the scale, so the 0.6 of a four-digit number is multiplied in.
    // Measured from the middle, 0.8 of the drawn width leaves 0.3 of it free beyond the edge of a
    // centred number.
    float gap = 0.8f * number->getContentSize().width * 0.6f;
    EXPECT_GT(gap, 0);
    EXPECT_FLOAT_EQ(switcher->getLeftSeparatorOpenX(), 360 - gap);
    EXPECT_FLOAT_EQ(switcher->getRightSeparatorOpenX(), 360 + gap);
}

TEST_F(LevelSwitcherTest, TopFivePlaceCarriesItsOrdinalSuffix) {
    LevelSwitcher* switcher = makeSwitcher(true);
    SPSprite* panel = switcher->getTopFivePanel();
    ASSERT_NE(panel, nullptr);
    for (engine::Node* part : panel->getChildren()) {
        EXPECT_EQ(part->getOpacity(), 0);
    }
    // Only 1, 2 and 3 have suffixes of their own; 11 and 21 show that the last digit is not looked
    // at. The shifts for 1 differ from those of the other places.
    struct Case {
        int place;
        const char* suffix;
        float placeShift, suffixShift;
    } cases[] = {{1, "ST", -0.75f, 0.35f}, {2, "ND", -0.5f, 0.5f},  {3, "RD", -0.5f, 0.5f},
                 {4, "TH", -0.5f, 0.5f},   {11, "TH", -0.5f, 0.5f}, {21, "TH", -0.5f, 0.5f}};
    float middle = panel->getContentSize().width / 2;
    for (const Case& c : cases) {
        switcher->setLevel(c.place);
        engine::Label* place = switcher->getPlaceLabel();
        engine::Label* suffix = switcher->getSuffixLabel();
        EXPECT_EQ(place->getString(), std::to_string(c.place));
        EXPECT_EQ(suffix->getString(), c.suffix);
        // Shifts are in units of half the joint width. With texts 40 and 60 wide, half is 50, so
        // place 2 stands 25 left and its suffix 25 right of the middle; for place 1 those would be
        // 37.5 and 17.5.
        float half = (place->getContentSize().width + suffix->getContentSize().width) / 2;
        EXPECT_NEAR(place->getPositionX(), middle + c.placeShift * half, 0.01f) << c.place;
        EXPECT_NEAR(suffix->getPositionX(), middle + c.suffixShift * half, 0.01f) << c.place;
        EXPECT_GT(suffix->getPositionY(), place->getPositionY());
    }
    // The title starts just right of the star.
    engine::Rect star = switcher->getStar()->getBoundingBox();
    engine::Rect title = switcher->getTitleLabel()->getBoundingBox();
    EXPECT_NEAR(title.getMinX(), star.getMaxX() + 0.6f * star.size.width, 0.01f);
    EXPECT_NEAR(panel->getContentSize().width, title.getMaxX(), 0.01f);
}

} // namespace
