#pragma once

#include "engine/Application.h"

#include <span>

// The game's application object: starts the outside services, prepares paths and scale for
// the device, preloads sounds and pictures, loads the level data and runs the first scene.
class GameApplication : public engine::Application {
public:
    // The settings data version this build writes.
    static constexpr int GAME_VERSION = 1100;

    bool didFinishLaunching() override;
    void didShowFirstFrame() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // The pictures warmed in the texture cache at launch, in order.
    static std::span<const char* const> preloadedPictures();

private:
    static void startServices();
    static void prepareScreen();
    static void preloadPictures();
    static void noteFirstSession();
    static void noteInstallDate();
};
