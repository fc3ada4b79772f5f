/*
 * Checks the colour tables of ColorTheme against literal values, then the tints a theme object
 * holds, and finally the choice of a new colour. The lookups are static and take the theme number
 * directly, while an object remembers the theme it was set to. The shuffle is tested twice: with a
 * given index, where each result can be worked out, and through the seeded shared generator.
 */
#include "Board/ColorTheme.h"

#include "engine/AutoreleasePool.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using engine::Color3B;

TEST(ColorTheme, TablesGiveEachThemesColours) {
    struct Row {
        LUM_COLOR theme;
        Color3B background, completed, gradientStart, gradientEnd;
    };
    // The last three rows are numbers outside 1 to 9. Themes 0 and 10 give the same colours as
    // theme 2, while -1 shares its background and completed tint but has a gradient of its own.
    const Row rows[] = {
        {1, {0, 0, 0}, {0, 0, 0}, {55, 11, 83}, {88, 142, 249}},
        {2, {58, 108, 216}, {69, 136, 255}, {88, 142, 249}, {55, 11, 83}},
        {3, {153, 72, 247}, {169, 125, 255}, {101, 24, 117}, {188, 41, 97}},
        {4, {168, 49, 92}, {252, 101, 155}, {131, 30, 165}, {9, 5, 40}},
        {5, {242, 94, 83}, {255, 142, 123}, {214, 68, 85}, {156, 15, 73}},
        {6, {255, 152, 29}, {255, 197, 133}, {247, 71, 55}, {250, 153, 54}},
        {7, {24, 178, 86}, {108, 244, 140}, {92, 182, 51}, {29, 113, 73}},
        {8, {145, 170, 188}, {219, 219, 219}, {127, 140, 157}, {56, 62, 82}},
        {9, {252, 104, 203}, {255, 148, 225}, {225, 67, 158}, {249, 114, 136}},
        {0, {58, 108, 216}, {69, 136, 255}, {88, 142, 249}, {55, 11, 83}},
        {10, {58, 108, 216}, {69, 136, 255}, {88, 142, 249}, {55, 11, 83}},
        {-1, {58, 108, 216}, {69, 136, 255}, {31, 27, 88}, {91, 147, 243}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ColorTheme::backgroundColorFor(row.theme), row.background) << row.theme;
        // A white tint leaves a texture's own colours as they are, so tiles in play look the same
        // in each theme.
        EXPECT_EQ(ColorTheme::textureColorFor(row.theme, LOOP_TILE_STYLE_PLAY), Color3B::WHITE);
        EXPECT_EQ(ColorTheme::textureColorFor(row.theme, LOOP_TILE_STYLE_SOLVED), row.completed);
        EXPECT_EQ(ColorTheme::textureColorFor(row.theme, LOOP_TILE_STYLE_COMPLETED), row.completed);
        // A style value of 3 gives one fixed blue whatever the theme, so even theme 4 does not get
        // its pink here.
        EXPECT_EQ(ColorTheme::textureColorFor(row.theme, static_cast<LUM_LOOP_TILE_STYLE>(3)),
                  Color3B(69, 136, 255));
        EXPECT_EQ(ColorTheme::levelCompletedBgColorFor(row.theme), Color3B::BLACK);
        const auto [start, end] = ColorTheme::gradientColorsFor(row.theme);
        EXPECT_EQ(start, row.gradientStart) << row.theme;
        EXPECT_EQ(end, row.gradientEnd) << row.theme;
    }
}

TEST(ColorTheme, SettingAThemeGivesBothTintsAndTheColour) {
    ColorTheme* theme = ColorTheme::create();
    // Until setTheme is called the colour number is 0, which is not among the available colours.
    EXPECT_EQ(theme->getColor(), 0);
    theme->setTheme(4);
    EXPECT_EQ(theme->getTextureColor(), Color3B::WHITE);
    EXPECT_EQ(theme->getCompletedTextureColor(), Color3B(252, 101, 155));
    EXPECT_EQ(theme->getColor(), 4);
    // The pool holds the only reference: draining frees it.
    engine::AutoreleasePool::shared().drain();
}

TEST(ColorTheme, AShuffleAlwaysChangesTheColour) {
    const auto& available = ColorTheme::availableColors();
    EXPECT_EQ(std::vector<LUM_COLOR>(available.begin(), available.end()),
              (std::vector<LUM_COLOR>{2, 3, 4, 5, 6, 7}));
    // The range also covers 0, 1, 8 and 9, which are not available colours. No draw can equal
    // those, but the result must still come from the available list.
    for (LUM_COLOR current = 0; current <= 9; ++current) {
        for (int index = 0; index < 6; ++index) {
            const LUM_COLOR next = ColorTheme::shuffledColor(current, index);
            EXPECT_NE(next, current);
            EXPECT_NE(std::find(available.begin(), available.end(), next), available.end());
        }
    }
    // The index picks from 2, 3, 4, 5, 6, 7. Index 0 gives 2, index 3 gives 5 itself and so moves
    // on to 6, and index 5 gives 7, which has no successor and wraps round to 2.
    EXPECT_EQ(ColorTheme::shuffledColor(5, 0), 2) << "a different draw is kept";
    EXPECT_EQ(ColorTheme::shuffledColor(5, 3), 6) << "the current one gives the next";
    EXPECT_EQ(ColorTheme::shuffledColor(7, 5), 2) << "after 7 comes 2";

    // A fixed seed makes the 200 draws the same on each run, so the final count cannot vary by
    // chance.
    engine::Random::shared().seed(7);
    std::set<LUM_COLOR> seen;
    LUM_COLOR current = 5;
    for (int i = 0; i < 200; ++i) {
        const LUM_COLOR next = ColorTheme::randomColorOtherThan(current);
        EXPECT_NE(next, current);
        seen.insert(next);
        // Feeding each result back in makes every draw avoid a different colour, which is how the
        // starting 5 can come up as well.
        current = next;
    }
    EXPECT_EQ(seen.size(), 6u) << "every available theme comes up";
}
