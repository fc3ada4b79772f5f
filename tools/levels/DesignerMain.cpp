// Writes the level files and their report from the recipes:
//   lumora_level_designer RECIPE_FOLDER OUTPUT_FOLDER
#include "LevelDesigner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Written beside the target and renamed over it, so a failed run never leaves half a file.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    // Kept in the target's own folder, because a rename can't replace a file across file systems.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing before the check brings buffered write errors into the stream state; the end of
        // the block then closes the file before the rename.
        file.flush();
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        std::fprintf(stderr, "cannot replace %s: %s\n", path.c_str(), failure.message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECIPE_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::string error;
    // The whole catalogue is designed before the output folder is touched, so a recipe that fails
    // leaves the old files as they are.
    const auto files = leveltools::designLevelFilesFrom(argv[1], &error);
    if (!files) {
        std::fprintf(stderr, "level designer: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path out = argv[2];
    std::error_code failure;
    std::filesystem::create_directories(out, failure);
    // Stops at the first file that can't be written. Files replaced before it stay new, and the
    // report comes last, so it isn't updated unless both level files were.
    const bool written = writeFile(out / "lum_levels.json", files->classicLevels) &&
                         writeFile(out / "afterRandom_levels.json", files->afterRandomLevels) &&
                         writeFile(out / "levels_report.txt", files->report);
    if (!written) {
        return 1;
    }
    std::fputs(files->report.c_str(), stdout);
    return 0;
}
