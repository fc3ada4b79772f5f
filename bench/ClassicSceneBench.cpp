#include "Board/BoardLayer.h"
#include "Classic/GameScene.h"
#include "Core/Level.h"
#include "Core/LevelsDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;
// The board's elastic entrance lasts 0.6 s.
constexpr int ENTRANCE_FRAMES = 36;

// An 8 x 8 level of every shape, in row-major order.
std::string eightByEightLevel() {
    std::string text = R"({"staticColor":4,"data":[)";
    for (int cell = 0; cell < 64; ++cell) {
        text += (cell > 0 ? "," : "") + std::string(R"({"type":)") + std::to_string(cell % 5) +
                R"(,"column":)" + std::to_string(cell % 8) + R"(,"row":)" +
                std::to_string(cell / 8) + "}";
    }
    return text + "]}";
}

// The classic scene on a 720 x 1280 device with the built resources, in a scratch data
// folder; the board shows an 8 x 8 level.
class ClassicSceneBench {
public:
    explicit ClassicSceneBench(bool render)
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
        level_.Parse(eightByEightLevel().c_str());
        view_ = std::make_unique<Level>(0, level_);
        scene_ = GameScene::create();
        Scene* scene = Scene::create();
        scene->addChild(scene_);
        director.runWithScene(scene);
        director.runFrame(FRAME);
        scene_->getBoard()->setVisible(true);
    }

    ~ClassicSceneBench() {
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

    void startEntrance() {
        scene_->getBoard()->setLevel(view_.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);
        Director::getInstance().runFrame(FRAME);
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<SdlRenderBackend> backend_;
    rapidjson::Document level_;
    std::unique_ptr<Level> view_;
    GameScene* scene_ = nullptr;
};

// One frame of the classic scene while an 8 x 8 board pops in: arg 0 updates only (actions,
// timers, autorelease pool), arg 1 also draws it with SDL's software renderer.
void classicSceneFrameDuringEntrance(benchmark::State& state) {
    ClassicSceneBench bench(state.range(0) != 0);
    int frame = ENTRANCE_FRAMES;
    for (auto _ : state) {
        if (frame == ENTRANCE_FRAMES) {
            state.PauseTiming();
            bench.startEntrance();
            frame = 0;
            state.ResumeTiming();
        }
        Director::getInstance().runFrame(FRAME);
        ++frame;
    }
}

} // namespace

BENCHMARK(classicSceneFrameDuringEntrance)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
