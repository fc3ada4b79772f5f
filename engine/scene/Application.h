#pragma once

namespace engine {

// The program the host runs. The host opens the screen, gives the director its frame size
// and then calls these on the main thread as the program's life goes on.
class Application {
public:
    virtual ~Application() = default;

    // The screen is ready; start the services and run the first scene. False stops the host.
    virtual bool didFinishLaunching() = 0;
    // The first frame is on the screen: what it did not need (such as the sound) starts here.
    virtual void didShowFirstFrame() {}
    // The window was minimised (the device's home button).
    virtual void didEnterBackground() = 0;
    // The window is back after didEnterBackground.
    virtual void willEnterForeground() = 0;
};

} // namespace engine
