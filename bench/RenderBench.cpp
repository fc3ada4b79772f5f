#include "TimedFrame.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

Texture* checkerTexture(SdlRenderBackend& backend) {
    const auto picture = Image::create(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Makes squares of 8 pixels: (9, 0) gives 1 + 0, which is odd, so it is grey. The grey
            // squares have alpha 200, so the texture itself is partly transparent too.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            picture->setPixel(
                x, y, light ? Image::Pixel{255, 255, 255, 255} : Image::Pixel{90, 90, 90, 200});
        }
    }
    return backend.getTextures().createTexture(*picture);
}

// One frame of 500 rotated, tinted, half-transparent 64-point sprites drawn by SDL's
// software renderer into a headless 720 x 1280 frame; arg 1 puts them in a batch node.
void frameOfSoftwareRenderedSprites(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    RenderWindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.headless = true;
    auto backend = SdlRenderBackend::create(options);
    Texture* texture = checkerTexture(*backend);
    Scene* scene = Scene::create();
    Node* parent =
        state.range(0) != 0 ? SpriteBatchNode::createWithTexture(texture) : Node::create();
    for (int i = 0; i < 500; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(i % 20) * 36 + 18,
                            static_cast<float>(i / 20) * 50 + 25);
        sprite->setRotation(static_cast<float>(i * 7));
        sprite->setColor(Color3B(255, static_cast<uint8_t>(i % 256), 120));
        sprite->setOpacity(128);
        parent->addChild(sprite);
    }
    scene->addChild(parent);
    director.runWithScene(scene);
    director.runFrame(1.0f / 60);
    for (auto _ : state) {
        director.runFrame(1.0f / 60);
    }
    saveTimedFrame("frameOfSoftwareRenderedSprites_" + std::to_string(state.range(0)));
    director.reset();
}

} // namespace

BENCHMARK(frameOfSoftwareRenderedSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
