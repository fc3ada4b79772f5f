#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

class Renderer;
class Texture;

// Texture coordinates of a quad's corners.
struct QuadCoordinates {
    Vec2 bottomLeft;
    Vec2 bottomRight;
    Vec2 topLeft;
    Vec2 topRight;
};

// Colours of a quad's corners, in the same order.
struct QuadColors {
    Color4B bottomLeft;
    Color4B bottomRight;
    Color4B topLeft;
    Color4B topRight;
};

// `quad` is in node space; the corners go through the full node-to-world transform.
void drawQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& quad,
              const Texture* texture, const QuadCoordinates& coordinates, const QuadColors& colors);

} // namespace engine
