/*
 * Builds the shared backdrop of a screen and recolours it from the theme table. `init` sets up the
 * touch callbacks and the grid, while the background and the gradient are made on first use, so a
 * screen that never asks for them does not carry them. `color_` is only a stored choice: changing
 * it shows nothing until one of the apply methods runs. The grid's fade-in and the scene tint
 * carry the same action tag on different nodes, which lets later calls find the one still running.
 */
#include "Board/LumLayer.h"

#include "Space/SPGesture.h"
#include "Space/SPSprite.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/GradientLayer.h"
#include "engine/KeyListener.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr LUM_COLOR START_THEME = 2;
constexpr float THEME_TINT_SECONDS = 0.3f;
constexpr uint8_t GRID_OPACITY = 15;
constexpr int GRID_Z = 2;
constexpr int BACKGROUND_Z = 1;
constexpr int GRADIENT_Z = 1;

engine::Color4B opaque(engine::Color3B color) {
    return {color, 255};
}

} // namespace

LumLayer* LumLayer::create() {
    auto* layer = new LumLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

LumLayer::~LumLayer() {
    delete gesture_;
}

bool LumLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    gesture_ = new SPGesture(this);
    // The callbacks call virtual methods, so a subclass receives its touches by overriding them
    // and need not set callbacks again.
    gesture_->setBeginCallback(
        [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); });
    gesture_->setEndCallback(
        [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    // Comes after the base `init` because the grid is measured against the layer's content size.
    setUpGrid();
    return true;
}

// The grid repeats four times across and enough times down to cover the layer.
void LumLayer::enableBackKey() {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) {
            onBackKey();
        }
    };
    engine::Director::getInstance().getInputDispatcher().addKeyListener(listener, this);
}

void LumLayer::setUpGrid() {
    grid_ = SPSprite::create("background/grid.png");
    if (grid_ == nullptr) {
        return;
    }
    addChild(grid_, GRID_Z);
    grid_->setOpacity(0);
    auto* fadeIn = engine::FadeTo::create(THEME_TINT_SECONDS, GRID_OPACITY);
    // `scaleGrid` looks for this tag and leaves the opacity alone while the fade runs.
    fadeIn->setTag(THEME_ACTION_TAG);
    grid_->runAction(fadeIn);
    if (engine::Texture* texture = grid_->getTexture()) {
        texture->setLinearFilter(true);
        // The texture rectangle set below is larger than the picture; repeating is what fills it
        // with tiles instead of stretched edge pixels.
        texture->setRepeat(true);
    }
    const float g = grid_->getContentSize().width;
    if (g > 0) {
        // Rounded down plus one, so the rows reach past the layer's height: 1000 over tiles of 300
        // gives 4 rows, 1200 high. An exact fit of 900 also gets 4.
        const float rows = std::floor(getContentSize().height / g) + 1;
        grid_->setTextureRect(engine::Rect(0, 0, 4 * g, g * rows));
    }
    grid_->setPositionCenter();
}

bool LumLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return false;
}

void LumLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void LumLayer::didSelectButton(engine::Ref*) {}

engine::Color3B LumLayer::getColorBy(LUM_COLOR color) {
    return ColorTheme::backgroundColorFor(color);
}

engine::Color3B LumLayer::getTextureColor(LUM_COLOR color, LUM_LOOP_TILE_STYLE style) {
    return ColorTheme::textureColorFor(color, style);
}

engine::Color3B LumLayer::getLevelCompletedBgColorFor(LUM_COLOR color) {
    return ColorTheme::levelCompletedBgColorFor(color);
}

std::pair<engine::Color3B, engine::Color3B> LumLayer::getGradientColorBy(LUM_COLOR color) {
    return ColorTheme::gradientColorsFor(color);
}

engine::Sprite* LumLayer::getBackground() {
    if (background_ != nullptr) {
        return background_;
    }
    background_ = engine::Sprite::create("universal/white_box.png");
    if (background_ == nullptr) {
        // Without the picture a plain rectangle still shows the theme.
        background_ = engine::Sprite::create();
        // The 1 by 1 rectangle gives the sprite a size, which the scales below divide by.
        background_->setTextureRect(engine::Rect(0, 0, 1, 1));
    }
    const engine::Size picture = background_->getContentSize();
    const engine::Size area = getContentSize();
    // Each axis has its own scale, so the picture fills the layer whatever its proportions: a 10
    // wide picture on a 750 wide layer is scaled by 75.
    background_->setScaleX(area.width / picture.width);
    background_->setScaleY(area.height / picture.height);
    background_->setColor(getColorBy(START_THEME));
    background_->setPosition(area.width / 2, area.height / 2);
    addChild(background_, BACKGROUND_Z);
    return background_;
}

engine::GradientLayer* LumLayer::getGradientBg() {
    if (gradient_ == nullptr) {
        const auto [start, end] = getGradientColorBy(START_THEME);
        gradient_ = engine::GradientLayer::create(opaque(start), opaque(end), {0, 1});
        addChild(gradient_, GRADIENT_Z);
    }
    return gradient_;
}

void LumLayer::applyColor(LUM_COLOR color) {
    getBackground()->setColor(getColorBy(color));
}

void LumLayer::applyColor(LUM_COLOR color, bool) {
    getBackground()->runAction(engine::TintTo::create(THEME_TINT_SECONDS, getColorBy(color)));
}

void LumLayer::applySceneColor(bool) {
    engine::Sprite* background = getBackground();
    // The earlier tint is stopped first, as two running at once would both write the colour. The
    // new one starts from whatever colour the background has reached.
    if (background->getActionByTag(THEME_ACTION_TAG) != nullptr) {
        background->stopActionByTag(THEME_ACTION_TAG);
    }
    auto* tint = engine::TintTo::create(THEME_TINT_SECONDS, getColorBy(color_));
    tint->setTag(THEME_ACTION_TAG);
    background->runAction(tint);
}

// Changes the stored theme only; `applySceneColor` brings it to the screen.
void LumLayer::shuffleThemeColor() {
    color_ = ColorTheme::randomColorOtherThan(color_);
}

// The new colours are in place at once, even when animated; only the opacity moves. With `fadeOut`
// the gradient fades away for 0.3 s and returns in 0.33 s, 0.63 s in all. Without it the fade
// starts from the present opacity, so a gradient already at 255 shows no fade.
void LumLayer::applyGradientColor(LUM_COLOR color, bool fadeOut, bool animated) {
    engine::GradientLayer* gradient = getGradientBg();
    const auto [start, end] = getGradientColorBy(color);
    gradient->setStartColor(start);
    gradient->setEndColor(end);
    if (!animated) {
        gradient->setOpacity(255);
        return;
    }
    auto* fadeBack = engine::FadeTo::create(0.33f, 255);
    if (fadeOut) {
        gradient->runAction(
            engine::Sequence::create({engine::FadeOut::create(THEME_TINT_SECONDS), fadeBack}));
    } else {
        gradient->runAction(fadeBack);
    }
}

void LumLayer::scaleGrid(float opacity, bool animated) {
    if (grid_ == nullptr || grid_->getActionByTag(THEME_ACTION_TAG) != nullptr) {
        return;
    }
    // Clamped before the cast, because a float outside the range of `uint8_t` has no defined
    // conversion: 300 becomes 255 and -5 becomes 0. Fractions are cut off.
    const auto target = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    if (animated) {
        grid_->runAction(engine::EaseInOut::create(engine::FadeTo::create(0.2f, target), 2));
    } else {
        grid_->setOpacity(target);
    }
}
