#pragma once

#include <SDL2/SDL.h>

// SDL keeps one error buffer per thread, made at its first error: make it before the inputs
// so that it does not count as a leak of the first broken picture. One source per harness
// includes this.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_ClearError();
    return 0;
}
