#pragma once

#include "support/LumoraProcess.h"

#include "LevelSolver.h"

#include <rapidjson/document.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The road of a player through the game, as automation scripts for `lumora --headless`
// with a fixed seed. A script cannot look at the screen, so a road is built by replaying it
// so far, reading the board from the scene tree and adding the taps that solve it.
namespace classicroad {

using Tree = rapidjson::Document;
using NodeTest = std::function<bool(const rapidjson::Value&)>;

// The logo animation and the slide to the first screen.
inline constexpr const char* AFTER_LOADING = "wait 4.8\n";
// The overlay's exit, the level number introduction and the board's entrance.
inline constexpr const char* AFTER_INTRO = "wait 3.2\n";

inline bool isType(const rapidjson::Value& node, const char* type) {
    return std::string(node["type"].GetString()) == type;
}

inline void collect(const rapidjson::Value& node, const NodeTest& test,
                    std::vector<const rapidjson::Value*>& found) {
    if (test(node)) {
        found.push_back(&node);
    }
    for (const rapidjson::Value& child : node["children"].GetArray()) {
        collect(child, test, found);
    }
}

inline std::vector<const rapidjson::Value*> findAll(const rapidjson::Value& tree,
                                                    const NodeTest& test) {
    std::vector<const rapidjson::Value*> found;
    collect(tree, test, found);
    return found;
}

inline const rapidjson::Value* findFirst(const rapidjson::Value& tree, const NodeTest& test) {
    std::vector<const rapidjson::Value*> found = findAll(tree, test);
    return found.empty() ? nullptr : found.front();
}

inline NodeTest typed(const char* type) {
    return [type](const rapidjson::Value& node) { return isType(node, type); };
}

inline NodeTest button(int tag) {
    return [tag](const rapidjson::Value& node) {
        return isType(node, "LumButton") && node["tag"].GetInt() == tag;
    };
}

inline NodeTest labelled(const std::string& text) {
    return [text](const rapidjson::Value& node) {
        return node.HasMember("text") && text == node["text"].GetString();
    };
}

// A tap a little off the centre of the node's screen box.
inline std::string tapOn(const rapidjson::Value& node) {
    const rapidjson::Value& box = node["box"];
    double x = box[0].GetDouble() + box[2].GetDouble() / 2 + 3;
    double y = box[1].GetDouble() + box[3].GetDouble() / 2 + 3;
    std::ostringstream line;
    line << "tap " << std::lround(x) << " " << std::lround(y) << "\n";
    return line.str();
}

inline rapidjson::Document levelFile() {
    rapidjson::Document file;
    file.Parse(readWholeFile(std::string(LUMORA_RESOURCE_DIR) + "/lum_levels.json").c_str());
    return file;
}

struct GameRun {
    LumoraRun process;
    std::vector<Tree> trees;
};

// Plays the script headless at 720 x 1280 on the data folder; `directory` holds the script
// and the output.
// The run with the node trees its script's `tree` commands printed.
inline GameRun gameRunOf(LumoraRun process) {
    GameRun run;
    run.process = std::move(process);
    std::istringstream lines(run.process.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"type\"", 0) == 0) {
            run.trees.emplace_back();
            run.trees.back().Parse(line.c_str());
        }
    }
    return run;
}

inline GameRun playGame(const std::string& script, const std::string& dataFolder,
                        const std::string& directory) {
    { std::ofstream(directory + "/script.txt", std::ios::binary) << script; }
    return gameRunOf(runLumora({"--headless", "--seed", "7", "--size", "720x1280", "--data-dir",
                                dataFolder, "--script", "script.txt"},
                               directory));
}

// The taps that turn the board of the tree into a solution of the level, each followed by
// the time the turn takes; none when the board does not show the level.
inline std::optional<std::string> solvingTaps(const Tree& tree, const rapidjson::Value& level) {
    std::vector<const rapidjson::Value*> tiles = findAll(tree, typed("LoopTile"));
    const leveltools::SolveReport report = leveltools::solveLevelValue(level, 1);
    if (tiles.empty() || tiles.size() != report.rotations.size()) {
        return std::nullopt;
    }
    std::string taps;
    for (size_t i = 0; i < tiles.size(); ++i) {
        int now = static_cast<int>(std::lround((*tiles[i])["rotation"].GetDouble())) / 90;
        int turns = ((report.rotations[i] / 90 - now) % 4 + 4) % 4;
        for (int k = 0; k < turns; ++k) {
            taps += tapOn(*tiles[i]) + "wait 0.2\n";
        }
    }
    return taps;
}

} // namespace classicroad
