/*
 * Maps a node-space rectangle to world space and passes it to the renderer as two triangles in a
 * single draw call.
 */
#include "engine/QuadDrawing.h"

#include "engine/Renderer.h"

namespace engine {

void drawQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& quad,
              const Texture* texture, const QuadCoordinates& coordinates,
              const QuadColors& colors) {
    // Each corner is transformed separately, so rotation survives. The order must match
    // QUAD_INDICES: corners 0, 1, 2 form one triangle and 2, 1, 3 the other, sharing the diagonal
    // from bottom right to top left.
    Vec2 corners[4] = {nodeToWorld.apply(Vec2(quad.getMinX(), quad.getMinY())),
                       nodeToWorld.apply(Vec2(quad.getMaxX(), quad.getMinY())),
                       nodeToWorld.apply(Vec2(quad.getMinX(), quad.getMaxY())),
                       nodeToWorld.apply(Vec2(quad.getMaxX(), quad.getMaxY()))};
    Vertex vertices[4] = {
        {corners[0].x, corners[0].y, coordinates.bottomLeft.x, coordinates.bottomLeft.y,
         colors.bottomLeft},
        {corners[1].x, corners[1].y, coordinates.bottomRight.x, coordinates.bottomRight.y,
         colors.bottomRight},
        {corners[2].x, corners[2].y, coordinates.topLeft.x, coordinates.topLeft.y, colors.topLeft},
        {corners[3].x, corners[3].y, coordinates.topRight.x, coordinates.topRight.y,
         colors.topRight},
    };
    renderer.drawTriangles(texture, vertices, 4, QUAD_INDICES, 6);
}

} // namespace engine
