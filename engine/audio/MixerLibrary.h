#pragma once

#include "engine/LibraryTable.h"

#include <SDL_mixer.h>

#include <string>

namespace engine {

#define LUMORA_MIXER_FUNCTIONS(X)                                                                  \
    X(Mix_Linked_Version)                                                                          \
    X(Mix_Init)                                                                                    \
    X(Mix_Quit)                                                                                    \
    X(Mix_OpenAudio)                                                                               \
    X(Mix_CloseAudio)                                                                              \
    X(Mix_AllocateChannels)                                                                        \
    X(Mix_LoadWAV)                                                                                 \
    X(Mix_FreeChunk)                                                                               \
    X(Mix_GetChunk)                                                                                \
    X(Mix_PlayChannel)                                                                             \
    X(Mix_HaltChannel)                                                                             \
    X(Mix_Volume)                                                                                  \
    X(Mix_SetPanning)                                                                              \
    X(Mix_LoadMUS)                                                                                 \
    X(Mix_FreeMusic)                                                                               \
    X(Mix_PlayMusic)                                                                               \
    X(Mix_HaltMusic)                                                                               \
    X(Mix_PlayingMusic)                                                                            \
    X(Mix_VolumeMusic)

// SDL2_mixer's functions: the mixer and the many decoders it needs load when sound is first
// wanted, rather than before the game's first frame. Mix_LoadWAV and Mix_PlayChannel are
// functions of their own from 2.6 on.
struct MixerLibrary {
    LUMORA_LIBRARY_FUNCTIONS(LUMORA_MIXER_FUNCTIONS)

    static constexpr const char* kName = "SDL2_mixer";
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";
    static constexpr const char* kFileVariable = "LUMORA_MIXER_LIBRARY";
    static constexpr library::Release kOldest{2, 6, 0};
    library::Release release() const;

    // The library, loaded once for the process; null when it cannot be, with the reason in
    // `error`.
    static const MixerLibrary* get(std::string& error);
};

} // namespace engine
