/*
 * Turns chosen levels into two plain-text tables with fixed-width columns. One prints a line per
 * level straight from its stored solve report; the other walks the list in blocks and condenses
 * each into ranges, averages and a bar. Nothing is solved again here, so the figures are those the
 * levels were chosen with.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cstdio>

namespace leveltools {

namespace {

constexpr size_t BLOCK = 10;
constexpr int BAR_STEP = 4;

// The values go through C varargs, so strings must be passed as c_str() and each type must match
// its pattern. A line holds at most 255 characters.
std::string format(const char* pattern, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

std::string sizeOf(const PuzzleBoard& grid) {
    return std::to_string(grid.getColumns()) + "x" + std::to_string(grid.getRows());
}

} // namespace

int tileCount(const PuzzleBoard& grid) {
    return static_cast<int>(
        std::count_if(grid.getCells().begin(), grid.getCells().end(),
                      [](const PuzzleBoard::Cell& cell) { return cell.type != LOOP_TILE_EMPTY; }));
}

std::string levelTable(const std::string& title, const std::vector<ChosenLevel>& levels) {
    std::string text = title + "\n";
    text +=
        "index  size  tiles  sets  solutions  free  rounds  guesses  difficulty  target  look\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const ChosenLevel& level = levels[i];
        const SolveReport& report = level.report;
        // The strings made here are temporaries, but they live until the whole statement ends, so
        // their pointers stay valid during the call.
        text += format("%5zu  %-5s %5d  %-4s  %9d  %4d  %6d  %7d  %10d  %6d  %s\n", i,
                       sizeOf(level.design.grid).c_str(), tileCount(level.design.grid),
                       setsUsedBy(level.design.grid).c_str(), report.solutions, report.freeTiles,
                       report.rounds, report.guesses, report.difficulty, level.target,
                       level.look.c_str());
    }
    return text;
}

std::string curveSummary(const std::string& title, const std::vector<ChosenLevel>& levels) {
    std::string text = title + "\n";
    text += "levels     sizes          tiles (avg)  difficulty min/avg/max  sets\n";
    // 25 levels give blocks 0-9, 10-19 and 20-24. An empty list runs no block, so the count
    // divided by below is at least 1.
    for (size_t start = 0; start < levels.size(); start += BLOCK) {
        const size_t end = std::min(levels.size(), start + BLOCK);
        int low = levels[start].report.difficulty, high = low, sum = 0, tiles = 0;
        std::string smallest = sizeOf(levels[start].design.grid), largest = smallest;
        int smallestCells = levels[start].design.grid.cellCount(), largestCells = smallestCells;
        std::string sets;
        for (size_t i = start; i < end; ++i) {
            const ChosenLevel& level = levels[i];
            const int difficulty = level.report.difficulty;
            low = std::min(low, difficulty);
            high = std::max(high, difficulty);
            sum += difficulty;
            tiles += tileCount(level.design.grid);
            const int cells = level.design.grid.cellCount();
            // Sizes are ranked by cell count, as text order would put "10x8" before "6x6". On a
            // tie the size met first stays, so 4x6 is not replaced by 6x4.
            if (cells < smallestCells) {
                smallestCells = cells;
                smallest = sizeOf(level.design.grid);
            }
            if (cells > largestCells) {
                largestCells = cells;
                largest = sizeOf(level.design.grid);
            }
            for (char set : setsUsedBy(level.design.grid)) {
                if (sets.find(set) == std::string::npos) {
                    sets += set;
                }
            }
        }
        // Letters were gathered in the order levels use them; sorting makes blocks comparable.
        std::sort(sets.begin(), sets.end());
        const int count = static_cast<int>(end - start);
        // Division rounds down: a sum of 347 over 10 levels averages 34, which draws 34 / 4 = 8
        // marks.
        const int average = sum / count;
        text +=
            format("%3zu-%-3zu  %5s..%-5s  %10d  %6d/%3d/%3d        %-4s %s\n", start, end - 1,
                   smallest.c_str(), largest.c_str(), tiles / count, low, average, high,
                   sets.c_str(), std::string(static_cast<size_t>(average / BAR_STEP), '#').c_str());
    }
    return text;
}

} // namespace leveltools
