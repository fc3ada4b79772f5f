#include "DesktopHost.h"

#include "BoardSolvingTaps.h"
#include "ExitStatus.h"
#include "SceneScreenshot.h"
#include "SceneTreeJson.h"
#include "ScriptRunner.h"
#include "WindowFit.h"

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/BackgroundFileWriter.h"
#include "engine/Desktop.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

// A frame after a long rest advances the clock by no more than this.
constexpr double MAX_FRAME_SECONDS = 1.0;

engine::Director& director() {
    return engine::Director::getInstance();
}

// Where the window may go: the usable part of the first display, or unknown (0 x 0).
WindowSize usableDesktop() {
    SDL_Rect bounds{0, 0, 0, 0};
    // SDL returns 0 for success; a failure gives the unknown size.
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
        return {0, 0};
    }
    return {bounds.w, bounds.h};
}

} // namespace

std::unique_ptr<DesktopHost> DesktopHost::open(const HostOptions& options, std::string& error) {
    std::unique_ptr<DesktopHost> host(new DesktopHost(options));
    // A host that failed to start is destroyed here, so the destructor also has to cope with
    // input_ and backend_ still being null.
    if (!host->start(error)) {
        return nullptr;
    }
    return host;
}

DesktopHost::DesktopHost(const HostOptions& options) : options_(options) {}

bool DesktopHost::start(std::string& error) {
    engine::Desktop::setHeadless(options_.headless);
    engine::FileUtils::getInstance().setApplicationNames("lumora-loop", "LUMORA");
    // Nobody hears a headless run: it opens no audio device (whose thread would also hold
    // up the exit) unless SDL_AUDIODRIVER asks for one.
    engine::AudioEngine::getInstance().setDeviceAllowed(!options_.headless ||
                                                        std::getenv("SDL_AUDIODRIVER") != nullptr);
    if (!options_.dataDirectory.empty()) {
        engine::FileUtils::getInstance().setWritablePath(options_.dataDirectory);
    }
    engine::FileUtils::getInstance().removeLeftoverTemporaryFiles();
    // The frame never waits for the disk to sync a save.
    engine::SettingsStore::getInstance().setWritesInBackground(true);
    if (!options_.resourceDirectory.empty()) {
        engine::FileUtils::getInstance().setResourceRoot(options_.resourceDirectory);
    }
    if (options_.seed) {
        engine::Random::shared().seed(*options_.seed);
    }
    engine::RenderWindowOptions window;
    window.title = "Lumora Loop";
    window.width = options_.width;
    window.height = options_.height;
    window.headless = options_.headless;
    // Video stays up from the look at the desktop to the window: an X server whose last
    // client leaves resets and turns the next connection away for a moment. No other thread
    // runs yet, which keeps this quick: Xlib reads the input method's tables a character at
    // a time, without locking only while the process has one thread.
    const bool lookedAtDesktop = !options_.headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (lookedAtDesktop) {
        const WindowSize desktop = usableDesktop();
        const WindowSize shown =
            fitWindow(options_.width, options_.height, desktop.width, desktop.height);
        window.windowWidth = shown.width;
        window.windowHeight = shown.height;
    }
    backend_ = engine::SdlRenderBackend::create(window);
    if (lookedAtDesktop) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (backend_ == nullptr) {
        error = std::string("cannot open the screen: ") + SDL_GetError();
        return false;
    }
    DesktopInput::Callbacks callbacks;
    callbacks.enterBackground = [this] { enterBackground(); };
    callbacks.enterForeground = [this] { enterForeground(); };
    callbacks.quit = [this] { quit_ = true; };
    input_ = std::make_unique<DesktopInput>(callbacks);
    if (options_.headless) {
        // Nobody sees the frames: screenshots draw the scene when they are taken, each once,
        // so pictures kept for later frames would be memory for nothing.
        director().setRenderer(nullptr);
        if (engine::SdlBlitCache* blits = backend_->getBlitCache()) {
            blits->setBudget(0);
        }
    } else {
        // The window keeps showing a frame until something in it changes.
        director().setSkipsUnchangedFrames(true);
        wakeForTasks();
    }
    return true;
}

void DesktopHost::wakeForTasks() {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) {
        return;
    }
    engine::mainThreadQueue().setWakeUp([type] {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    });
}

DesktopHost::~DesktopHost() {
    engine::HttpClient::shutdownShared();
    engine::mainThreadQueue().setWakeUp(nullptr);
    engine::SettingsStore::getInstance().flush();
    engine::BackgroundFileWriter::getInstance().finish();
    engine::SettingsStore::getInstance().setWritesInBackground(false);
    // Scenes go before the textures they draw with, and those before the renderer.
    director().reset();
    engine::AudioEngine::getInstance().end();
    input_.reset();
    backend_.reset();
    SDL_Quit();
}

