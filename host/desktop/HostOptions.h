#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How `lumora` was asked to run.
struct HostOptions {
    // The device frame the game sees, in points (top-left origin for scripts).
    int width = 400;
    int height = 700;
    bool headless = false;
    // Runs the engine's own demo instead of the game.
    bool demo = false;
    // Empty: the engine's defaults (LUMORA_DATA_DIR, XDG folders, the build's resources).
    std::string dataDirectory;
    std::string resourceDirectory;
    std::string scriptFile;
    std::optional<uint32_t> seed;
    // The desktop Facebook identity file; empty: the one in the data directory.
    std::string facebookIdentityFile;
    // Whether the desktop offers interstitial advertisements.
    bool interstitials = false;
    // Opens the day's time challenge once the game has started.
    bool timeChallenge = false;
};
