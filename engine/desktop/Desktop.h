#pragma once

namespace engine {

// Whether a person sees the screen: without one, message boxes and opened addresses only
// go to the log. Detected from the video driver and the environment until the host says.
class Desktop {
public:
    static bool isHeadless();
    static void setHeadless(bool headless);
    // Back to detection (tests).
    static void detectHeadless();
};

} // namespace engine
