#pragma once

#include "support/ScratchDirectory.h"

#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <memory>

// A device of a given frame size as the game sees it at start-up: the built resources with
// the size class's folder, its content scale, headless SDL drawing (so labels have sizes),
// fresh settings and a fresh writable directory. Frames are not drawn unless a test
// installs the backend's renderer. Everything is dropped again afterwards.
class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(int width = 720, int height = 1280) : width_(width), height_(height) {}

    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(data.path());
        files.setResourceRoot(LUMORA_RESOURCE_DIR);
        engine::SettingsStore::getInstance().reset();
        engine::RenderWindowOptions options;
        options.width = width_;
        options.height = height_;
        options.headless = true;
        backend = engine::SdlRenderBackend::create(options);
        ASSERT_NE(backend, nullptr);
        // Frames are stepped without drawing, which would only slow the tests down; labels
        // and pictures still get their sizes from the backend.
        engine::Director::getInstance().setRenderer(nullptr);
        SpaceDirector::destroyInstance();
        auto metrics = SpaceDirector::getInstance();
        files.setSearchPaths(metrics->getResourceSearchPaths());
        engine::Director::getInstance().setContentScaleFactor(metrics->getContentScaleFactor());
    }

    void TearDown() override {
        engine::Director::getInstance().reset();
        backend.reset();
        SpaceDirector::destroyInstance();
        engine::SettingsStore::getInstance().reset();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({});
        files.setWritablePath("");
    }

    // Runs a new scene holding the node and steps one frame so that it is running.
    engine::Scene* show(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance().runWithScene(scene);
        driver.step();
        return scene;
    }

    float width() const { return static_cast<float>(width_); }
    float height() const { return static_cast<float>(height_); }

    ScratchDirectory data;
    engine::HeadlessDriver driver;
    std::unique_ptr<engine::SdlRenderBackend> backend;

private:
    int width_;
    int height_;
};
