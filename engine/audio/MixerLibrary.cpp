/*
 * Reports the version of the mixer library found at run time and fetches its function table
 * through loadOnce.
 */
#include "engine/MixerLibrary.h"

namespace engine {

library::Release MixerLibrary::release() const {
    const SDL_version* linked = Mix_Linked_Version();
    return {linked->major, linked->minor, linked->patch};
}

const MixerLibrary* MixerLibrary::get(std::string& error) {
    return library::loadOnce<MixerLibrary>(error);
}

} // namespace engine
