/*
 * Looks up the functions of the SDL add-ons by name in a constant table. openLibrary turns an
 * accepted file name into a non-null handle, and findFunction then searches the whole table
 * whatever handle it is given. Nothing here changes the table, so lookups need no lock.
 */
#include "engine/Platform.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <string>

// A page cannot load shared libraries: the SDL add-ons are linked in, and the engine's
// function tables find their functions here by name.
namespace engine::platform {

namespace {

struct LinkedFunction {
    const char* name;
    void* address;
};

// The key is the spelling of the function itself, so name and address cannot drift apart, and a
// misspelt entry does not compile.
#define LUMORA_LINKED(function)                                                                    \
    { #function, reinterpret_cast < void*>(&function) }

const LinkedFunction LINKED[] = {
    LUMORA_LINKED(Mix_Init),
    LUMORA_LINKED(Mix_Quit),
    LUMORA_LINKED(Mix_OpenAudio),
    LUMORA_LINKED(Mix_CloseAudio),
    LUMORA_LINKED(Mix_AllocateChannels),
    LUMORA_LINKED(Mix_LoadWAV),
    LUMORA_LINKED(Mix_FreeChunk),
    LUMORA_LINKED(Mix_GetChunk),
    LUMORA_LINKED(Mix_PlayChannel),
    LUMORA_LINKED(Mix_HaltChannel),
    LUMORA_LINKED(Mix_Volume),
    LUMORA_LINKED(Mix_SetPanning),
    LUMORA_LINKED(Mix_LoadMUS),
    LUMORA_LINKED(Mix_FreeMusic),
    LUMORA_LINKED(Mix_PlayMusic),
    LUMORA_LINKED(Mix_HaltMusic),
    LUMORA_LINKED(Mix_PlayingMusic),
    LUMORA_LINKED(Mix_VolumeMusic),
    LUMORA_LINKED(IMG_Load),
    LUMORA_LINKED(IMG_LoadPNG_RW),
    LUMORA_LINKED(IMG_LoadJPG_RW),
    LUMORA_LINKED(IMG_SavePNG_RW),
    LUMORA_LINKED(TTF_Init),
    LUMORA_LINKED(TTF_Quit),
    LUMORA_LINKED(TTF_OpenFont),
    LUMORA_LINKED(TTF_CloseFont),
    LUMORA_LINKED(TTF_SizeUTF8),
    LUMORA_LINKED(TTF_RenderUTF8_Blended),
    LUMORA_LINKED(TTF_FontLineSkip),
    LUMORA_LINKED(TTF_FontHeight),
};

#undef LUMORA_LINKED

} // namespace

// Any add-on's file name opens the one table of linked functions.
void* openLibrary(const std::string& name, std::string& error) {
    // Searching backwards from position 0 tests the start only: "libSDL2_mixer.so" is accepted,
    // "mixer.so" is not.
    if (name.rfind("libSDL2_", 0) == 0) {
        // The cast only drops const to fit the handle type; findFunction ignores the handle.
        return const_cast<LinkedFunction*>(LINKED);
    }
    error = name + " is not linked into the browser build";
    return nullptr;
}

void* findFunction(void*, const char* name) {
    for (const LinkedFunction& function : LINKED) {
        if (std::strcmp(function.name, name) == 0) {
            return function.address;
        }
    }
    // A function has to be listed in LINKED to be found; other names end here.
    return nullptr;
}

} // namespace engine::platform
