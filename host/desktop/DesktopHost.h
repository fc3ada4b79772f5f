#pragma once

#include "DesktopInput.h"
#include "HostOptions.h"
#include "ScriptTarget.h"

#include <memory>
#include <string>

namespace engine {
class Application;
class Image;
class SdlRenderBackend;
} // namespace engine

class ScriptRunner;

// The window (or, headless, the offscreen screen) and the frame loop around one
// application. Headless, frames advance by the director's frame interval, run as fast as
// the script asks for them and are only drawn for screenshots. In a window a frame covers
// the time since the one before: the loop waits for the next tick, and an event (a touch,
// a worker's reply) cuts the wait short, so the frame it changes is drawn at once.
class DesktopHost : public ScriptTarget {
public:
    // Null, with the reason in `error`, when the screen cannot start.
    static std::unique_ptr<DesktopHost> open(const HostOptions& options, std::string& error);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Launches the application, draws its first frame, then plays the script (if any)
    // until it ends or quits; a window stays open after a script that did not quit until
    // it is closed. Returns the exit status. The application must outlive the host's use
    // of it but be destroyed before the host.
    int run(engine::Application& application, ScriptRunner* script);
    // Why the picture or font library did not load, once `run` stopped for it.
    const std::string& getMissingLibrary() const { return missingLibrary_; }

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
    std::optional<std::vector<std::pair<float, float>>> solvingTaps() override;
    size_t requestsUnanswered() const override;
    void awaitPictures() override;

private:
    explicit DesktopHost(const HostOptions& options);
    bool start(std::string& error);
    std::unique_ptr<engine::Image> drawScreenshot();
    void pollEvents();
    void runFrame();
    void waitForNextFrame(bool mayRest);
    // Sleeps until an event comes or the next timer is due; true when it slept.
    bool rest();
    // Lets a worker's task for the main thread end the loop's wait.
    void wakeForTasks();
    // Whether the picture or font library did not load when first wanted: no frame could
    // show what it draws. Only asks, so that frames never wait for a library.
    bool librariesMissing();

    HostOptions options_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
    std::string missingLibrary_;
    std::unique_ptr<DesktopInput> input_;
    engine::Application* application_ = nullptr;
    bool inBackground_ = false;
    bool quit_ = false;
    unsigned long long lastFrameTicks_ = 0;
};
