#pragma once

#include "support/ScreenTest.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <string>

// A running scene on a headless phone screen with the packaged pictures of its size class,
// a fresh data directory, and the director stepped by hand. Frames are not drawn unless a
// test asks (`drawFrames`), which keeps scene tests quick.
class ToolkitTest : public ScreenTest {
protected:
    explicit ToolkitTest(int width = 720, int height = 1280) : ScreenTest(width, height) {}

    void SetUp() override {
        ScreenTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        driver.step();
    }

    void TearDown() override {
        ScreenTest::TearDown();
        engine::AudioEngine::getInstance().end();
        engine::AudioEngine::getInstance().setEffectsVolume(1.0f);
    }

    void drawFrames(int frames = 1) {
        engine::Director::getInstance().setRenderer(&backend->getRenderer());
        driver.step(frames);
        engine::Director::getInstance().setRenderer(nullptr);
    }

    float screenWidth() const { return width(); }
    float screenHeight() const { return height(); }

    engine::Scene* scene = nullptr;
};
