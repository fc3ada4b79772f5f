#include "Board/BoardLayer.h"
#include "Core/LevelsDirector.h"
#include "Core/RandomTilesLogic.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <rapidjson/document.h>
#include <string>

namespace {

// A square level whose every cell holds a shape with a start rotation.
std::string fullLevelText(int side) {
    std::string data;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            data += (data.empty() ? "" : ",") + std::string("{\"type\":") +
                    std::to_string((row + column) % 5) + ",\"column\":" + std::to_string(column) +
                    ",\"row\":" + std::to_string(row) +
                    ",\"lastRotation\":" + std::to_string(90 * ((row * 3 + column) % 4)) + "}";
        }
    }
    return "{\"data\":[" + data + "],\"staticColor\":3}";
}

// A running scene on a 720 x 1280 screen whose pictures load as 96-pixel squares.
struct BoardScreen {
    explicit BoardScreen(int side = 8) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize({720, 1280});
        engine::TextureCache::getInstance().setLoader([](const std::string&) {
            return engine::Texture::create(96, 96, nullptr, [](void*) {});
        });
        scene = engine::Scene::create();
        board = BoardLayer::create();
        scene->addChild(board);
        director.runWithScene(scene);
        director.runFrame(1.0f / 60);
        document.Parse(fullLevelText(side).c_str());
    }
    ~BoardScreen() {
        engine::Director::getInstance().reset();
        engine::TextureCache::getInstance().setLoader(nullptr);
    }

    engine::Scene* scene = nullptr;
    BoardLayer* board = nullptr;
    rapidjson::Document document;
};

// A new generator builds one 8 x 8 level, the largest the game generates.
void generateLevelOn8x8(benchmark::State& state) {
    engine::Random::shared().seed(11);
    for (auto _ : state) {
        RandomTilesLogic logic;
        logic.generateLevel({8, 8});
        benchmark::DoNotOptimize(logic.getTiles().data());
    }
}
BENCHMARK(generateLevelOn8x8);

void isSchemeCorrectOn8x8(benchmark::State& state) {
    BoardScreen screen;
    Level level(0, screen.document);
    screen.board->setLevel(&level, LOOP_LEVELS_ANIMATION_POP_IN, false);
    // Sixteen closed rings of four corners: solved, so the test walks every side.
    for (LoopTile* tile : screen.board->getTiles()) {
        const ColumnRow a = tile->getAddress();
        // Quarter turns by row and column parity, one 2 x 2 block per ring. A tile at row 2,
        // column 5 uses turns[0][1] = 3 and is turned by 270 degrees.
        const int turns[2][2] = {{2, 3}, {1, 0}};
        tile->setType(LOOP_TILE_CORNER);
        tile->configure();
        tile->rotateBy(90 * turns[a.row % 2][a.column % 2], false);
    }
    // An unsolved board could end the check early and give a misleadingly short time. After
    // SkipWithError the loop below runs no iterations.
    if (!screen.board->isSchemeCorrect()) {
        state.SkipWithError("the ring board is not solved");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.board->isSchemeCorrect());
    }
}
BENCHMARK(isSchemeCorrectOn8x8);

// The board laying out a full square level of the given side.
void setLevelOfSide(benchmark::State& state) {
    BoardScreen screen(static_cast<int>(state.range(0)));
    Level level(0, screen.document);
    for (auto _ : state) {
        screen.board->setLevel(&level, LOOP_LEVELS_ANIMATION_POP_IN, true);
    }
}
BENCHMARK(setLevelOfSide)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

void levelAtIndexOfACachedLevel(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so the pattern has to be a mutable
    // string.
    const std::string directory = ::mkdtemp(pattern.data());
    engine::FileUtils::getInstance().setWritablePath(directory);
    engine::SettingsStore::getInstance().reset();
    // Dropping the old instance here means the next one is created with the temporary folder and
    // reset settings already in place.
    LevelsDirector::destroyInstance();
    LevelsDirector& director = LevelsDirector::getInstance();
    // An index beyond the static levels. The untimed call below fetches it once, so the loop
    // measures repeated fetches.
    const int index = director.getStaticLevelCount() + 2;
    director.levelAtIndex(index);
    for (auto _ : state) {
        auto level = director.levelAtIndex(index);
        benchmark::DoNotOptimize(level.get());
    }
    LevelsDirector::destroyInstance();
    engine::SettingsStore::getInstance().reset();
    engine::FileUtils::getInstance().setWritablePath("");
    std::filesystem::remove_all(directory);
}
BENCHMARK(levelAtIndexOfACachedLevel);

} // namespace
