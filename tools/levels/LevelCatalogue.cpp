/*
 * Picks a recipe's levels section by section, each with a single solution and no arrangement of
 * shapes repeated. For a generated section, drawCandidates collects a pool of boards from
 * drawDesign that LevelSolver finds unique, and addGenerated gives each level the candidate whose
 * difficulty is nearest its target; drawn sections are checked and kept in their order. The set of
 * taken boards runs through all sections and is updated for the caller, and levels.size() serves
 * as the next level's number. Colours come last, once the whole order is known.
 */
#include "LevelCatalogue.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace leveltools {

namespace {

// Bounds the search when few boards qualify: 10 levels with 3 choices each want 30 candidates and
// give up after 12000 attempts.
constexpr int ATTEMPTS_PER_CANDIDATE = 400;
constexpr int COLOR_COUNT = 9;
constexpr uint32_t SECTION_SEED_STEP = 0x9E3779B9u;

struct Candidate {
    Design design;
    SolveReport report;
    std::string look;
};

// Boards that differ only in shape sets count as the same board.
std::string shapeKey(const PuzzleBoard& grid) {
    // The size is part of the key because the digits alone could not tell 2 x 3 from 3 x 2.
    // Rotations are left out, so boards with the same shapes in the same cells match however they
    // are turned.
    std::string key =
        std::to_string(grid.getColumns()) + "x" + std::to_string(grid.getRows()) + ":";
    for (const PuzzleBoard::Cell& cell : grid.getCells()) {
        key += static_cast<char>('0' + static_cast<int>(shapeOf(cell.type)));
    }
    return key;
}

template <typename T> const T& pick(const std::vector<T>& choices, DesignRandom& random) {
    return choices[random.between(0, static_cast<int>(choices.size()) - 1)];
}

DesignRequest drawRequest(const LevelRecipe& recipe, const GeneratedSection& section,
                          DesignRandom& random, std::string* look) {
    DesignRequest request;
    std::string motif;
    const int shapes = static_cast<int>(section.sizes.size() + section.motifs.size());
    // Sizes and motifs share one draw. With 3 sizes and 2 motifs shape runs from 0 to 4, and 4
    // means motifs[4 - 3], the second motif.
    const int shape = random.between(0, shapes - 1);
    if (shape < static_cast<int>(section.sizes.size())) {
        request.columns = section.sizes[shape].first;
        request.rows = section.sizes[shape].second;
    } else {
        motif = section.motifs[shape - section.sizes.size()];
        // A motif name the recipe lacks throws here. The motif also fixes the board's size.
        request.motif = recipe.motifs.at(motif);
        request.columns = static_cast<int>(request.motif[0].size());
        request.rows = static_cast<int>(request.motif.size());
    }
    std::vector<Symmetry> fitting;
    std::copy_if(
        section.symmetries.begin(), section.symmetries.end(), std::back_inserter(fitting),
        [&](Symmetry symmetry) { return symmetryFits(symmetry, request.columns, request.rows); });
    // Each size and motif of the section needs a symmetry that fits it; with Rotate90 alone, a 4 x
    // 5 board would leave nothing to pick from.
    request.symmetry = pick(fitting, random);
    request.density = random.between(section.densityLow, section.densityHigh);
    request.sets = section.sets;
    request.paint = pick(section.paints, random);
    *look = symmetryName(request.symmetry) + (motif.empty() ? "" : " " + motif);
    return request;
}

std::vector<Candidate> drawCandidates(const LevelRecipe& recipe, const GeneratedSection& section,
                                      const std::set<std::string>& taken, DesignRandom& random) {
    const int wanted = section.count * section.choices;
    std::set<std::string> keys;
    std::vector<Candidate> pool;
    for (int attempt = 0;
         attempt < wanted * ATTEMPTS_PER_CANDIDATE && static_cast<int>(pool.size()) < wanted;
         ++attempt) {
        std::string look;
        auto design = drawDesign(drawRequest(recipe, section, random, &look), random);
        if (!design || (section.maxFigures > 0 && figureCount(*design) > section.maxFigures)) {
            continue;
        }
        const std::string key = shapeKey(design->grid);
        if (keys.count(key) != 0 || taken.count(key) != 0) {
            continue;
        }
        // Recorded before solving, so a board with several solutions is not solved again when it
        // is drawn a second time.
        keys.insert(key);
        // A second solution is enough to rule a board out, so counting stops there.
        SolveReport report = LevelSolver(design->grid).solve(2);
        if (report.isUnique()) {
            pool.push_back({std::move(*design), std::move(report), std::move(look)});
        }
    }
    return pool;
}

size_t nearestTo(const std::vector<Candidate>& pool, const std::vector<bool>& used, int target) {
    size_t best = pool.size();
    for (size_t i = 0; i < pool.size(); ++i) {
        if (used[i]) {
            continue;
        }
        // The strict comparison keeps the earlier candidate on a tie: for target 50, difficulties
        // 40 and 60 give whichever comes first. Until something is chosen, best is pool.size().
        if (best == pool.size() || std::abs(pool[i].report.difficulty - target) <
                                       std::abs(pool[best].report.difficulty - target)) {
            best = i;
        }
    }
    return best;
}

bool addGenerated(const LevelRecipe& recipe, const GeneratedSection& section, DesignRandom& random,
                  std::set<std::string>& taken, std::vector<ChosenLevel>& levels,
                  std::string* error) {
    std::vector<Candidate> pool = drawCandidates(recipe, section, taken, random);
    // Checked before anything is added, so a short pool leaves levels and taken as they were, and
    // nearestTo finds an unused candidate on every pass below.
    if (static_cast<int>(pool.size()) < section.count) {
        *error = "only " + std::to_string(pool.size()) + " unique boards for " +
                 std::to_string(section.count) + " levels from level " +
                 std::to_string(levels.size());
        return false;
    }
    std::vector<bool> used(pool.size(), false);
    for (int i = 0; i < section.count; ++i) {
        const int target = recipe.targetFor(static_cast<int>(levels.size()));
        const size_t chosen = nearestTo(pool, used, target);
        used[chosen] = true;
        taken.insert(shapeKey(pool[chosen].design.grid));
        // The 0 is the colour, filled in later by paintColors.
        levels.push_back({pool[chosen].design, pool[chosen].report, 0, target, pool[chosen].look});
    }
    return true;
}

// Stops at the first drawn level that repeats a board or is not unique; the ones before it stay in
// levels and taken.
bool addDrawn(const LevelRecipe& recipe, const RecipeSection& section, std::set<std::string>& taken,
              std::vector<ChosenLevel>& levels, std::string* error) {
    for (const Design& design : section.drawn) {
        if (taken.count(shapeKey(design.grid)) != 0) {
            *error = "drawn level " + std::to_string(levels.size()) + " repeats an earlier board";
            return false;
        }
        SolveReport report = LevelSolver(design.grid).solve(2);
        if (!report.isUnique()) {
            *error = "drawn level " + std::to_string(levels.size()) + " has " +
                     std::to_string(report.solutions) + " solutions (counting stops at 2)";
            return false;
        }
        taken.insert(shapeKey(design.grid));
        const int target = recipe.targetFor(static_cast<int>(levels.size()));
        levels.push_back({design, std::move(report), 0, target, "drawn"});
    }
    return true;
}

// Each colour differs from the two before it, so neighbouring levels never look alike.
void paintColors(uint32_t seed, std::vector<ChosenLevel>& levels) {
    DesignRandom random(seed);
    for (size_t i = 0; i < levels.size(); ++i) {
        int color = random.between(1, COLOR_COUNT);
        // At most two of the nine colours are barred, so a redraw can succeed; with fewer than
        // three colours this loop could run forever.
        while ((i >= 1 && color == levels[i - 1].color) ||
               (i >= 2 && color == levels[i - 2].color)) {
            color = random.between(1, COLOR_COUNT);
        }
        levels[i].color = color;
    }
}

} // namespace

