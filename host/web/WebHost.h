#pragma once

#include "DesktopInput.h"
#include "LaterResources.h"
#include "ScriptRunner.h"
#include "ScriptTarget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Application;
class SdlRenderBackend;
} // namespace engine

// How the page asks the game to run: the frame in CSS pixels (game points) and the device
// pixel ratio the canvas is drawn at; an automation script to play and the random seed, as
// the desktop's --script and --seed, and a folder whose files go into the data folder before
// the game starts, as a scripted desktop run's prepared --data-dir.
struct WebHostOptions {
    int width = 390;
    int height = 700;
    double pixelRatio = 1;
    std::string scriptFile;
    std::optional<uint32_t> seed;
    std::string dataFrom;
};

// The game in a browser tab. The browser drives the frames (requestAnimationFrame through
// emscripten_set_main_loop); the main thread never sleeps. The first frames wait for the data
// folder to come in from IndexedDB, then the game starts. One per page. A script runs its
// frames as a headless run does, each one frame interval of game time, several to a
// browser frame; then the game keeps the browser's time again.
class WebHost : public ScriptTarget {
public:
    explicit WebHost(const WebHostOptions& options);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    static WebHost* getCurrent();

    // Starts the frame loop; returns at once, the loop lives on in the browser.
    void run();

    // Calls from the page.
    void setHidden(bool hidden);
    std::string solvingTapsJson();
    bool hasStarted() const { return application_ != nullptr; }
    bool isAccelerated() const;
    long long getFrameCount() const { return frames_; }
    // Time spent in the frames so far, their drawing included.
    double getFrameMilliseconds() const { return frameMilliseconds_; }
    // "none", "running", "done", or the script's error ("line N: ...").
    std::string getScriptState() const;

    void touchDown(float x, float y) override;
    void touchMove(float x, float y) override;
    void touchUp(float x, float y) override;
    void backKey() override;
    void typeText(const std::string& text) override;
    void pressReturn() override;
    void enterBackground() override;
    void enterForeground() override;
    double frameInterval() const override;
    bool saveScreenshot(const std::string& path, std::string& error) override;
    std::string sceneTreeJson() override;
    size_t requestsInFlight() override;
    size_t requestsUnanswered() const override;
    bool maySleep() const override { return false; }
    std::optional<std::vector<std::pair<float, float>>> solvingTaps() override;

private:
    static void step(void* host);
    void frame();
    bool start();
    // The fonts the first screen's data leaves out come when a text needs them.
    void fetchResourcesWhenAsked();
    void openScript();
    void copyPreparedData();
    void runScriptFrames();
    void runFrame(double seconds);

    WebHostOptions options_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<engine::Application> application_;
    std::unique_ptr<LaterResources> laterResources_;
    std::unique_ptr<ScriptRunner> script_;
    long long scriptFramesLeft_ = 0;
    std::string scriptError_;
    bool inBackground_ = false;
    bool failed_ = false;
    double lastFrameAt_ = 0;
    long long frames_ = 0;
    double frameMilliseconds_ = 0;
};
