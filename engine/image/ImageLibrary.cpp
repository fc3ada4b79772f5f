/*
 * Reports the release of the loaded SDL2_image and hands out its process-wide function table,
 * loaded on first use.
 */
#include "engine/ImageLibrary.h"

namespace engine {

library::Release ImageLibrary::release() const {
    const SDL_version* linked = IMG_Linked_Version();
    return {linked->major, linked->minor, linked->patch};
}

const ImageLibrary* ImageLibrary::get(std::string& error) {
    return library::loadOnce<ImageLibrary>(error);
}

} // namespace engine
