/*
 * Runs the game headless with files it cannot use and checks how the start ends. A run gets its
 * own scratch directory and a script that waits, prints the node tree and quits; it counts as
 * started only when that tree can be read from standard output. Damage in the data folder must
 * still give a running game and exit code 0, while a damaged level file among the resources must
 * end the start with exit code 3 and a message.
 */
#include "support/LumoraProcess.h"

#include "support/ScratchDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace {

// An object whose one member is `depth` nested arrays.
std::string deeplyNested(int depth) {
    // A depth of 2 gives {"a":[[]]}. The brackets match at any depth, so the text is valid JSON
    // and only its nesting is out of the ordinary.
    return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// The built resources with one file replaced, the rest linked.
std::string resourcesWith(const ScratchDirectory& scratch, const std::string& name,
                          const std::string& content) {
    const std::filesystem::path folder = scratch.file("resources");
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(LUMORA_RESOURCE_DIR)) {
        // The replaced file gets no link, since a later write to that name could go through the
        // link into the built resources.
        if (entry.path().filename() != name) {
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    scratch.write("resources/" + name, content);
    return folder.string();
}

struct GameStart {
    LumoraRun run;
    bool started = false;
};

GameStart play(const ScratchDirectory& scratch, std::vector<std::string> arguments) {
    scratch.write("script.txt", "wait 1\ntree\nquit\n");
    arguments.insert(arguments.end(),
                     {"--headless", "--data-dir", scratch.file("data"), "--script", "script.txt"});
    GameStart result{runLumora(arguments, scratch.path())};
    rapidjson::Document tree;
    // Without a printed tree the parse leaves a null document, so started stays false.
    tree.Parse(result.run.out.c_str());
    result.started = tree.IsObject() && tree.HasMember("children");
    return result;
}

} // namespace

// Damaged data files are set aside and the game starts as for a missing file.
TEST(DamagedFilesTest, DeeplyNestedDataFilesAreRefusedAndTheGameStarts) {
    struct Case {
        std::string file;
        std::string keptAs;
    };
    // An empty keptAs means that only the start is checked for that file, not a copy of its
    // damaged content.
    const Case cases[] = {
        {"settings.json", "settings.json.unreadable"},
        {"levelsdirector", "levelsdirector.unreadable"},
        {"gameSoundSettings.json", ""},
        {"facebook.json", ""},
    };
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        const std::string damaged = deeplyNested(100000);
        scratch.write("data/" + c.file, damaged);
        const GameStart run =
            play(scratch, {"--facebook-identity", scratch.file("data/facebook.json")});
        EXPECT_EQ(run.run.exitCode, 0) << c.file << ": " << run.run.err.substr(0, 2000);
        EXPECT_TRUE(run.started) << c.file;
        if (!c.keptAs.empty()) {
            EXPECT_EQ(readWholeFile(scratch.file("data/" + c.keptAs)), damaged) << c.file;
        }
    }
}

// A broken install says so and stops instead of starting a game without levels.
TEST(DamagedFilesTest, ADamagedPackagedLevelFileStopsTheStartClearly) {
    // Three kinds of damage: nesting too deep, text cut off in the middle, and a sound object that
    // holds no levels.
    for (const std::string& damaged :
         {deeplyNested(1000000), std::string("{\"levels\": [{\"data\": ["), std::string("{}")}) {
        ScratchDirectory scratch;
        const GameStart run =
            play(scratch, {"--resources", resourcesWith(scratch, "lum_levels.json", damaged)});
        EXPECT_EQ(run.run.exitCode, 3) << damaged.substr(0, 40);
        EXPECT_FALSE(run.started);
        EXPECT_NE(run.run.err.find("\"lum_levels.json\" is missing or damaged"), std::string::npos)
            << run.run.err;
    }
}
