#pragma once

#include <optional>
#include <string>

namespace leveltools {

struct DesignedFiles {
    std::string classicLevels;     // "lum_levels.json"
    std::string afterRandomLevels; // "afterRandom_levels.json"
    std::string report;            // "levels_report.txt"
};

// Both level files and the report from the texts of the two recipes; the same recipes always
// give the same bytes.
std::optional<DesignedFiles> designLevelFiles(const std::string& classicRecipe,
                                              const std::string& afterRandomRecipe,
                                              std::string* error);

// The same, reading "classic.json" and "after_random.json" from a folder.
std::optional<DesignedFiles> designLevelFilesFrom(const std::string& recipeFolder,
                                                  std::string* error);

} // namespace leveltools
