#pragma once

#include "engine/Renderer.h"

#include <cstdint>

namespace engine {

// Takes a frame's drawing without drawing it and keeps a hash of everything that decides
// its pixels: textures, vertices, colours, indices and clips. Two frames with the same
// fingerprint look the same, so a window can keep the one it shows.
class FrameFingerprint : public Renderer {
public:
    void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    uint64_t value() const { return hash_; }

private:
    void mix(const void* bytes, size_t count);

    uint64_t hash_ = 1469598103934665603ull;
};

} // namespace engine
