#include "CardGallery.h"
#include "TimedFrame.h"

#include "Board/LumLayer.h"

#include "Space/SpaceDirector.h"
#include "Space/Views/SPCollectionView.h"
#include "Space/Views/SPCollectionViewCell.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int CARDS = 500;
constexpr int BOARD_SIDE = 8;
constexpr LUM_COLOR SCREEN_THEME = 3;

// Heap bytes in use.
double heapBytes() {
    return static_cast<double>(::mallinfo2().uordblks);
}

constexpr double MEGABYTE = 1024.0 * 1024.0;

// A 720 x 1280 device with the built resources, drawing with SDL's software renderer when
// asked.
class CardListBench {
public:
    explicit CardListBench(bool render) {
        Director& director = Director::getInstance();
        director.reset();
        FileUtils& files = FileUtils::getInstance();
        files.setResourceRoot(LUMORA_RESOURCE_DIR);
        SettingsStore::getInstance().reset();
        RenderWindowOptions options;
        options.width = 720;
        options.height = 1280;
        options.headless = true;
        backend_ = SdlRenderBackend::create(options);
        SpaceDirector::destroyInstance();
        auto metrics = SpaceDirector::getInstance();
        files.setSearchPaths(metrics->getResourceSearchPaths());
        director.setContentScaleFactor(metrics->getContentScaleFactor());
        if (!render) {
            director.setRenderer(nullptr);
        }
        scene_ = Scene::create();
        director.runWithScene(scene_);
        director.runFrame(FRAME);
    }

    ~CardListBench() {
        Director::getInstance().reset();
        SpaceDirector::destroyInstance();
        backend_.reset();
        SettingsStore::getInstance().reset();
        FileUtils::getInstance().setSearchPaths({});
    }

    Scene* scene() const { return scene_; }

private:
    std::unique_ptr<SdlRenderBackend> backend_;
    Scene* scene_ = nullptr;
};

// A finger flicking fast: six moves of 60 points, one a frame, up or down the screen, then
// lifted; the list's frames under it count as any other.
class FlickingFinger {
public:
    // Before a frame: touches down, moves or lifts as the flick goes on.
    void beforeFrame(float direction) {
        InputDispatcher& input = Director::getInstance().getInputDispatcher();
        if (moves_ < 0) {
            at_ = {360, direction > 0 ? 300.0f : 980.0f};
            step_ = 60 * direction;
            input.touchBegan(0, at_);
            moves_ = 0;
        } else if (moves_ < MOVES) {
            at_.y += step_;
            input.touchMoved(0, at_);
            ++moves_;
        } else {
            input.touchEnded(0, at_);
            moves_ = -1;
        }
    }
    bool isDown() const { return moves_ >= 0; }

private:
    static constexpr int MOVES = 6;
    int moves_ = -1;
    Vec2 at_;
    float step_ = 0;
};

// One frame of 500 cards of 8 x 8 levels that a finger keeps flicking at full speed, from
// end to end and back, the finger's drag frames included: arg 0 updates only, arg 1 also
// draws with SDL's software renderer. Cards draw their counters and mini board when they
// come into view. MB is the heap the list (items included) holds at the end.
void cardListFlickFrame(benchmark::State& state) {
    CardListBench bench(state.range(0) != 0);
    // On the themed background of the lists' screens.
    LumLayer* screen = LumLayer::create();
    screen->applyColor(SCREEN_THEME);
    bench.scene()->addChild(screen);
    // The screen's own pictures settle first: MB counts only what the list adds.
    for (int frame = 0; frame < 60; ++frame) {
        Director::getInstance().runFrame(FRAME);
    }
    const double before = heapBytes();
    CardGallery* gallery = CardGallery::create(CardGallery::uniform(CARDS, BOARD_SIDE, BOARD_SIDE));
    screen->addChild(gallery, 1);
    SPCollectionView* view = gallery->getCollectionView();
    float direction = 1;
    FlickingFinger finger;
    for (auto _ : state) {
        if (finger.isDown() || std::abs(view->getInertionPoint().y) < 200) {
            const float y = view->getContainer()->getPositionY();
            if (!finger.isDown() && y > view->getMaxBottom() - 3000) {
                direction = -1;
            } else if (!finger.isDown() && y < view->getMaxTop() + 3000) {
                direction = 1;
            }
            finger.beforeFrame(direction);
        }
        Director::getInstance().runFrame(FRAME);
    }
    state.counters["MB"] = (heapBytes() - before) / MEGABYTE;
    if (state.range(0) != 0) {
        saveTimedFrame("cardListFlickFrame");
    }
}

// Building the collection of 500 cards of 8 x 8 levels from their items until its first
// screen is ready: every card laid out, the cards in view with their counters and mini
// boards. MB is the heap the list then holds, MBAllShown the heap once every card has been
// shown (outside the timing).
void cardListBuild(benchmark::State& state) {
    CardListBench bench(false);
    double added = 0;
    double everyCardShown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<CardGallery::Card> cards =
            CardGallery::uniform(CARDS, BOARD_SIDE, BOARD_SIDE);
        const double before = heapBytes();
        state.ResumeTiming();
        CardGallery* gallery = CardGallery::create(cards);
        bench.scene()->addChild(gallery);
        gallery->getCollectionView()->visibilityUpdate();
        state.PauseTiming();
        added = heapBytes() - before;
        for (SPCollectionViewCell* cell : gallery->getCollectionView()->getCells()) {
            cell->setVisible(true);
        }
        everyCardShown = heapBytes() - before;
        gallery->removeFromParent();
        Director::getInstance().runFrame(FRAME);
        state.ResumeTiming();
    }
    state.counters["MB"] = added / MEGABYTE;
    state.counters["MBAllShown"] = everyCardShown / MEGABYTE;
}

} // namespace

BENCHMARK(cardListFlickFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(cardListBuild)->Unit(benchmark::kMillisecond);
