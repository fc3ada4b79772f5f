#include "BoardDesigner.h"
#include "LevelSolver.h"

#include <benchmark/benchmark.h>

using namespace leveltools;

namespace {

PuzzleBoard designedBoard(int columns, int rows, uint32_t seed) {
    DesignRandom random(seed);
    DesignRequest request;
    request.columns = columns;
    request.rows = rows;
    request.symmetry = Symmetry::MirrorX;
    request.density = 60;
    std::optional<Design> design;
    while (!design) {
        design = drawDesign(request, random);
    }
    return design->grid;
}

void solveRepeatedly(benchmark::State& state, const PuzzleBoard& grid) {
    for (auto _ : state) {
        LevelSolver solver(grid);
        benchmark::DoNotOptimize(solver.solve(2));
    }
}

void BM_SolveDesigned8x10(benchmark::State& state) {
    solveRepeatedly(state, designedBoard(8, 10, 1));
}

void BM_SolveDesigned9x12(benchmark::State& state) {
    solveRepeatedly(state, designedBoard(9, 12, 2));
}

// Stubs everywhere: very many solutions, counting stops at two.
void BM_SolveAllStubs9x12(benchmark::State& state) {
    PuzzleBoard grid(9, 12);
    for (int index = 0; index < grid.cellCount(); ++index) {
        grid.place(grid.addressOf(index), LOOP_TILE_END);
    }
    solveRepeatedly(state, grid);
}

// A designed board with one corner bent straight, so no solution exists.
void BM_ProveUnsolvable9x12(benchmark::State& state) {
    PuzzleBoard grid = designedBoard(9, 12, 3);
    for (int index = 0; index < grid.cellCount(); ++index) {
        if (shapeOf(grid.getCells()[index].type) == LoopShape::Corner) {
            grid.place(grid.addressOf(index), LOOP_TILE_LINE);
            break;
        }
    }
    solveRepeatedly(state, grid);
}

} // namespace

BENCHMARK(BM_SolveDesigned8x10);
BENCHMARK(BM_SolveDesigned9x12);
BENCHMARK(BM_SolveAllStubs9x12);
BENCHMARK(BM_ProveUnsolvable9x12);
