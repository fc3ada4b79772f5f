/*
 * Gives each test its own writable directory and a reset settings store, both reached through
 * process-wide singletons that would otherwise carry state from one test into the next.
 */
#pragma once

#include "support/ScratchDirectory.h"

#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// A fresh writable directory and settings store for each test.
class PromotionFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(data.path());
        engine::SettingsStore::getInstance().reset();
    }
    void TearDown() override {
        // Reset while the writable path still names this test's directory; the path is changed
        // afterwards.
        engine::SettingsStore::getInstance().reset();
        engine::FileUtils::getInstance().setWritablePath("");
    }

    // A missing file reads as an empty string; binary mode keeps line ends as they were written.
    std::string readData(const std::string& name) const {
        std::ifstream file(data.file(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Built before SetUp and destroyed after TearDown, so the directory exists as long as the path
    // points to it.
    ScratchDirectory data;
};
