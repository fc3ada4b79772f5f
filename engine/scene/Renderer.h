#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture;

// A corner of a triangle: position in world points (y up, origin at the lower left of
// the screen), texture coordinates (0..1 across the texture; beyond 1 on repeating
// textures) and a colour that multiplies the texture (straight alpha).
struct Vertex {
    float x, y;
    float u, v;
    Color4B color;
};

// Where nodes draw. A backend (the SDL renderer, a render-to-texture target, a test
// recorder) implements it; the director hands the one installed to the running scene
// every frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Triangles from `indices` into `vertices`; a null texture means plain colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount) = 0;
    // Limits drawing to the rectangle (world points) intersected with the current limit
    // until the matching popClip.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

// Two triangles over the corners bottom-left, bottom-right, top-left, top-right.
inline constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

} // namespace engine
