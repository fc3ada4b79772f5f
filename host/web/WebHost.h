#pragma once

#include "DesktopInput.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class SdlRenderBackend;
} // namespace engine

// How the page asks the game to run: the frame in CSS pixels (game points) and the device
// pixel ratio the canvas is drawn at.
struct WebHostOptions {
    int width = 390;
    int height = 700;
    double pixelRatio = 1;
};

// The game in a browser tab. The browser drives the frames (requestAnimationFrame through
// emscripten_set_main_loop); the main thread never sleeps. The first frames wait for the data
// folder to come in from IndexedDB, then the game starts. One per page.
class WebHost {
public:
    explicit WebHost(const WebHostOptions& options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    static WebHost* getCurrent();

    // Starts the frame loop; returns at once, the loop lives on in the browser.
    void run();

    // Calls from the page.
    void backKey();
    void setHidden(bool hidden);
    std::string sceneTreeJson() const;
    std::string solvingTapsJson() const;
    bool hasStarted() const { return application_ != nullptr; }
    bool isAccelerated() const;
    long long getFrameCount() const { return frames_; }
    // Time spent in the frames so far, their drawing included.
    double getFrameMilliseconds() const { return frameMilliseconds_; }
    size_t requestsInFlight() const;

private:
    static void step(void* host);
    void frame();
    bool start();
    void enterBackground();
    void enterForeground();

    WebHostOptions options_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<engine::Application> application_;
    bool inBackground_ = false;
    bool failed_ = false;
    double lastFrameAt_ = 0;
    long long frames_ = 0;
    double frameMilliseconds_ = 0;
};
