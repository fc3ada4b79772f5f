/*
 * Wraps SDL's shared-object loader for the table templates. fileFor chooses the file name, open
 * turns it into a handle, and find looks up each function in that handle.
 */
#include "engine/LibraryTable.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_thread.h>

#include <cstdlib>

namespace engine::library {

std::string Release::text() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

// `error` is written only on failure, so success leaves the caller's text as it was.
void* open(const std::string& file, std::string& error) {
    void* library = SDL_LoadObject(file.c_str());
    if (library == nullptr) {
        error = SDL_GetError();
    }
    return library;
}

void* find(void* library, const char* name) {
    // SDL sets an error for a missing function; a missing one is answered by the caller.
    void* function = SDL_LoadFunction(library, name);
    if (function == nullptr) {
        SDL_ClearError();
    }
    return function;
}

void endThread() {
    SDL_TLSCleanup();
}

std::string fileFor(const char* variable, const char* file) {
    const char* chosen = std::getenv(variable);
    return chosen != nullptr && *chosen != '\0' ? chosen : file;
}

} // namespace engine::library
