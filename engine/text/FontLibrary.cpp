/*
 * Reads the version of the SDL2_ttf library in use and hands out the process's one function table.
 */
#include "engine/FontLibrary.h"

namespace engine {

library::Release FontLibrary::release() const {
    const SDL_version* linked = TTF_Linked_Version();
    return {linked->major, linked->minor, linked->patch};
}

const FontLibrary* FontLibrary::get(std::string& error) {
    return library::loadOnce<FontLibrary>(error);
}

} // namespace engine
