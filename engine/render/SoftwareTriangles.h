#pragma once

#include <SDL2/SDL_render.h>
#include <vector>

namespace engine {

// SDL 2.26's software renderer multiplies a textured triangle's area (in its half-pixel
// units) by a texel coordinate of the triangle's last corner in an int: past 2^31 it reads
// texels far outside the picture, drawing stray pixels or crashing. A picture of 1,152
// texels turned and drawn 864 pixels wide at 1440 x 2560 does. When a triangle of the list
// (`indices` into `vertices`, as SDL_RenderGeometry takes them, drawn with `texture` at the
// renderer's scale) would overflow, every triangle of the list is cut into quarters as often
// as the largest needs: pieces share their corners exactly, so SDL's fill rule leaves no seam
// between them. A list without such a triangle stays as it is.
void splitOverflowingTriangles(SDL_Renderer* renderer, SDL_Texture* texture,
                               std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

} // namespace engine
