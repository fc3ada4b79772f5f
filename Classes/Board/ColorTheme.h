#pragma once

#include "Core/LoopTypes.h"

#include "engine/Color.h"
#include "engine/Ref.h"

#include <array>
#include <utility>

// A colour theme, 1 to 9; 0 stands for none.
using LUM_COLOR = int;

// The theme a board tints its tile pictures with.
class ColorTheme : public engine::Ref {
public:
    // Autoreleased, with white tints and no colour.
    static ColorTheme* create();

    // The nine themes' colours; a value outside 1 to 9 reads as theme 2 (the gradient also
    // knows -1).
    static engine::Color3B backgroundColorFor(LUM_COLOR color);
    // White while playing; the theme's tint for the solved and completed styles.
    static engine::Color3B textureColorFor(LUM_COLOR color, LUM_LOOP_TILE_STYLE style);
    static engine::Color3B levelCompletedBgColorFor(LUM_COLOR color);
    // Start colour first.
    static std::pair<engine::Color3B, engine::Color3B> gradientColorsFor(LUM_COLOR color);
    // The themes a level may be given at random, in order.
    static const std::array<LUM_COLOR, 6>& availableColors();
    // The available colour at `drawnIndex`, or the one after it when that is `current`.
    static LUM_COLOR shuffledColor(LUM_COLOR current, int drawnIndex);
    // A random theme other than `current`, drawn from the engine's shared generator.
    static LUM_COLOR randomColorOtherThan(LUM_COLOR current);

    // Both tints and the colour of the theme.
    void setTheme(LUM_COLOR color);

    // Tint of tile pictures while playing.
    engine::Color3B getTextureColor() const { return textureColor_; }
    void setTextureColor(engine::Color3B color) { textureColor_ = color; }
    // Tint of tile pictures once completed or solved.
    engine::Color3B getCompletedTextureColor() const { return completedTextureColor_; }
    void setCompletedTextureColor(engine::Color3B color) { completedTextureColor_ = color; }
    // The board's theme, written into level JSON as "staticColor".
    LUM_COLOR getColor() const { return color_; }
    void setColor(LUM_COLOR color) { color_ = color; }

private:
    ColorTheme() = default;

    engine::Color3B textureColor_ = engine::Color3B::WHITE;
    engine::Color3B completedTextureColor_ = engine::Color3B::WHITE;
    LUM_COLOR color_ = 0;
};
