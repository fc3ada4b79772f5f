#pragma once

#include "engine/Renderer.h"

#include <optional>

namespace engine {

// How a texture lies on an upright rectangle of the target (x right, y down): along which
// target axis each texture axis runs and whether it runs backwards. Covers every quarter
// turn with or without mirroring.
struct QuadOrientation {
    // u runs along the target's y and v along its x.
    bool swapsAxes = false;
    // u (v) shrinks as its target coordinate grows.
    bool reversesU = false;
    bool reversesV = false;

    bool isUpright() const { return !swapsAxes && !reversesU && !reversesV; }
};

// A quad that covers whole target pixels with a whole-texel piece of its texture, drawn in
// one colour.
struct AlignedQuad {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    QuadOrientation orientation;
    Color4B color;

    // Texels land on pixels one to one, untinted and opaque.
    bool isPlainCopy() const;
};

// An upright untextured quad whose colour changes along one target axis at most.
struct ShadedRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The colour changes from `first` (top or left) to `last` along y, else along x.
    bool alongY = true;
    Color4B first;
    Color4B last;

    // The colour of the pixel row (along y) or column at `offset` from the first one.
    Color4B colorAt(int offset) const;
};

// `corners` are in target pixels, the first and last opposite each other as QUAD_INDICES
// draws them, with texture coordinates over a texture of the size. Nothing for quads that
// are turned by other than quarter turns, skewed, sample between texels, leave the
// texture, cover no pixel or change colour. Pixel edges are whole-pixel floors, as SDL's
// software rasteriser takes them.
std::optional<AlignedQuad> alignQuad(const Vertex corners[4], int texelsWide, int texelsHigh);
std::optional<ShadedRect> shadeRect(const Vertex corners[4]);

} // namespace engine
