/*
 * Measures the cost of one engine frame on a headless software backend. The helpers paint the
 * textures in memory, so apart from the font no asset files are needed, and three functions fill
 * one scene: background at z-orders 1 and 2, board at 100, buttons and labels at 200. The
 * benchmark then runs frames on that unchanging scene with a fixed step of 1/60 second.
 */
#include "engine/Director.h"
#include "engine/GradientLayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>

using namespace engine;

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1280;
const char* const FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

Texture* paintedTexture(SdlRenderBackend& backend, int size,
                        const std::function<Image::Pixel(float, float)>& paint) {
    const auto picture = Image::create(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps shapes symmetric: with size 120 the first sample is
            // 0.5 / 120 and the last 119.5 / 120.
            picture->setPixel(x, y, paint((x + 0.5f) / size, (y + 0.5f) / size));
        }
    }
    return backend.getTextures().createTexture(*picture);
}

// White on transparency with edges softened over about a pixel, like the game's tintable
// pictures; distances are fractions of the picture's side.
Image::Pixel stroke(float distance, float halfWidth, int size) {
    // For size 120 and half width 0.08, a distance of 0.08 gives coverage 0.5 and alpha 128; 0.07
    // gives 1.7, clamped to opaque, and 0.09 gives -0.7, clamped to clear.
    const float coverage = std::clamp((halfWidth - distance) * size + 0.5f, 0.0f, 1.0f);
    return {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))};
}

// A bend from the top side to the right side, the open sides of a corner tile.
Texture* cornerTile(SdlRenderBackend& backend) {
    return paintedTexture(backend, 120, [](float x, float y) {
        // An arc of radius 0.5 around the corner (1, 0) meets both sides at their midpoints, so
        // neighbouring tiles join up.
        const float fromCorner = std::hypot(x - 1.0f, y);
        return stroke(std::abs(fromCorner - 0.5f), 0.08f, 120);
    });
}

Texture* gridPicture(SdlRenderBackend& backend) {
    return paintedTexture(backend, 240, [](float x, float y) {
        // Distance to the nearest edge, which draws a frame about 2.4 pixels thick inside the
        // border.
        const float line = std::min({x, y, 1.0f - x, 1.0f - y});
        return stroke(line, 0.01f, 240);
    });
}

Texture* roundButton(SdlRenderBackend& backend) {
    return paintedTexture(backend, 144, [](float x, float y) {
        // Distance is taken from the centre itself, so this fills a disc of radius 0.45 instead of
        // drawing a ring.
        return stroke(std::hypot(x - 0.5f, y - 0.5f), 0.45f, 144);
    });
}

void addBackground(Scene* scene, SdlRenderBackend& backend) {
    Texture* box = paintedTexture(backend, 16, [](float, float) {
        return Image::Pixel{255, 255, 255, 255};
    });
    Sprite* background = Sprite::createWithTexture(box);
    // Stretches the 16-pixel box to the full view: 45 times across and 80 times down.
    background->setScaleX(WIDTH / 16.0f);
    background->setScaleY(HEIGHT / 16.0f);
    background->setPosition(WIDTH / 2.0f, HEIGHT / 2.0f);
    background->setColor(Color3B(58, 108, 216));
    scene->addChild(background, 1);
    scene->addChild(GradientLayer::create(Color4B(88, 142, 249, 255), Color4B(55, 11, 83, 255)), 1);

    Texture* grid = gridPicture(backend);
    // Needed because the sprite's rectangle is larger than the texture: 960 wide and 240 * (5 + 1)
    // = 1440 high, enough to cover 720 x 1280.
    grid->setRepeat(true);
    const float cell = 240;
    Sprite* tiled = Sprite::createWithTexture(
        grid, Rect(0, 0, 4 * cell, cell * (std::floor(HEIGHT / cell) + 1)));
    tiled->setPosition(WIDTH / 2.0f, HEIGHT / 2.0f);
    tiled->setOpacity(15);
    scene->addChild(tiled, 2);
}

void addBoard(Scene* scene, SdlRenderBackend& backend) {
    Texture* tile = cornerTile(backend);
    Node* board = Node::create();
    // Eight tiles of 90 fill the width of 720; the offset of 280 centres the square board
    // vertically.
    board->setPosition(0, (HEIGHT - WIDTH) / 2.0f);
    for (int i = 0; i < 64; ++i) {
        Sprite* sprite = Sprite::createWithTexture(tile);
        sprite->setScale(90.0f / 120.0f);
        sprite->setPosition(static_cast<float>(i % 8) * 90 + 45,
                            static_cast<float>(i / 8) * 90 + 45);
        // Mixes the quarter turns without randomness, so runs are comparable: i = 9 gives (45 + 1)
        // % 4 = 2, or 180 degrees.
        sprite->setRotation(static_cast<float>((i * 5 + i / 8) % 4 * 90));
        board->addChild(sprite);
    }
    scene->addChild(board, 100);
}

void addHud(Scene* scene, SdlRenderBackend& backend) {
    Texture* button = roundButton(backend);
    for (int i = 0; i < 5; ++i) {
        Sprite* sprite = Sprite::createWithTexture(button);
        sprite->setScale(100.0f / 144.0f);
        sprite->setPosition(static_cast<float>(i) * 140 + 80, 120);
        scene->addChild(sprite, 200);
    }
    for (int i = 0; i < 10; ++i) {
        Label* label =
            Label::create(i == 0 ? "LEVEL 128" : "Tap the tiles", FONT, i == 0 ? 48 : 28);
        // Two columns centred at 180 and 540, with rows 50 apart going down: i = 3 lands at (540,
        // 1170).
        label->setPosition(static_cast<float>(i % 2) * WIDTH / 2 + WIDTH / 4.0f,
                           HEIGHT - 60.0f - static_cast<float>(i / 2) * 50);
        label->setColor(i % 2 == 0 ? Color3B::WHITE : Color3B(255, 230, 120));
        scene->addChild(label, 200);
    }
}

// One frame (update and software drawing) of engine nodes laid out like the classic game at
// 720 x 1280, at rest: a tinted background, a gradient, the faint tiled grid, 64 tiles of 90
// points at quarter turns, five buttons and ten labels.
void frameOfClassicLayout(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    RenderWindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.headless = true;
    auto backend = SdlRenderBackend::create(options);
    Scene* scene = Scene::create();
    addBackground(scene, *backend);
    addBoard(scene, *backend);
    addHud(scene, *backend);
    director.runWithScene(scene);
    // One frame runs before timing, so work done only on the first frame stays out of the result.
    director.runFrame(1.0f / 60);
    for (auto _ : state) {
        director.runFrame(1.0f / 60);
    }
    // Clears the director before the local backend goes out of scope, as the scene's sprites use
    // textures made by it.
    director.reset();
}

} // namespace

BENCHMARK(frameOfClassicLayout)->Unit(benchmark::kMillisecond);
