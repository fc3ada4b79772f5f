#pragma once

#include "engine/LibraryTable.h"

#include <SDL_ttf.h>

#include <string>

namespace engine {

#define LUMORA_FONT_FUNCTIONS(X)                                                                   \
    X(TTF_Linked_Version)                                                                          \
    X(TTF_Init)                                                                                    \
    X(TTF_Quit)                                                                                    \
    X(TTF_OpenFont)                                                                                \
    X(TTF_CloseFont)                                                                               \
    X(TTF_SizeUTF8)                                                                                \
    X(TTF_RenderUTF8_Blended)                                                                      \
    X(TTF_FontLineSkip)                                                                            \
    X(TTF_FontHeight)

// SDL2_ttf's functions: the font engine and the shaping libraries it needs load when first
// wanted, rather than before the program's main.
struct FontLibrary {
    LUMORA_LIBRARY_FUNCTIONS(LUMORA_FONT_FUNCTIONS)

    static constexpr const char* kName = "SDL2_ttf";
    static constexpr const char* kFile = "libSDL2_ttf-2.0.so.0";
    static constexpr const char* kFileVariable = "LUMORA_FONT_LIBRARY";
    static constexpr library::Release kOldest{2, 0, 0};
    library::Release release() const;

    // The library, loaded once for the process; null when it cannot be, with the reason in
    // `error`.
    static const FontLibrary* get(std::string& error);
};

} // namespace engine
