#pragma once

#include "engine/Image.h"

#include <SDL2/SDL_surface.h>

#include <memory>

namespace engine {

// The SDL surface that holds a picture's pixels, for the engine's SDL code and for tests that
// write pictures in formats the engine does not.
struct ImageSurface {
    // The picture keeps the surface.
    static SDL_Surface* of(const Image& image);
    // Takes ownership of the surface and converts it to RGBA; null when that fails.
    static std::unique_ptr<Image> adopt(SDL_Surface* surface);
};

} // namespace engine
