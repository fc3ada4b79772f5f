#pragma once

namespace engine {

// Keys the engine reports. The host maps its own keys (Escape, Backspace, the device's
// back button) onto these.
enum class KeyCode : int {
    None = 0,
    Back = 6,
};

} // namespace engine
