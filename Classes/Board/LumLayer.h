#pragma once

#include "Board/ColorTheme.h"

#include "engine/Layer.h"

#include <utility>

class SPGesture;
class SPSprite;

namespace engine {
class Event;
class GradientLayer;
class Sprite;
class Touch;
} // namespace engine

// The base layer of the game's full screens: a tinted full-screen background, a faint
// tiled grid over it, an optional vertical gradient, the screen's theme colour and the
// touch hooks subclasses override. It claims no touch itself.
class LumLayer : public engine::Layer {
public:
    // Action tag of the grid's first fade-in and of the background's tint.
    static constexpr int THEME_ACTION_TAG = 11;

    static LumLayer* create();
    ~LumLayer() override;
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Subclasses dispatch their buttons on the sender's tag.
    virtual void didSelectButton(engine::Ref* sender);

    static engine::Color3B getColorBy(LUM_COLOR color);
    static engine::Color3B getTextureColor(LUM_COLOR color, LUM_LOOP_TILE_STYLE style);
    static engine::Color3B getLevelCompletedBgColorFor(LUM_COLOR color);
    static std::pair<engine::Color3B, engine::Color3B> getGradientColorBy(LUM_COLOR color);

    engine::Sprite* getBackground();
    engine::GradientLayer* getGradientBg();
    SPSprite* getGrid() const { return grid_; }

    // The screen's current theme.
    virtual LUM_COLOR getThemeColor() const { return color_; }
    virtual void setThemeColor(LUM_COLOR color) { color_ = color; }

    // The background takes the theme's colour at once, or over 0.3 s.
    void applyColor(LUM_COLOR color);
    void applyColor(LUM_COLOR color, bool animated);
    // Tints the background to the current colour's over 0.3 s, replacing a tint under way.
    void applySceneColor(bool animated);
    // A new current colour, never the same as before.
    void shuffleThemeColor();
    void applyGradientColor(LUM_COLOR color, bool fadeOut, bool animated);
    // Grid opacity 0 to 255; ignored while the grid's first fade-in runs.
    void scaleGrid(float opacity, bool animated);

protected:
    LumLayer() = default;

    // From now on the back key calls `onBackKey` while the layer is running.
    void enableBackKey();
    virtual void onBackKey() {}

private:
    void setUpGrid();

    SPSprite* grid_ = nullptr;
    engine::GradientLayer* gradient_ = nullptr;
    LUM_COLOR color_ = 0;
    engine::Sprite* background_ = nullptr;
    SPGesture* gesture_ = nullptr;
};
