#pragma once

#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <vector>

// A fresh director with a 400 x 700 screen for every test, emptied again afterwards so
// that LeakSanitizer sees every object freed.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setFrameSize({400, 700});
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    engine::Director& director() { return engine::Director::getInstance(); }

    engine::HeadlessDriver driver;
};

// An EngineTest whose empty scene is already running.
class RunningSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        director().runWithScene(scene);
        driver.step();
    }

    engine::Scene* scene = nullptr;
};

// Remembers what nodes draw.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    void beginFrame() override { draws.clear(); }
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                       size_t vertexCount, const uint16_t* indices, size_t indexCount) override {
        draws.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
        drawsInsideClip.push_back(clipDepth);
    }
    void pushClip(const engine::Rect& worldRect) override {
        clips.push_back(worldRect);
        ++clipDepth;
    }
    void popClip() override { --clipDepth; }

    std::vector<Draw> draws;
    std::vector<int> drawsInsideClip;
    std::vector<engine::Rect> clips;
    int clipDepth = 0;
};

// Counts how many of its instances are alive.
class CountedRef : public engine::Ref {
public:
    static inline int alive = 0;
    CountedRef() { ++alive; }
    ~CountedRef() override { --alive; }
};
