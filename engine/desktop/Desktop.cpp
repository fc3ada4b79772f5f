/*
 * Decides whether a screen is present, from the mode the host forced or else by detection.
 * Detection runs anew on each call, so its answer can change once SDL video starts.
 */
#include "engine/Desktop.h"

#include "engine/Platform.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

enum class Mode { Detect, Headless, Display };

std::atomic<Mode> mode{Mode::Detect};

bool isScreenlessDriver(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool detectedHeadless() {
    // A running video subsystem knows its real driver; before that, the requested driver and then
    // the display server have to serve.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return isScreenlessDriver(SDL_GetCurrentVideoDriver());
    }
    if (isScreenlessDriver(std::getenv("SDL_VIDEODRIVER"))) {
        return true;
    }
    return !platform::hasDisplayServer();
}

} // namespace

bool Desktop::isHeadless() {
    Mode current = mode.load();
    return current == Mode::Detect ? detectedHeadless() : current == Mode::Headless;
}

void Desktop::setHeadless(bool headless) {
    mode = headless ? Mode::Headless : Mode::Display;
}

void Desktop::detectHeadless() {
    mode = Mode::Detect;
}

} // namespace engine
