#include "engine/FontLibrary.h"

#include "engine/Platform.h"

namespace engine {

namespace {

constexpr const char* LIBRARY_FILE = "libSDL2_ttf-2.0.so.0";

bool findAll(void* library, FontLibrary& ttf) {
    using platform::findFunction;
    return findFunction(library, "TTF_Init", ttf.init) &&
           findFunction(library, "TTF_Quit", ttf.quit) &&
           findFunction(library, "TTF_OpenFont", ttf.openFont) &&
           findFunction(library, "TTF_CloseFont", ttf.closeFont) &&
           findFunction(library, "TTF_SizeUTF8", ttf.sizeUtf8) &&
           findFunction(library, "TTF_RenderUTF8_Blended", ttf.renderUtf8Blended) &&
           findFunction(library, "TTF_FontLineSkip", ttf.fontLineSkip) &&
           findFunction(library, "TTF_FontHeight", ttf.fontHeight);
}

} // namespace

const FontLibrary* FontLibrary::get(std::string& error) {
    return platform::loadFunctionsOnce<FontLibrary>(LIBRARY_FILE, findAll, "SDL2_ttf 2.0", error);
}

} // namespace engine
