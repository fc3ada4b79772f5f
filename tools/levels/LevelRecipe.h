#pragma once

#include "BoardDesigner.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace leveltools {

// A run of levels drawn at random from these choices; the designer draws `choices` unique
// candidates per level and keeps those nearest the difficulty curve.
struct GeneratedSection {
    int count = 0;
    int choices = 6;
    std::vector<std::pair<int, int>> sizes;
    // Names of motifs; when given, they decide the size and the cells that carry lines.
    std::vector<std::string> motifs;
    std::vector<Symmetry> symmetries;
    int densityLow = 50;
    int densityHigh = 70;
    std::vector<int> sets = {0};
    std::vector<SetPaint> paints = {SetPaint::Uniform};
    // Largest number of separate line figures; 0 means any.
    int maxFigures = 0;
};

// Either levels drawn by hand, in order, or a generated run.
struct RecipeSection {
    std::vector<Design> drawn;
    std::optional<GeneratedSection> generated;

    int levelCount() const;
};

struct TutorialRecipe {
    Design design;
    ColumnRow marked;
    int taps = 2;
    int color = 2;
};

struct LevelRecipe {
    uint32_t seed = 1;
    // Target difficulty by level index, as points joined by straight lines.
    std::vector<std::pair<int, int>> curve;
    // Every restEvery-th level aims at restPercent of the curve, a breather.
    int restEvery = 0;
    int restPercent = 100;
    std::map<std::string, std::vector<std::string>> motifs;
    std::vector<RecipeSection> sections;
    std::optional<TutorialRecipe> tutorial;
    std::vector<std::vector<int>> palette;
    int emptyColumns = 0;
    int emptyRows = 0;

    int levelCount() const;
    // The target difficulty of level i.
    int targetFor(int index) const;
};

// The name recipes give a symmetry ("mirror-x", "rotate-90", ...).
std::string symmetryName(Symmetry symmetry);

// Reads a recipe file's text; sets error (with the place) and returns nothing when malformed.
std::optional<LevelRecipe> readLevelRecipe(const std::string& text, std::string* error);

} // namespace leveltools
