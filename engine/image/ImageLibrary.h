#pragma once

#include <SDL_image.h>

#include <string>

namespace engine {

// SDL2_image's functions, found at run time: the picture decoders and the many libraries
// they need load with the first picture, on the picture thread, rather than before the game's
// first frame.
struct ImageLibrary {
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_LoadPNG_RW) loadPng = nullptr;
    decltype(&IMG_LoadJPG_RW) loadJpeg = nullptr;
    decltype(&IMG_SavePNG_RW) savePng = nullptr;

    // The library, loaded once for the process; null when it cannot be, with the reason in
    // `error`.
    static const ImageLibrary* get(std::string& error);
};

} // namespace engine
