#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer's functions, found at run time: the mixer and the many decoders it needs load
// when sound is first wanted, rather than before the game's first frame.
struct MixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
    decltype(&Mix_LoadMUS) loadMusic = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;

    // The library, loaded once for the process; null when it cannot be, with the reason in
    // `error`.
    static const MixerLibrary* get(std::string& error);
};

} // namespace engine
