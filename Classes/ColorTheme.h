#pragma once

#include "engine/Color.h"
#include "engine/Ref.h"

// A colour theme, 1 to 9; 0 stands for none.
using LUM_COLOR = int;

// The theme a board tints its tile pictures with.
class ColorTheme : public engine::Ref {
public:
    // Autoreleased, with white tints and no colour.
    static ColorTheme* create();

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
