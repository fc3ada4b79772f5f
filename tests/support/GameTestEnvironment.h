#pragma once

#include "support/ScratchDirectory.h"

#include "Core/LevelsDirector.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

#include <string>

// A fresh data directory and a fresh resource folder for one test; the shared level director
// and settings store start empty and are dropped again afterwards.
class GameTestEnvironment {
public:
    GameTestEnvironment() : oldResourceRoot_(engine::FileUtils::getInstance().getResourceRoot()) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(data.path());
        files.setResourceRoot(resources.path());
        files.setSearchPaths({});
        engine::SettingsStore::getInstance().reset();
        LevelsDirector::destroyInstance();
    }
    ~GameTestEnvironment() {
        LevelsDirector::destroyInstance();
        engine::SettingsStore::getInstance().reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath("");
        files.setResourceRoot(oldResourceRoot_);
        files.setSearchPaths({});
    }
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    ScratchDirectory data;
    ScratchDirectory resources;

private:
    std::string oldResourceRoot_;
};
