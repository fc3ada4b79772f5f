#pragma once

#include "engine/LibraryTable.h"

#include <SDL_image.h>

#include <string>

namespace engine {

#define LUMORA_IMAGE_FUNCTIONS(X)                                                                  \
    X(IMG_Linked_Version)                                                                          \
    X(IMG_Load)                                                                                    \
    X(IMG_LoadPNG_RW)                                                                              \
    X(IMG_LoadJPG_RW)                                                                              \
    X(IMG_SavePNG_RW)

// SDL2_image's functions: the picture decoders and the many libraries they need load when
// first wanted, rather than before the program's main.
struct ImageLibrary {
    LUMORA_LIBRARY_FUNCTIONS(LUMORA_IMAGE_FUNCTIONS)

    static constexpr const char* kName = "SDL2_image";
    static constexpr const char* kFile = "libSDL2_image-2.0.so.0";
    static constexpr const char* kFileVariable = "LUMORA_IMAGE_LIBRARY";
    static constexpr library::Release kOldest{2, 0, 0};
    library::Release release() const;

    // The library, loaded once for the process; null when it cannot be, with the reason in
    // `error`.
    static const ImageLibrary* get(std::string& error);
};

} // namespace engine
