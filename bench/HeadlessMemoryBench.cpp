#include "support/ClassicRoad.h"
#include "support/ScratchDirectory.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

using namespace classicroad;

namespace {

// The road from a fresh start through the tutorial and three classic levels, drawing a
// frame of each level; none when a board cannot be read.
std::optional<std::string> threeLevelRoad(const ScratchDirectory& scratch) {
    rapidjson::Document levels = levelFile();
    int probes = 0;
    auto lastTree = [&](const std::string& road) -> std::optional<Tree> {
        GameRun run = playGame(road + "tree\n", scratch.file("probe" + std::to_string(++probes)),
                               scratch.path());
        if (run.trees.empty()) {
            return std::nullopt;
        }
        return std::move(run.trees.back());
    };
    std::string road = AFTER_LOADING;
    const rapidjson::Value* level = &levels["tutorialLevel"];
    for (int next = 0; next <= 3; ++next) {
        std::optional<Tree> shown = lastTree(road);
        std::optional<std::string> taps =
            shown ? solvingTaps(*shown, *level) : std::optional<std::string>();
        if (!taps) {
            return std::nullopt;
        }
        road += "screenshot level.png\n" + *taps + "wait 1.2\ntap 360 640\n" + AFTER_INTRO;
        if (next < 3) {
            level = &levels["levels"][next];
        }
    }
    return road + "quit\n";
}

// Peak resident memory of `lumora --headless` playing the tutorial and three levels.
void peakMemoryOfThreeHeadlessLevels(benchmark::State& state) {
    ScratchDirectory scratch;
    std::optional<std::string> road = threeLevelRoad(scratch);
    if (!road) {
        state.SkipWithError("a board could not be read from the scene tree");
        return;
    }
    long peak = 0;
    int runs = 0;
    for (auto _ : state) {
        GameRun run =
            playGame(*road, scratch.file("data" + std::to_string(++runs)), scratch.path());
        peak = run.process.peakKilobytes;
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

} // namespace

BENCHMARK(peakMemoryOfThreeHeadlessLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
