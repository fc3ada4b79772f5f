/*
 * Loads the SDL mixer library at run time and fills a table of pointers to its functions. The
 * first call to get makes the attempt, and each later call hands out the same result. A missing
 * library or function shows as a null table with an error text.
 */
#include "engine/MixerLibrary.h"

#include "engine/Platform.h"

#include <memory>

namespace engine {

namespace {

constexpr const char* LIBRARY_FILE = "libSDL2_mixer-2.0.so.0";

// Stops at the first name that is not found and looks up none after it, so the table is usable
// only when this returns true.
bool findAll(void* library, MixerLibrary& mixer) {
    using platform::findFunction;
    return findFunction(library, "Mix_Init", mixer.init) &&
           findFunction(library, "Mix_Quit", mixer.quit) &&
           findFunction(library, "Mix_OpenAudio", mixer.openAudio) &&
           findFunction(library, "Mix_CloseAudio", mixer.closeAudio) &&
           findFunction(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
           findFunction(library, "Mix_LoadWAV", mixer.loadWav) &&
           findFunction(library, "Mix_FreeChunk", mixer.freeChunk) &&
           findFunction(library, "Mix_GetChunk", mixer.getChunk) &&
           findFunction(library, "Mix_PlayChannel", mixer.playChannel) &&
           findFunction(library, "Mix_HaltChannel", mixer.haltChannel) &&
           findFunction(library, "Mix_Volume", mixer.volume) &&
           findFunction(library, "Mix_SetPanning", mixer.setPanning) &&
           findFunction(library, "Mix_LoadMUS", mixer.loadMusic) &&
           findFunction(library, "Mix_FreeMusic", mixer.freeMusic) &&
           findFunction(library, "Mix_PlayMusic", mixer.playMusic) &&
           findFunction(library, "Mix_HaltMusic", mixer.haltMusic) &&
           findFunction(library, "Mix_PlayingMusic", mixer.playingMusic) &&
           findFunction(library, "Mix_VolumeMusic", mixer.volumeMusic);
}

std::unique_ptr<MixerLibrary> open(std::string& error) {
    void* library = platform::openLibrary(LIBRARY_FILE, error);
    if (library == nullptr) {
        return nullptr;
    }
    auto mixer = std::make_unique<MixerLibrary>();
    if (!findAll(library, *mixer)) {
        // The partly filled table is destroyed on return, so no caller sees it.
        error = std::string(LIBRARY_FILE) + " lacks functions this program needs (2.6 or later)";
        return nullptr;
    }
    return mixer;
}

} // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
    // Declared ahead of `loaded`, whose initialiser writes to it. Both are initialised once, so a
    // failed load is not tried again: later calls return null with the same text.
    static std::string failure;
    // Never freed: the library stays open, and sounds may be freed late in the exit.
    static const MixerLibrary* loaded = open(failure).release();
    // Assigned on success too, so the returned pointer is what tells the outcome.
    error = failure;
    return loaded;
}

} // namespace engine
