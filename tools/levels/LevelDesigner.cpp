/*
 * Turns the texts of two recipes into two level JSON texts and one report. designLevelFilesFrom
 * loads the recipes from a folder and hands them to designLevelFiles, which parses both before
 * choosing levels for either. The two designLevels runs share one set of taken boards, so the
 * classic levels pick first and swapping the runs could change both results. The outer JSON
 * members are joined by hand from finished pieces, and nothing is written to disk. A failure
 * leaves its message in error and returns no files.
 */
#include "LevelDesigner.h"

#include "LevelFiles.h"
#include "LevelReport.h"

#include <fstream>
#include <sstream>

namespace leveltools {

namespace {

// Places such as sections[0] can occur in both recipes, so the file name goes in front of the
// message.
std::optional<LevelRecipe> readNamed(const std::string& name, const std::string& text,
                                     std::string* error) {
    auto recipe = readLevelRecipe(text, error);
    if (!recipe) {
        *error = name + ": " + *error;
    }
    return recipe;
}

// Entries index the counters directly and must lie in 0 to 17, which readEditorBoards ensures when
// it reads the palette.
bool checkPalette(const std::vector<std::vector<int>>& rows, std::string* error) {
    std::vector<int> seen(18, 0);
    for (const auto& row : rows) {
        for (int type : row) {
            ++seen[type];
        }
    }
    // A type with a negative shape set must not appear and the others must appear exactly once, so
    // a missing tile is refused as well as a doubled one.
    for (int type = 0; type < static_cast<int>(seen.size()); ++type) {
        const bool placeable = shapeSetOf(static_cast<LOOP_TILE>(type)) >= 0;
        if (seen[type] != (placeable ? 1 : 0)) {
            *error = "the palette must hold every placeable shape once; type " +
                     std::to_string(type) + " appears " + std::to_string(seen[type]) + " times";
            return false;
        }
    }
    return true;
}

// Zero emptyColumns means the recipe gave no width, since a written one starts at 1.
bool checkEditorBoards(const LevelRecipe& recipe, std::string* error) {
    if (!recipe.tutorial || recipe.palette.empty() || recipe.emptyColumns == 0) {
        *error = "classic.json needs \"tutorial\", \"palette\" and \"emptyLevel\"";
        return false;
    }
    return checkPalette(recipe.palette, error);
}

std::string reportHeader() {
    return "Level report. Difficulty = " + std::to_string(FREE_TILE_WEIGHT) + " x free tiles + " +
           std::to_string(ROUND_WEIGHT) + " x deduction rounds + " + std::to_string(GUESS_WEIGHT) +
           " x guesses.\nfree: tiles with more than one set of open sides; rounds: waves of "
           "local deduction until it stalls;\nguesses: search nodes beyond deduction; "
           "solutions: counted up to tiles whose turns do not matter, stopping at 2.\n\n";
}

// An empty file gives empty text and no error, so callers must test error, not the returned text.
std::string readWhole(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::optional<DesignedFiles> designLevelFiles(const std::string& classicRecipe,
                                              const std::string& afterRandomRecipe,
                                              std::string* error) {
    const auto classic = readNamed("classic.json", classicRecipe, error);
    if (!classic || !checkEditorBoards(*classic, error)) {
        return std::nullopt;
    }
    const auto afterRandom = readNamed("after_random.json", afterRandomRecipe, error);
    if (!afterRandom) {
        return std::nullopt;
    }
    std::set<std::string> taken;
    // Each step runs only when the one before it succeeded, so the first message survives and the
    // single test of tutorial below covers all three.
    const auto classicLevels = designLevels(*classic, taken, error);
    const auto afterRandomLevels =
        classicLevels ? designLevels(*afterRandom, taken, error) : std::nullopt;
    const auto tutorial =
        afterRandomLevels ? tutorialJson(*classic->tutorial, error) : std::nullopt;
    if (!tutorial) {
        return std::nullopt;
    }
    const std::string palette = paletteJson(classic->palette);
    DesignedFiles files;
    files.classicLevels =
        "{\n\"levels\":" + levelsArrayJson(*classicLevels) + ",\n\"tutorialLevel\":" + *tutorial +
        ",\n\"levelElements\":" + palette + ",\n\"levelElementsNewShapes\":" + palette +
        ",\n\"emptyLevel\":" + emptyLevelJson(classic->emptyColumns, classic->emptyRows) + "\n}\n";
    files.afterRandomLevels = "{\n\"levels\":" + levelsArrayJson(*afterRandomLevels) + "\n}\n";
    files.report = reportHeader() + curveSummary("lum_levels.json \"levels\"", *classicLevels) +
                   "\n" + curveSummary("afterRandom_levels.json \"levels\"", *afterRandomLevels) +
                   "\n" + levelTable("lum_levels.json \"levels\"", *classicLevels) + "\n" +
                   levelTable("afterRandom_levels.json \"levels\"", *afterRandomLevels);
    return files;
}

std::optional<DesignedFiles> designLevelFilesFrom(const std::string& recipeFolder,
                                                  std::string* error) {
    // error doubles as the success flag here, so it must be empty on entry; an old message would
    // end the run.
    const std::string classic = readWhole(recipeFolder + "/classic.json", error);
    const std::string afterRandom =
        error->empty() ? readWhole(recipeFolder + "/after_random.json", error) : std::string();
    if (!error->empty()) {
        return std::nullopt;
    }
    return designLevelFiles(classic, afterRandom, error);
}

} // namespace leveltools
