/*
 * Maps a theme number to its colours through one fixed table and picks a different theme at
 * random. Lookups into the table go through `themeOf`, so an unknown number still gives a usable
 * colour instead of an index outside the table. An instance only holds two tints and a number,
 * which `setTheme` fills together.
 */
#include "Board/ColorTheme.h"

#include "engine/Random.h"

namespace {

using engine::Color3B;

struct ThemeColors {
    Color3B background;
    Color3B completedTexture;
    Color3B gradientStart;
    Color3B gradientEnd;
};

constexpr LUM_COLOR DEFAULT_THEME = 2;
constexpr LUM_COLOR GRADIENT_ONLY_THEME = -1;

// Themes 1 to 9.
constexpr std::array<ThemeColors, 9> THEMES = {{
    {{0, 0, 0}, {0, 0, 0}, {55, 11, 83}, {88, 142, 249}},
    {{58, 108, 216}, {69, 136, 255}, {88, 142, 249}, {55, 11, 83}},
    {{153, 72, 247}, {169, 125, 255}, {101, 24, 117}, {188, 41, 97}},
    {{168, 49, 92}, {252, 101, 155}, {131, 30, 165}, {9, 5, 40}},
    {{242, 94, 83}, {255, 142, 123}, {214, 68, 85}, {156, 15, 73}},
    {{255, 152, 29}, {255, 197, 133}, {247, 71, 55}, {250, 153, 54}},
    {{24, 178, 86}, {108, 244, 140}, {92, 182, 51}, {29, 113, 73}},
    {{145, 170, 188}, {219, 219, 219}, {127, 140, 157}, {56, 62, 82}},
    {{252, 104, 203}, {255, 148, 225}, {225, 67, 158}, {249, 114, 136}},
}};

// Entries start at theme 1, hence the minus one: 7 reads entry 6, while 0 or 12 falls back to
// theme 2, entry 1.
const ThemeColors& themeOf(LUM_COLOR color) {
    const bool known = color >= 1 && color <= static_cast<int>(THEMES.size());
    return THEMES[(known ? color : DEFAULT_THEME) - 1];
}

} // namespace

ColorTheme* ColorTheme::create() {
    return engine::autoreleasedOrNull(new ColorTheme(), true);
}

engine::Color3B ColorTheme::backgroundColorFor(LUM_COLOR color) {
    return themeOf(color).background;
}

engine::Color3B ColorTheme::textureColorFor(LUM_COLOR color, LUM_LOOP_TILE_STYLE style) {
    switch (style) {
    case LOOP_TILE_STYLE_PLAY:
        return Color3B::WHITE;
    case LOOP_TILE_STYLE_SOLVED:
    case LOOP_TILE_STYLE_COMPLETED:
        return themeOf(color).completedTexture;
    }
    return themeOf(DEFAULT_THEME).completedTexture;
}

engine::Color3B ColorTheme::levelCompletedBgColorFor(LUM_COLOR) {
    return Color3B::BLACK;
}

std::pair<engine::Color3B, engine::Color3B> ColorTheme::gradientColorsFor(LUM_COLOR color) {
    // Tested before `themeOf`, which would turn -1 into theme 2.
    if (color == GRADIENT_ONLY_THEME) {
        return {{31, 27, 88}, {91, 147, 243}};
    }
    const ThemeColors& theme = themeOf(color);
    return {theme.gradientStart, theme.gradientEnd};
}

const std::array<LUM_COLOR, 6>& ColorTheme::availableColors() {
    static constexpr std::array<LUM_COLOR, 6> colors = {2, 3, 4, 5, 6, 7};
    return colors;
}

// Steps past the current colour without drawing again: with 7 current, index 5 lands on 7 and
// wraps round to 2. A current colour outside the list, such as 0, leaves the draw as it is.
LUM_COLOR ColorTheme::shuffledColor(LUM_COLOR current, int drawnIndex) {
    const auto& colors = availableColors();
    const size_t count = colors.size();
    const size_t index = static_cast<size_t>(drawnIndex) % count;
    return colors[index] == current ? colors[(index + 1) % count] : colors[index];
}

// When `current` is in the list, the colour after it answers two of the six indices and the other
// four colours one each.
LUM_COLOR ColorTheme::randomColorOtherThan(LUM_COLOR current) {
    const int last = static_cast<int>(availableColors().size()) - 1;
    return shuffledColor(current, engine::Random::shared().randomInt(0, last));
}

void ColorTheme::setTheme(LUM_COLOR color) {
    textureColor_ = textureColorFor(color, LOOP_TILE_STYLE_PLAY);
    completedTextureColor_ = textureColorFor(color, LOOP_TILE_STYLE_SOLVED);
    color_ = color;
}
