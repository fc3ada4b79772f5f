#pragma once

#include "engine/SettingsStore.h"

// The names and numbers the whole game shares.
namespace lumora {

// The slides between screens.
constexpr float TRANSITION_SECONDS = 0.45f;
// Titles, buttons and numbers.
constexpr const char* DISPLAY_FONT = "fonts/Capsuula.ttf";
// Names and running text.
constexpr const char* TEXT_FONT = "fonts/NotoSans-Regular.ttf";

// The player's settings.
inline engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

} // namespace lumora
