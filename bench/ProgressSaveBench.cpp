#include "Classic/GameScene.h"
#include "Core/LevelsDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/BackgroundFileWriter.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;

// A data folder on the machine's disk, so that the crash-safe saves pay their real syncs.
class DiskDataFolder {
public:
    DiskDataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("lumora-progress-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
        FileUtils::getInstance().setWritablePath(path_.string());
        FileUtils::getInstance().setResourceRoot(LUMORA_RESOURCE_DIR);
        SettingsStore::getInstance().reset();
    }
    ~DiskDataFolder() {
        LevelsDirector::destroyInstance();
        SettingsStore::getInstance().reset();
        FileUtils::getInstance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    void forgetLevelCache() const {
        LevelsDirector::destroyInstance();
        std::filesystem::remove(path_ / LevelsDirector::cacheFileName());
    }

private:
    std::filesystem::path path_;
};

void setProgress(int present) {
    SettingsStore& settings = SettingsStore::getInstance();
    settings.setIntegerForKey("presentLevelIndex", present);
    settings.setIntegerForKey("lastUnlockedLevel", present);
    settings.setIntegerForKey("bestCompletedLevel", present - 1);
    settings.setIntegerForKey("randomLevelCompletedCounter", 0);
}

// A returning player whose level cache was lost: every level up to the index is generated and
// the cache saved.
void levelAtIndexFromAnEmptyCache(benchmark::State& state) {
    DiskDataFolder data;
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        data.forgetLevelCache();
        LevelsDirector& levels = LevelsDirector::getInstance();
        state.ResumeTiming();
        benchmark::DoNotOptimize(levels.levelAtIndex(index));
    }
}

// The frame in which a classic level is completed, with its saves as the game makes them
// (handed to the background writer, which syncs them off the frame): the progress of an
// after-random level (five keys) on a 720 x 1280 device. Arg 0 updates only (the completion,
// actions, the save), arg 1 also draws the frame with SDL's software renderer. The last frame
// is kept as a picture.
void classicCompletionFrameWithSaves(benchmark::State& state) {
    DiskDataFolder data;
    Director& director = Director::getInstance();
    director.reset();
    RenderWindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.headless = true;
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::create(options);
    SpaceDirector::destroyInstance();
    FileUtils::getInstance().setSearchPaths(SpaceDirector::getInstance()->getResourceSearchPaths());
    director.setContentScaleFactor(SpaceDirector::getInstance()->getContentScaleFactor());
    Renderer* renderer = director.getRenderer();
    SettingsStore::getInstance().setWritesInBackground(true);
    const int present = LevelsDirector::getInstance().getStaticLevelCount() + 4;
    for (auto _ : state) {
        state.PauseTiming();
        BackgroundFileWriter::getInstance().finish();
        setProgress(present);
        GameScene* game = GameScene::create();
        Scene* scene = Scene::create();
        scene->addChild(game);
        director.runWithScene(scene);
        director.runFrame(FRAME);
        game->didReceiveCallback(nullptr, GameScene::CODE_START_LEVEL);
        for (int frame = 0; frame < 150; ++frame) {
            director.runFrame(FRAME);
        }
        director.setRenderer(state.range(0) != 0 ? renderer : nullptr);
        state.ResumeTiming();
        game->didReceiveCallback(nullptr, GameScene::CODE_LEVEL_COMPLETED);
        director.runFrame(FRAME);
        state.PauseTiming();
        director.setRenderer(renderer);
        state.ResumeTiming();
    }
    BackgroundFileWriter::getInstance().finish();
    SettingsStore::getInstance().setWritesInBackground(false);
    const std::string picture =
        (std::filesystem::temp_directory_path() / "lumora-completion-frame.png").string();
    if (RenderTexture* frame = RenderTexture::create(720, 1280)) {
        frame->setClearColor(Color4B::BLACK);
        frame->render(director.getRunningScene());
        frame->saveToFile(picture, false);
    }
    state.SetLabel(picture);
    director.reset();
    SpaceDirector::destroyInstance();
    FileUtils::getInstance().setSearchPaths({});
}

} // namespace

BENCHMARK(levelAtIndexFromAnEmptyCache)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(classicCompletionFrameWithSaves)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
