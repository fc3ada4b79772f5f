#pragma once

#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <set>
#include <string>

// Every picture loads as a square of PICTURE_PIXELS; names in `missingPictures` fail.
constexpr int PICTURE_PIXELS = 96;

// A fresh director with a running scene on a screen of the given size for every test,
// emptied again afterwards so LeakSanitizer sees every object freed.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { startScreen(720, 1280); }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::TextureCache::getInstance().setLoader(nullptr);
        SpaceDirector::destroyInstance();
    }

    // Restarts the director on a screen of this size, with an empty running scene.
    void startScreen(float width, float height) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        SpaceDirector::destroyInstance();
        director.setFrameSize({width, height});
        engine::TextureCache::getInstance().setLoader([this](const std::string& path) {
            return missingPictures.count(path) > 0
                       ? nullptr
                       : engine::Texture::create(PICTURE_PIXELS, PICTURE_PIXELS, nullptr,
                                                 [](void*) {});
        });
        scene = engine::Scene::create();
        director.runWithScene(scene);
        driver.step();
    }

    engine::Director& director() { return engine::Director::getInstance(); }

    engine::HeadlessDriver driver;
    engine::Scene* scene = nullptr;
    std::set<std::string> missingPictures;
};

// A parsed level text that stays alive for the test.
inline rapidjson::Document parsedLevel(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}