// Letters follow the order of the sets, not of the cells: sets 0 and 2 give "AC".
std::string setsUsedBy(const PuzzleBoard& grid) {
    std::string letters;
    for (int set = 0; set < SHAPE_SET_COUNT; ++set) {
        const bool used = std::any_of(
            grid.getCells().begin(), grid.getCells().end(),
            [set](const PuzzleBoard::Cell& cell) { return shapeSetOf(cell.type) == set; });
        if (used) {
            letters += static_cast<char>('A' + set);
        }
    }
    return letters;
}

// Flood fill over the solved picture: each unseen tile starts a figure, and the stack spreads
// along open sides, so two separate 2 x 2 loops count as 2. In the drawn rotations lines meet from
// both sides, so testing the side of one cell is enough.
int figureCount(const Design& design) {
    const PuzzleBoard& grid = design.grid;
    std::vector<char> seen(grid.cellCount(), 0);
    int figures = 0;
    for (int start = 0; start < grid.cellCount(); ++start) {
        if (seen[start] || grid.getCells()[start].type == LOOP_TILE_EMPTY) {
            continue;
        }
        ++figures;
        std::vector<int> stack = {start};
        seen[start] = 1;
        while (!stack.empty()) {
            const int index = stack.back();
            stack.pop_back();
            const unsigned mask =
                openSideMask(grid.getCells()[index].type, design.drawnRotations[index] / 90);
            for (int side = 0; side < SIDE_COUNT; ++side) {
                const ColumnRow next =
                    neighbourAddress(grid.addressOf(index), static_cast<SIDES>(side));
                if ((mask >> side & 1u) && grid.contains(next) && !seen[grid.indexOf(next)]) {
                    seen[grid.indexOf(next)] = 1;
                    stack.push_back(grid.indexOf(next));
                }
            }
        }
    }
    return figures;
}

std::optional<std::vector<ChosenLevel>>
designLevels(const LevelRecipe& recipe, std::set<std::string>& taken, std::string* error) {
    std::vector<ChosenLevel> levels;
    for (size_t i = 0; i < recipe.sections.size(); ++i) {
        const RecipeSection& section = recipe.sections[i];
        // Each section has its own generator, so the number of draws in one does not shift the
        // next. i + 1 keeps the first section off the plain seed that paintColors uses; the
        // unsigned arithmetic wraps on overflow.
        DesignRandom random(recipe.seed + static_cast<uint32_t>(i + 1) * SECTION_SEED_STEP);
        const bool added = section.generated ? addGenerated(recipe, *section.generated, random,
                                                            taken, levels, error)
                                             : addDrawn(recipe, section, taken, levels, error);
        if (!added) {
            return std::nullopt;
        }
    }
    paintColors(recipe.seed, levels);
    return levels;
}

} // namespace leveltools
