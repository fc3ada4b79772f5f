#include "CardGallery.h"

#include "Board/LumLayer.h"

#include "Space/SpaceDirector.h"
#include "Space/Views/SPCollectionView.h"
#include "Space/Views/SPCollectionViewCell.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
    SdlRenderBackend& backend() { return *backend_; }

private:
    std::unique_ptr<SdlRenderBackend> backend_;
    Scene* scene_ = nullptr;
};

// A fast flick of the finger: six moves of 60 points a frame, up or down the screen.
void flick(float direction) {
    InputDispatcher& input = Director::getInstance().getInputDispatcher();
    Vec2 at{360, direction > 0 ? 300.0f : 980.0f};
    input.touchBegan(0, at);
    for (int move = 0; move < 6; ++move) {
        Director::getInstance().runFrame(FRAME);
        at.y += 60 * direction;
        input.touchMoved(0, at);
    }
    input.touchEnded(0, at);
}

// One frame of 500 cards of 8 x 8 levels that a finger keeps flicking at full speed, from
// end to end and back: arg 0 updates only, arg 1 also draws with SDL's software renderer.
// Cards draw their counters and mini board when they first come into view, which frames of
// the first pass pay for. The last frame drawn is saved as card-list-frame.png in the
// temporary folder; MB is the heap the list (items included) holds at the end.
void cardListFlickFrame(benchmark::State& state) {
    CardListBench bench(state.range(0) != 0);
    // On the themed background of the lists' screens.
    LumLayer* screen = LumLayer::create();
    screen->applyColor(SCREEN_THEME);
    bench.scene()->addChild(screen);
    const double before = heapBytes();
    CardGallery* gallery = CardGallery::create(CardGallery::uniform(CARDS, BOARD_SIDE, BOARD_SIDE));
    screen->addChild(gallery, 1);
    SPCollectionView* view = gallery->getCollectionView();
    float direction = 1;
    for (auto _ : state) {
        if (std::abs(view->getInertionPoint().y) < 200) {
            state.PauseTiming();
            const float y = view->getContainer()->getPositionY();
            if (y > view->getMaxBottom() - 3000) {
                direction = -1;
            } else if (y < view->getMaxTop() + 3000) {
                direction = 1;
            }
            flick(direction);
            state.ResumeTiming();
        }
        Director::getInstance().runFrame(FRAME);
    }
    state.counters["MB"] = (heapBytes() - before) / MEGABYTE;
    if (state.range(0) != 0) {
        if (auto frame = bench.backend().getWindow().readPixels()) {
            const auto path = std::filesystem::temp_directory_path() / "card-list-frame.png";
            FileUtils::getInstance().writeDataToFile(frame->encodePng(false), path.string());
        }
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
