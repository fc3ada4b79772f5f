#include "engine/MixerLibrary.h"

#include "engine/Platform.h"

namespace engine {

namespace {

constexpr const char* LIBRARY_FILE = "libSDL2_mixer-2.0.so.0";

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

} // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
    return platform::loadFunctionsOnce<MixerLibrary>(LIBRARY_FILE, findAll, "SDL2_mixer 2.6",
                                                     error);
}

} // namespace engine
