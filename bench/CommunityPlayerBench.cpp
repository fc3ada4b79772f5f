#include "TimedFrame.h"

#include "Board/BoardLayer.h"
#include "Board/LoopTile.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "LevelSolver.h"
#include "Online/LevelCreatedItem.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int ENTRANCE_FRAMES = 36;
// A turn lasts 0.15 s.
constexpr int TURN_FRAMES = 10;

// An 8 x 8 board of corners that close into sixteen small squares, each tile at the
// solver's rotation but the last, which one quarter turn closes.
std::string almostSolvedLevel() {
    auto levelWith = [](const std::vector<int>& rotations) {
        std::string text = R"({"staticColor":4,"data":[)";
        for (int cell = 0; cell < 64; ++cell) {
            text += (cell > 0 ? "," : "") + std::string(R"({"type":1,"column":)") +
                    std::to_string(cell % 8) + R"(,"row":)" + std::to_string(cell / 8);
            if (!rotations.empty()) {
                text += R"(,"lastRotation":)" + std::to_string(rotations[cell]);
            }
            text += "}";
        }
        return text + "]}";
    };
    rapidjson::Document shapes;
    shapes.Parse(levelWith({}).c_str());
    std::vector<int> rotations = leveltools::solveLevelValue(shapes, 1).rotations;
    rotations.resize(64, 0);
    rotations[63] = (rotations[63] + 270) % 360;
    return levelWith(rotations);
}

// The community player on a 720 x 1280 device with the built resources, in a scratch data
// folder, showing the almost solved board.
class CommunityPlayerBench {
public:
    explicit CommunityPlayerBench(bool render)
        : data_(std::filesystem::temp_directory_path() /
                ("lumora-community-bench-" + std::to_string(::getpid()))) {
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
        item_ = LevelCreatedItem::create();
        item_->retain();
        item_->setLevelString(almostSolvedLevel());
        player_ = LevelCreatorPlayLevel::create();
        player_->setCurrentLevel(item_);
        Scene* scene = Scene::create();
        scene->addChild(player_);
        director.runWithScene(scene);
        director.runFrame(FRAME);
        layOut();
    }

    ~CommunityPlayerBench() {
        Director::getInstance().reset();
        item_->release();
        SpaceDirector::destroyInstance();
        backend_.reset();
        SettingsStore::getInstance().reset();
        FileUtils::getInstance().setSearchPaths({});
        FileUtils::getInstance().setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    void layOut() {
        if (Node* overlay = player_->getChildByTag(LevelCompleteLayer::TAG)) {
            overlay->removeFromParent();
        }
        player_->loadLevelFromLevelCreatedItem();
        frames(ENTRANCE_FRAMES);
    }

    void tap(int tile) {
        LoopTile* target = player_->getBoard()->getTiles().at(tile);
        driver_.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance().runFrame(FRAME);
        }
    }

    bool completed() const { return player_->getChildByTag(LevelCompleteLayer::TAG) != nullptr; }

private:
    std::filesystem::path data_;
    std::unique_ptr<SdlRenderBackend> backend_;
    HeadlessDriver driver_;
    LevelCreatedItem* item_ = nullptr;
    LevelCreatorPlayLevel* player_ = nullptr;
};

// From a tap on a tile to the frame that shows it turned: the tap and the frame after it
// (arg 0 updates only, arg 1 also draws with SDL's software renderer). The rest of the
// turn runs untimed before the next tap. The board never closes.
void communityPlayerTurnFrame(benchmark::State& state) {
    CommunityPlayerBench bench(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        CommunityPlayerBench::frames(TURN_FRAMES);
        state.ResumeTiming();
        bench.tap(0);
        Director::getInstance().runFrame(FRAME);
    }
    if (state.range(0) != 0) {
        saveTimedFrame("communityPlayerTurnFrame");
    }
}

// The frame in which the last turn ends and the puzzle completes: the overlay comes and the
// board takes its completed look.
void communityPlayerCompletionFrame(benchmark::State& state) {
    CommunityPlayerBench bench(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        bench.layOut();
        bench.tap(63);
        CommunityPlayerBench::frames(TURN_FRAMES - 2);
        state.ResumeTiming();
        for (int frame = 0; frame < TURN_FRAMES && !bench.completed(); ++frame) {
            Director::getInstance().runFrame(FRAME);
        }
    }
    if (state.range(0) != 0) {
        saveTimedFrame("communityPlayerCompletionFrame");
    }
}

} // namespace

BENCHMARK(communityPlayerTurnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(communityPlayerCompletionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
