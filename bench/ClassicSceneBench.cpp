#include "TimedFrame.h"

#include "Board/BoardLayer.h"
#include "Classic/GameScene.h"
#include "Classic/HUDLayer.h"
#include "Core/Level.h"
#include "Core/LevelsDirector.h"
#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;
// The board's elastic entrance lasts 0.6 s.
constexpr int ENTRANCE_FRAMES = 36;
// The scene's own entrance: colours, the level number flying through, the first board.
constexpr float SCENE_SETTLES = 3.5f;

// An 8 x 8 level of every shape, in row-major order.
std::string eightByEightLevel() {
    // Types cycle through 0 to 4 by cell number, so cell 9 becomes type 4 at column 1, row 1.
    std::string text = R"({"staticColor":4,"data":[)";
    for (int cell = 0; cell < 64; ++cell) {
        text += (cell > 0 ? "," : "") + std::string(R"({"type":)") + std::to_string(cell % 5) +
                R"(,"column":)" + std::to_string(cell % 8) + R"(,"row":)" +
                std::to_string(cell / 8) + "}";
    }
    return text + "]}";
}

// The classic scene as a player sees it on a device of the size, with the built resources
// and a scratch data folder: started as the menu starts it, settled, then showing an 8 x 8
// level. Frames are drawn by SDL's software renderer unless `render` is false.
class ClassicScreen {
public:
    ClassicScreen(int width, int height, bool render)
        : data_(std::filesystem::temp_directory_path() /
                ("lumora-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(data_);
        Director& director = Director::getInstance();
        director.reset();
        FileUtils& files = FileUtils::getInstance();
        files.setWritablePath(data_.string());
        files.setResourceRoot(LUMORA_RESOURCE_DIR);
        SettingsStore::getInstance().reset();
        RenderWindowOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        backend_ = SdlRenderBackend::create(options);
        SpaceDirector::destroyInstance();
        auto metrics = SpaceDirector::getInstance();
        files.setSearchPaths(metrics->getResourceSearchPaths());
        director.setContentScaleFactor(metrics->getContentScaleFactor());
        if (!render) {
            director.setRenderer(nullptr);
        }
        level_.Parse(eightByEightLevel().c_str());
        view_ = std::make_unique<Level>(0, level_);
        scene_ = GameScene::create();
        Scene* scene = Scene::create();
        scene->addChild(scene_);
        director.runWithScene(scene);
        director.runFrame(FRAME);
        scene_->didReceiveCallback(nullptr, 2);
        run(SCENE_SETTLES);
        startEntrance();
        run(1.0f);
    }

    ~ClassicScreen() {
        Director::getInstance().reset();
        LevelsDirector::destroyInstance();
        SpaceDirector::destroyInstance();
        backend_.reset();
        SettingsStore::getInstance().reset();
        FileUtils::getInstance().setSearchPaths({});
        FileUtils::getInstance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    // A settled screen shows the board and the pause button; anything else is not the
    // screen the benchmark means to time.
    bool isSettled() const {
        return scene_->getBoard()->isVisible() &&
               scene_->getHudLayer()->getPauseButton()->isVisible() &&
               scene_->getBoard()->getTiles().size() == 64;
    }

    void startEntrance() {
        scene_->getBoard()->setLevel(view_.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);
    }

    static void run(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) {
            Director::getInstance().runFrame(FRAME);
        }
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<SdlRenderBackend> backend_;
    // Declared before view_, which is built from it, so that view_ is destroyed first.
    rapidjson::Document level_;
    std::unique_ptr<Level> view_;
    GameScene* scene_ = nullptr;
};

std::string sizeName(const benchmark::State& state) {
    return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

// One drawn frame of the settled classic screen with an 8 x 8 board at rest.
void classicFrameAtRest(benchmark::State& state) {
    ClassicScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (!screen.isSettled()) {
        state.SkipWithError("the classic screen did not settle");
        return;
    }
    for (auto _ : state) {
        Director::getInstance().runFrame(FRAME);
    }
    saveTimedFrame("classicFrameAtRest_" + sizeName(state));
    if (const SdlBlitCache* blits = SdlRenderBackend::getCurrent()->getBlitCache()) {
        // The pictures a frame at rest copies, made once.
        state.counters["blitMB"] = static_cast<double>(blits->getBytes()) / (1024 * 1024);
    }
}

// One frame of the settled classic screen while a new 8 x 8 board pops in, the frame that
// builds the board's tiles included: with arg 2 set to 0 it only updates (actions, timers,
// autorelease pool), with 1 it also draws.
void classicFrameDuringBoardEntrance(benchmark::State& state) {
    const bool render = state.range(2) != 0;
    ClassicScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         render);
    if (!screen.isSettled()) {
        state.SkipWithError("the classic screen did not settle");
        return;
    }
    int frame = ENTRANCE_FRAMES;
    for (auto _ : state) {
        if (frame == ENTRANCE_FRAMES) {
            screen.startEntrance();
            frame = 0;
        }
        Director::getInstance().runFrame(FRAME);
        ++frame;
    }
    if (render) {
        saveTimedFrame("classicFrameDuringBoardEntrance_" + sizeName(state));
    }
}

} // namespace

BENCHMARK(classicFrameAtRest)->Args({720, 1280})->Args({1440, 2560})->Unit(benchmark::kMillisecond);
BENCHMARK(classicFrameDuringBoardEntrance)
    ->Args({720, 1280, 0})
    ->Args({720, 1280, 1})
    ->Args({1440, 2560, 1})
    ->Unit(benchmark::kMillisecond);
