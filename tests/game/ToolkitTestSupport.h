/*
 * Surrounds each scene test with a reset of the engine's process-wide singletons, so that no state
 * passes from one test to the next. Set-up goes from the window to the screen metrics, then to the
 * search paths and scale factor read from them, and starts the scene last. The director has no
 * renderer except inside drawFrames, so plain steps of the driver run the scene without drawing
 * it.
 */
#pragma once

#include "../engine/ScratchDirectory.h"

#include "SoundDirector.h"
#include "SpaceDirector.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// A running scene on a headless phone screen with the packaged pictures of its size class,
// a fresh data directory, and the director stepped by hand. Frames are not drawn unless a
// test asks (`drawFrames`), which keeps scene tests quick.
class ToolkitTest : public ::testing::Test {
protected:
    explicit ToolkitTest(int width = 720, int height = 1280) : width_(width), height_(height) {}

    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::FileUtils::getInstance().setWritablePath(data.path());
        engine::RenderWindowOptions options;
        options.width = width_;
        options.height = height_;
        options.headless = true;
        backend = engine::SdlRenderBackend::create(options);
        ASSERT_NE(backend, nullptr);
        engine::Director::getInstance().setRenderer(nullptr);
        // Dropping the old instance first makes the next call build a new one, so metrics from an
        // earlier test's screen size are not reused.
        SpaceDirector::destroyInstance();
        auto metrics = SpaceDirector::getInstance();
        engine::FileUtils::getInstance().setSearchPaths(metrics->getResourceSearchPaths());
        engine::Director::getInstance().setContentScaleFactor(metrics->getContentScaleFactor());
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        driver.step();
    }

    void TearDown() override {
        // The director lets go of its scene while the backend still exists; the backend is
        // destroyed after it.
        engine::Director::getInstance().reset();
        backend.reset();
        SpaceDirector::destroyInstance();
        engine::AudioEngine::getInstance().end();
        // The audio engine is shared by the whole process, so a volume changed by one test would
        // carry over to the next.
        engine::AudioEngine::getInstance().setEffectsVolume(1.0f);
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setWritablePath("");
    }

    // Attaches the renderer for these frames and detaches it again, so later steps go back to not
    // drawing.
    void drawFrames(int frames = 1) {
        engine::Director::getInstance().setRenderer(&backend->getRenderer());
        driver.step(frames);
        engine::Director::getInstance().setRenderer(nullptr);
    }

    float screenWidth() const { return static_cast<float>(width_); }
    float screenHeight() const { return static_cast<float>(height_); }

    ScratchDirectory data;
    engine::HeadlessDriver driver;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    engine::Scene* scene = nullptr;

private:
    int width_;
    int height_;
};