int DesktopHost::run(engine::Application& application, ScriptRunner* script) {
    application_ = &application;
    if (!application.didFinishLaunching()) {
        return EXIT_CANNOT_START;
    }
    runFrame();
    bool toldFirstFrame = false;
    long long framesLeft = 0;
    while (!quit_ && !director().isEndRequested()) {
        if (librariesMissing()) {
            return EXIT_MISSING_LIBRARY;
        }
        pollEvents();
        if (quit_) {
            break;
        }
        if (script != nullptr && !script->isStopped() && framesLeft == 0) {
            framesLeft = script->runUntilFrames();
            if (!script->getError().empty()) {
                // A missing library explains a failed command.
                return librariesMissing() ? EXIT_MISSING_LIBRARY : EXIT_SCRIPT_FAILED;
            }
            if (script->isStopped() && (script->quitRequested() || options_.headless)) {
                break;
            }
        }
        // Before the second frame, so that neither input nor a script waits for it.
        if (!toldFirstFrame) {
            toldFirstFrame = true;
            application.didShowFirstFrame();
        }
        runFrame();
        framesLeft = framesLeft > 0 ? framesLeft - 1 : 0;
        // A script counts frames, so it keeps them coming; without one the window may rest.
        waitForNextFrame(script == nullptr || script->isStopped());
    }
    return librariesMissing() ? EXIT_MISSING_LIBRARY : EXIT_DONE;
}

bool DesktopHost::librariesMissing() {
    return !missingLibrary_.empty() || engine::SdlRenderBackend::librariesFailed(missingLibrary_);
}

void DesktopHost::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) {
            director().redrawNextFrame();
        }
        input_->handle(event);
    }
}

void DesktopHost::runFrame() {
    double seconds = frameInterval();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!options_.headless && lastFrameTicks_ != 0) {
        const double elapsed = static_cast<double>(now - lastFrameTicks_) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        seconds = std::min(elapsed, MAX_FRAME_SECONDS);
    }
    lastFrameTicks_ = now;
    director().runFrame(static_cast<float>(seconds));
}

bool DesktopHost::rest() {
    if (!director().isResting() || input_->isTouching()) {
        return false;
    }
    const double timer = director().secondsUntilNextTimer();
    if (timer < frameInterval()) {
        return false;
    }
    // Nothing moves: sleep until an event, the next timer or the moment the sound device
    // may close. Workers' tasks wake the loop through their own event.
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const auto now = std::chrono::steady_clock::now();
    audio.closeDeviceIfQuiet(now);
    const double wait = std::min(timer, audio.secondsUntilQuiet(now));
    if (std::isinf(wait)) {
        SDL_WaitEvent(nullptr);
    } else {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
    }
    return true;
}

void DesktopHost::waitForNextFrame(bool mayRest) {
    if (options_.headless || (mayRest && rest())) {
        return;
    }
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const auto interval =
        static_cast<Uint64>(frameInterval() * static_cast<double>(ticksPerSecond));
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 due = lastFrameTicks_ + interval;
    if (due > now) {
        // An event ends the wait early: a touch is answered on the frame it arrives.
        SDL_WaitEventTimeout(nullptr, static_cast<int>((due - now) * 1000 / ticksPerSecond));
    }
}

void DesktopHost::touchDown(float x, float y) {
    input_->touchDown(x, y);
}

void DesktopHost::touchMove(float x, float y) {
    input_->touchMove(x, y);
}

void DesktopHost::touchUp(float x, float y) {
    input_->touchUp(x, y);
}

void DesktopHost::backKey() {
    input_->backKey();
}

void DesktopHost::typeText(const std::string& text) {
    input_->typeText(text.c_str());
}

void DesktopHost::pressReturn() {
    input_->pressReturn();
}

void DesktopHost::enterBackground() {
    // A repeated event, or one that comes before run(), is ignored, so the application sees
    // background and foreground in turn.
    if (inBackground_ || application_ == nullptr) {
        return;
    }
    inBackground_ = true;
    // A touch in progress is cancelled before the application is told, so it does not stay held
    // while in the background.
    input_->cancelTouch();
    application_->didEnterBackground();
}

void DesktopHost::enterForeground() {
    if (!inBackground_ || application_ == nullptr) {
        return;
    }
    inBackground_ = false;
    application_->willEnterForeground();
}

double DesktopHost::frameInterval() const {
    return director().getAnimationInterval();
}

bool DesktopHost::saveScreenshot(const std::string& path, std::string& error) {
    const std::unique_ptr<engine::Image> frame = drawScreenshot();
    return saveScreenshotPng(frame.get(), path, error);
}

// Headless, the window's own pixels hold nothing else: the scene is drawn there, with no
// render target of the screen's size beside them.
std::unique_ptr<engine::Image> DesktopHost::drawScreenshot() {
    if (options_.headless) {
        std::unique_ptr<engine::Image> frame =
            backend_->drawFrame(director().getRunningScene(), engine::Color4B::BLACK);
        if (engine::SdlBlitCache* blits = backend_->getBlitCache()) {
            blits->releaseScratch();
        }
        return frame;
    }
    return drawRunningScene(options_.width, options_.height);
}

size_t DesktopHost::requestsInFlight() {
    return engine::HttpClient::getInstance().getUndeliveredCount();
}

std::optional<std::vector<std::pair<float, float>>> DesktopHost::solvingTaps() {
    engine::Scene* scene = director().getRunningScene();
    if (scene == nullptr) {
        return std::nullopt;
    }
    return boardSolvingTaps(*scene, static_cast<float>(options_.height));
}

size_t DesktopHost::requestsUnanswered() const {
    return engine::HttpClient::getInstance().getUnansweredCount();
}

void DesktopHost::awaitPictures() {
    backend_->getImageDecoder().waitUntilIdle();
}

std::string DesktopHost::sceneTreeJson() {
    engine::Scene* scene = director().getRunningScene();
    if (scene == nullptr) {
        // Without a scene the result is still valid JSON.
        return "null";
    }
    // The leading :: picks the free function; the plain name would find this method instead.
    return ::sceneTreeJson(*scene, static_cast<float>(options_.height));
}
