#pragma once

#include "support/ScratchDirectory.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/Texture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A fresh director drawing through the SDL backend into a hidden 64 x 64 window with the
// software renderer; the writable directory is a fresh scratch folder.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int screen = 64;
    using Pixel = engine::Image::Pixel;

    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::FileUtils::getInstance().setWritablePath(scratch.path());
        engine::RenderWindowOptions options;
        options.width = screen;
        options.height = screen;
        options.headless = true;
        backend = engine::SdlRenderBackend::create(options);
        ASSERT_NE(backend, nullptr);
    }

    void TearDown() override {
        engine::Director::getInstance().reset();
        backend.reset();
        engine::FileUtils::getInstance().setWritablePath("");
    }

    // Runs a scene holding the node and draws one frame; the frame read back.
    std::unique_ptr<engine::Image> drawFrame(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance().runWithScene(scene);
        driver.step();
        return backend->getWindow().readPixels();
    }

    // A texture of the size, each pixel from `paint(x, y)` (top-left origin).
    engine::Texture* makeTexture(int width, int height,
                                 const std::function<Pixel(int, int)>& paint) {
        const auto picture = engine::Image::create(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture->setPixel(x, y, paint(x, y));
            }
        }
        return backend->getTextures().createTexture(*picture);
    }

    // The pixel at world point (x, y) of a frame (y up).
    static Pixel at(const engine::Image& frame, int x, int y) {
        return frame.getPixel(x, screen - 1 - y);
    }

    static void expectNear(Pixel actual, Pixel expected, int tolerance, const char* where) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
        EXPECT_NEAR(actual.a, expected.a, tolerance) << where;
    }

    ScratchDirectory scratch;
    engine::HeadlessDriver driver;
    std::unique_ptr<engine::SdlRenderBackend> backend;
};
