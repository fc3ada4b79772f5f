/*
 * Measures the engine's own cost per frame, from stepping actions to handing over triangles,
 * without any real drawing. A renderer that only adds up vertices stands in for a backend, so the
 * director gets its frame size by hand. The total is reported as a per-iteration counter beside
 * the time.
 */
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Takes the triangles as a backend would and keeps only a count.
class CountingRenderer : public Renderer {
public:
    void drawTriangles(const Texture*, const Vertex* vertices, size_t vertexCount, const uint16_t*,
                       size_t) override {
        drawn += vertexCount;
        benchmark::DoNotOptimize(vertices);
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    size_t drawn = 0;
};

// One frame of 1,000 sprites, each running a move and fade sequence, drawn through a
// renderer that only counts.
void frameOfAThousandAnimatedSprites(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    director.setFrameSize({720, 1280});
    CountingRenderer renderer;
    director.setRenderer(&renderer);
    Scene* scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 20, 20));
        // Lays the sprites out 36 to a row: sprite 999 lands in column 27, row 27, at (540, 1080),
        // inside the 720 x 1280 frame.
        sprite->setPosition(static_cast<float>(i % 36) * 20, static_cast<float>(i / 36) * 40);
        // The second half undoes the move of the first, so each one-second round ends where it
        // began and sprites do not drift away however long the benchmark runs.
        sprite->runAction(RepeatForever::create(Sequence::create(
            {Spawn::create({MoveBy::create(0.5f, {30, 10}), FadeTo::create(0.5f, 40)}),
             Spawn::create({MoveBy::create(0.5f, {-30, -10}), FadeTo::create(0.5f, 255)})})));
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    director.runFrame(1.0f / 60);
    for (auto _ : state) {
        director.runFrame(1.0f / 60);
    }
    state.counters["vertices/frame"] =
        benchmark::Counter(static_cast<double>(renderer.drawn), benchmark::Counter::kAvgIterations);
    // The renderer is a local variable, so the director must drop its pointer before this function
    // returns.
    director.setRenderer(nullptr);
    director.reset();
}

} // namespace

BENCHMARK(frameOfAThousandAnimatedSprites)->Unit(benchmark::kMicrosecond);
