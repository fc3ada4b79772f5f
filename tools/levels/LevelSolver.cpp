/*
 * Counts the solutions of a board by narrowing, for each cell, the set of open-side masks it may
 * still show. The constructor lists each tile's distinct masks and its neighbours; solve then
 * starts with all candidates, propagates over the whole board and hands what stays undecided to
 * search. Search splits the undecided cells into independent parts and multiplies their counts,
 * while searchComponent guesses one cell, propagates on a copy and calls search again. The guess
 * counter is shared by the whole recursion and reset by solve.
 */
#include "LevelSolver.h"

#include <algorithm>
#include <bit>

namespace leveltools {

namespace {

constexpr int QUARTER_TURN = 90;

bool isOpen(unsigned mask, int side) {
    return (mask >> side & 1u) != 0;
}

// Opposite sides are two steps apart: side 1 faces 3, and 3 faces (3 + 2) % 4 = 1.
int opposite(int side) {
    return (side + 2) % SIDE_COUNT;
}

// A domain is a bit set over a cell's candidates: bit k set means masks[k] is still possible.
// 0b0100 is decided, and its candidate is 2.
bool isDecided(uint8_t domain) {
    return std::popcount(domain) == 1;
}

int onlyCandidate(uint8_t domain) {
    return std::countr_zero(domain);
}

} // namespace

// 12 free tiles, 4 rounds and 1 guess give 12 + 12 + 10 = 34.
int difficultyOf(const SolveReport& report) {
    return FREE_TILE_WEIGHT * report.freeTiles + ROUND_WEIGHT * report.rounds +
           GUESS_WEIGHT * report.guesses;
}

LevelSolver::LevelSolver(const PuzzleBoard& grid) : grid_(grid), cells_(grid.cellCount()) {
    for (int index = 0; index < grid.cellCount(); ++index) {
        Cell& cell = cells_[index];
        const LOOP_TILE type = grid.getCells()[index].type;
        for (int turns = 0; turns < SIDE_COUNT; ++turns) {
            const unsigned mask = openSideMask(type, turns);
            // A mask already listed is skipped, so the smallest number of turns that shows it is
            // kept and rotated lookalikes are not counted as separate solutions.
            if (std::find(cell.masks, cell.masks + cell.count, mask) == cell.masks + cell.count) {
                cell.masks[cell.count] = mask;
                cell.turns[cell.count] = turns;
                ++cell.count;
            }
        }
        // Turning a tile moves its open sides without changing their number, so the first mask
        // serves for all of them.
        cell.degree = std::popcount(cell.masks[0]);
        const ColumnRow address = grid.addressOf(index);
        for (int side = 0; side < SIDE_COUNT; ++side) {
            const ColumnRow next = neighbourAddress(address, static_cast<SIDES>(side));
            cell.neighbours[side] = grid.contains(next) ? grid.indexOf(next) : -1;
        }
    }
}

// Keeps the candidates of a cell whose every side can be matched by some remaining candidate of
// the neighbour there. A result of 0 means the domains contradict each other.
uint8_t LevelSolver::filtered(int index, const Domains& domains) const {
    const Cell& cell = cells_[index];
    bool canOpen[SIDE_COUNT];
    bool canClose[SIDE_COUNT];
    for (int side = 0; side < SIDE_COUNT; ++side) {
        const int next = cell.neighbours[side];
        canOpen[side] = false;
        // Beyond the edge nothing can meet a line, so that side can only be closed.
        canClose[side] = next < 0;
        if (next < 0) {
            continue;
        }
        const Cell& other = cells_[next];
        for (int k = 0; k < other.count; ++k) {
            if ((domains[next] >> k & 1u) == 0) {
                continue;
            }
            const bool open = isOpen(other.masks[k], opposite(side));
            canOpen[side] = canOpen[side] || open;
            canClose[side] = canClose[side] || !open;
        }
    }
    uint8_t kept = 0;
    for (int k = 0; k < cell.count; ++k) {
        if ((domains[index] >> k & 1u) == 0) {
            continue;
        }
        bool fits = true;
        for (int side = 0; side < SIDE_COUNT && fits; ++side) {
            fits = isOpen(cell.masks[k], side) ? canOpen[side] : canClose[side];
        }
        if (fits) {
            kept |= static_cast<uint8_t>(1u << k);
        }
    }
    return kept;
}

// Every cell in a wave is narrowed against the domains the wave started with, so the number
// of waves measures how long the chain of deductions is.
bool LevelSolver::propagate(Domains& domains, std::vector<int> dirty, int* waves) const {
    // Marks cells already waiting for the next wave, so a cell with several changed neighbours is
    // queued once. Domains only lose bits, so the loop ends. After a false return the domains may
    // be partly narrowed and must not be used further.
    std::vector<char> queued(cells_.size(), 0);
    std::vector<std::pair<int, uint8_t>> changes;
    while (!dirty.empty()) {
        changes.clear();
        for (int index : dirty) {
            queued[index] = 0;
            const uint8_t narrowed = filtered(index, domains);
            if (narrowed == 0) {
                return false;
            }
            if (narrowed != domains[index]) {
                changes.emplace_back(index, narrowed);
            }
        }
        dirty.clear();
        if (changes.empty()) {
            break;
        }
        // A last wave that changes nothing is not counted.
        if (waves != nullptr) {
            ++*waves;
        }
        for (const auto& [index, narrowed] : changes) {
            domains[index] = narrowed;
            for (int next : cells_[index].neighbours) {
                if (next >= 0 && !queued[next]) {
                    queued[next] = 1;
                    dirty.push_back(next);
                }
            }
        }
    }
    return true;
}

// Flood fill over undecided neighbours. Decided cells act as walls, so no choice in one part can
// affect another. Smaller parts come first, which lets a cheap dead end stop the search before
// larger parts are tried.
std::vector<std::vector<int>> LevelSolver::components(const Domains& domains,
                                                      const std::vector<int>& scope) const {
    std::vector<std::vector<int>> found;
    std::vector<char> seen(cells_.size(), 0);
    for (int start : scope) {
        if (seen[start] || isDecided(domains[start])) {
            continue;
        }
        std::vector<int> component = {start};
        seen[start] = 1;
        for (size_t i = 0; i < component.size(); ++i) {
            for (int next : cells_[component[i]].neighbours) {
                if (next >= 0 && !seen[next] && !isDecided(domains[next])) {
                    seen[next] = 1;
                    component.push_back(next);
                }
            }
        }
        found.push_back(std::move(component));
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return found;
}

// Each line has two ends, so the open ends inside a part of the board, together with the
// decided lines entering it, must be even.
bool LevelSolver::hasEvenOpenEnds(const Domains& domains, const std::vector<int>& component) const {
    std::vector<char> inside(cells_.size(), 0);
    for (int index : component) {
        inside[index] = 1;
    }
    int ends = 0;
    for (int index : component) {
        ends += cells_[index].degree;
        for (int side = 0; side < SIDE_COUNT; ++side) {
            const int next = cells_[index].neighbours[side];
            if (next < 0 || inside[next]) {
                continue;
            }
            const Cell& other = cells_[next];
            // An undecided neighbour would have joined the component, so one outside it has a
            // single candidate to read. Degrees adding up to 3 with one line entering make 4,
            // which is even; without that line the part has no solution.
            ends += isOpen(other.masks[onlyCandidate(domains[next])], opposite(side)) ? 1 : 0;
        }
    }
    return ends % 2 == 0;
}

int LevelSolver::pickBranchCell(const Domains& domains, const std::vector<int>& component) const {
    int best = -1;
    int bestOptions = SIDE_COUNT + 1;
    int bestFixedSides = -1;
    for (int index : component) {
        const int options = std::popcount(domains[index]);
        if (options < 2) {
            continue;
        }
        int fixedSides = 0;
        for (int next : cells_[index].neighbours) {
            fixedSides += next < 0 || isDecided(domains[next]) ? 1 : 0;
        }
        // Fewest candidates win; on a tie, the cell with more sides already fixed by the edge or
        // decided neighbours.
        if (options < bestOptions || (options == bestOptions && fixedSides > bestFixedSides)) {
            best = index;
            bestOptions = options;
            bestFixedSides = fixedSides;
        }
    }
    return best;
}

// Expects domains that have been propagated without contradiction. When first is given, it
// receives a whole board with every part in scope filled in, and is left untouched if the result
// is 0.
int LevelSolver::search(const Domains& domains, const std::vector<int>& scope, int limit,
                        Domains* first) {
    const std::vector<std::vector<int>> parts = components(domains, scope);
    for (const auto& part : parts) {
        if (!hasEvenOpenEnds(domains, part)) {
            return 0;
        }
    }
    Domains combined;
    if (first != nullptr) {
        combined = domains;
    }
    // With no undecided part left, the board itself is the one solution. Otherwise counts multiply
    // up to the limit: parts with 2 and 2 solutions under limit 2 give min(2, 4) = 2.
    int total = 1;
    for (const auto& part : parts) {
        Domains partFirst;
        const int count = searchComponent(domains, part, limit, first ? &partFirst : nullptr);
        if (count == 0) {
            return 0;
        }
        total = std::min(limit, total * count);
        if (first != nullptr) {
            for (int index : part) {
                // Only this part's cells are taken, since in partFirst the other parts are still
                // undecided.
                combined[index] = partFirst[index];
            }
        }
    }
    if (first != nullptr) {
        *first = std::move(combined);
    }
    return total;
}

int LevelSolver::searchComponent(const Domains& domains, const std::vector<int>& component,
                                 int limit, Domains* first) {
    const int cell = pickBranchCell(domains, component);
    // Counted once per branching cell, not per candidate tried.
    ++guesses_;
    int total = 0;
    for (int k = 0; k < cells_[cell].count && total < limit; ++k) {
        if ((domains[cell] >> k & 1u) == 0) {
            continue;
        }
        // Each candidate starts from its own copy, so a failed trial leaves nothing behind for the
        // next.
        Domains trial = domains;
        trial[cell] = static_cast<uint8_t>(1u << k);
        std::vector<int> dirty;
        for (int next : cells_[cell].neighbours) {
            if (next >= 0) {
                dirty.push_back(next);
            }
        }
        if (!propagate(trial, std::move(dirty), nullptr)) {
            continue;
        }
        Domains found;
        const bool wantFirst = first != nullptr && total == 0;
        // Only the remaining allowance is passed down, so the sum cannot exceed the limit. The
        // component is scope enough because propagation from this cell cannot get past decided
        // cells.
        const int count = search(trial, component, limit - total, wantFirst ? &found : nullptr);
        if (count > 0 && wantFirst) {
            *first = std::move(found);
        }
        total += count;
    }
    return total;
}

// Needs every domain decided; a candidate reached by 3 turns gives 270 degrees.
std::vector<int> LevelSolver::rotationsOf(const Domains& domains) const {
    std::vector<int> rotations(cells_.size(), 0);
    for (size_t index = 0; index < cells_.size(); ++index) {
        rotations[index] = cells_[index].turns[onlyCandidate(domains[index])] * QUARTER_TURN;
    }
    return rotations;
}

SolveReport LevelSolver::solve(int solutionLimit) {
    const int limit = std::max(1, solutionLimit);
    guesses_ = 0;
    SolveReport report;
    Domains domains(cells_.size());
    std::vector<int> all(cells_.size());
    for (size_t index = 0; index < cells_.size(); ++index) {
        // Sets one bit per candidate: 2 candidates give 0b11, 4 give 0b1111.
        domains[index] = static_cast<uint8_t>((1u << cells_[index].count) - 1);
        all[index] = static_cast<int>(index);
        report.freeTiles += cells_[index].count > 1 ? 1 : 0;
    }
    // A contradiction here means no solution: the report keeps 0 solutions and no rotations, and
    // its difficulty comes from the free tiles and the rounds so far.
    if (!propagate(domains, all, &report.rounds)) {
        report.difficulty = difficultyOf(report);
        return report;
    }
    report.undecided = static_cast<int>(
        std::count_if(domains.begin(), domains.end(), [](uint8_t d) { return !isDecided(d); }));
    Domains first;
    report.solutions = search(domains, all, limit, &first);
    if (report.solutions > 0) {
        report.rotations = rotationsOf(first);
    }
    report.guesses = guesses_;
    report.difficulty = difficultyOf(report);
    return report;
}

SolveReport solveLevelValue(const rapidjson::Value& level, int solutionLimit) {
    return LevelSolver(PuzzleBoard::atRest(Level(0, level))).solve(solutionLimit);
}

// Turns a copy, so the given board stays as it is. A list of the wrong length counts as unsolved,
// and degrees become quarter turns by whole division: 270 gives 3.
bool isSolvedWith(const PuzzleBoard& board, const std::vector<int>& rotations) {
    if (static_cast<int>(rotations.size()) != board.cellCount()) {
        return false;
    }
    PuzzleBoard turned = board;
    for (int index = 0; index < board.cellCount(); ++index) {
        const ColumnRow address = board.addressOf(index);
        turned.place(address, board.cellAt(address).type, rotations[index] / QUARTER_TURN);
    }
    return turned.isSolved();
}

} // namespace leveltools
