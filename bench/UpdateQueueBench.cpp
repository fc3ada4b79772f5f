#include "Online/Connectivity.h"
#include "Online/DeploymentConfig.h"
#include "Online/Stores/LevelsRequestsDataModel.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/TaskQueue.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

// A fresh data folder; requests go to a closed loopback port, so only the main thread's
// share of a pass is timed.
struct QueueFolder {
    QueueFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path);
        engine::FileUtils::getInstance().setWritablePath(path.string() + "/");
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS,
                                            "http://127.0.0.1:9/");
        Connectivity::setProbe([] { return true; });
    }
    ~QueueFolder() {
        Connectivity::setProbe(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path = std::filesystem::temp_directory_path() / "lumora-queue-bench";
};

void addReports(LevelsRequestsDataModel& queue, int count) {
    for (int i = 0; i < count; ++i) {
        queue.addRequestLevelUpdate("player", "level" + std::to_string(i), LEVEL_UPDATE::LIKED, 1);
    }
}

// One report added to a queue of 100, with its save.
void BM_UpdateQueueAddReportTo100(benchmark::State& state) {
    QueueFolder folder;
    auto* queue = new LevelsRequestsDataModel();
    queue->stopSchedule();
    addReports(*queue, 100);
    int value = 0;
    for (auto _ : state) {
        queue->addRequestLevelUpdate("player", "level50", LEVEL_UPDATE::LIKED, value ^= 1);
    }
    queue->release();
}
BENCHMARK(BM_UpdateQueueAddReportTo100)->Unit(benchmark::kMillisecond);

// One pass over 100 waiting reports: the file read, the counts raised and saved, 100
// requests handed to the HTTP worker.
void BM_UpdateQueuePassOf100(benchmark::State& state) {
    QueueFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove(folder.path / LevelsRequestsDataModel::FILE_NAME, ignored);
        auto* queue = new LevelsRequestsDataModel();
        queue->stopSchedule();
        addReports(*queue, 100);
        state.ResumeTiming();
        queue->checkForRequestQueue(0);
        state.PauseTiming();
        queue->release();
        engine::mainThreadQueue().drain();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdateQueuePassOf100)->Unit(benchmark::kMillisecond);

} // namespace
