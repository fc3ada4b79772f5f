#pragma once

#include "engine/Renderer.h"

#include <vector>

namespace engine {

// Passes drawing on to another renderer, joining consecutive triangles of the same
// texture into one call. Anything else (another texture, a clip) sends the joined run
// first, so the picture is the same as drawing one by one.
class BatchingRenderer : public Renderer {
public:
    explicit BatchingRenderer(Renderer& target) : target_(target) {}
    ~BatchingRenderer() override { flush(); }
    BatchingRenderer(const BatchingRenderer&) = delete;
    BatchingRenderer& operator=(const BatchingRenderer&) = delete;

    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void flush();
    size_t getCallCount() const { return calls_; }

private:
    Renderer& target_;
    const Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    size_t calls_ = 0;
};

} // namespace engine
