#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

// SDL2_ttf's functions, found at run time: the font engine and the shaping libraries it
// needs load with the first text, rather than before the game's first frame.
struct FontLibrary {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SizeUTF8) sizeUtf8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderUtf8Blended = nullptr;
    decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;

    // The library, loaded once for the process; null when it cannot be, with the reason in
    // `error`.
    static const FontLibrary* get(std::string& error);
};

} // namespace engine
