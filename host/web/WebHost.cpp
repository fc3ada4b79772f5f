/*
 * Drives the game from the browser's animation frames. run() begins loading the stored user data
 * and registers step(), which forwards to frame(). Early ticks return until that data has loaded,
 * then start() builds the window, input, services and application. From then on a tick handles the
 * SDL events and plays either a batch of script frames or one real-time frame, both through
 * runFrame(). The paths share lastFrameAt_, where zero means there is no previous frame to measure
 * from, and frames_, which holds the script back until one frame has run.
 */
#include "WebHost.h"

#include "ApplicationFactory.h"
#include "BoardSolvingTaps.h"
#include "DesktopServices.h"
#include "SceneScreenshot.h"
#include "SceneTreeJson.h"

#include "engine/Application.h"
#include "engine/BrowserStorage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// A frame after the tab was hidden advances the clock by no more than this.
constexpr double MAX_FRAME_SECONDS = 1.0;

// A script's frames to one browser frame: its waits pass quickly, and the page still
// answers between them.
constexpr int SCRIPT_FRAMES_PER_BROWSER_FRAME = 30;

// Set by the constructor and cleared by the destructor, so it is null while no host exists.
WebHost* current = nullptr;

engine::Director& director() {
    return engine::Director::getInstance();
}

} // namespace

WebHost::WebHost(const WebHostOptions& options) : options_(options) {
    current = this;
}

WebHost::~WebHost() {
    current = nullptr;
}

WebHost* WebHost::getCurrent() {
    return current;
}

void WebHost::run() {
    // The loading goes on after this call, so frame() asks on its ticks whether it has finished
    // before it starts the game.
    engine::platform::startLoadingUserData();
    // 0 frames per second: the browser's animation frames; the loop outlives main().
    emscripten_set_main_loop_arg(&WebHost::step, this, 0, 0);
}

// Emscripten calls a plain function with a pointer; this turns the pointer given in run() back
// into the host.
void WebHost::step(void* host) {
    static_cast<WebHost*>(host)->frame();
}

// On false, frame() sets failed_ and cancels the loop, so a failed start is not tried again.
bool WebHost::start() {
    engine::FileUtils::getInstance().setApplicationNames("lumora-loop", "LUMORA");
    engine::FileUtils::getInstance().removeLeftoverTemporaryFiles();
    engine::SettingsStore::getInstance().setWritesInBackground(true);
    engine::RenderWindowOptions window;
    window.title = "Lumora Loop";
    window.width = options_.width;
    window.height = options_.height;
    // The canvas holds device pixels; the page shows it at the frame's CSS size.
    window.windowWidth = static_cast<int>(std::lround(options_.width * options_.pixelRatio));
    // Rounded, not cut: a height of 333 at ratio 1.5 is 499.5 and becomes 500.
    window.windowHeight = static_cast<int>(std::lround(options_.height * options_.pixelRatio));
    backend_ = engine::SdlRenderBackend::create(window);
    if (backend_ == nullptr) {
        engine::logAt(engine::LogLevel::Error, "cannot open the screen: %s", SDL_GetError());
        return false;
    }
    DesktopInput::Callbacks callbacks;
    callbacks.enterBackground = [this] { enterBackground(); };
    callbacks.enterForeground = [this] { enterForeground(); };
    callbacks.quit = [] {};
    input_ = std::make_unique<DesktopInput>(callbacks);
    director().setSkipsUnchangedFrames(true);
    // Comes before the application is created, so a font missed during the launch already finds
    // its handler.
    fetchResourcesWhenAsked();
    installDesktopServices({});
    copyPreparedData();
    // Tests whether a seed was given, not its value, so 0 counts as a seed. Seeding before the
    // application exists makes the random draws of its launch repeatable too.
    if (options_.seed) {
        engine::Random::shared().seed(*options_.seed);
    }
    application_ = createApplication(HostOptions{});
    if (!application_->didFinishLaunching()) {
        // frame() and hasStarted() judge by this pointer, so a launch that failed must leave it
        // null.
        application_.reset();
        return false;
    }
    // A script that cannot be read or parsed does not fail the start: the game runs on and
    // getScriptState() gives the error.
    openScript();
    return true;
}

void WebHost::copyPreparedData() {
    if (options_.dataFrom.empty()) {
        return;
    }
    const std::filesystem::path data = engine::FileUtils::getInstance().getWritablePath();
    std::error_code failed;
    std::filesystem::create_directories(data, failed);
    for (const auto& entry : std::filesystem::directory_iterator(options_.dataFrom, failed)) {
        // The error code form does not throw on a failed copy: it is logged and the loop goes on
        // to the next entry. A file of the same name in the data folder is replaced.
        std::filesystem::copy_file(entry.path(), data / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (failed) {
            engine::logAt(engine::LogLevel::Error, "cannot prepare %s: %s", entry.path().c_str(),
                          failed.message().c_str());
        }
    }
}

void WebHost::openScript() {
    if (options_.scriptFile.empty()) {
        return;
    }
    std::ifstream file(options_.scriptFile, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    ParsedScript parsed = parseAutomationScript(text.str(), options_.width, options_.height);
    // Reading through rdbuf() leaves the state of `file` alone, so !file means that it did not
    // open. The empty text was parsed by then, but the message about reading wins.
    if (!file || !parsed.error.empty()) {
        scriptError_ = options_.scriptFile + ": " + (file ? parsed.error : "cannot be read");
        engine::logAt(engine::LogLevel::Error, "%s", scriptError_.c_str());
        return;
    }
    script_ = std::make_unique<ScriptRunner>(std::move(parsed.commands), *this, std::cout);
}

void WebHost::fetchResourcesWhenAsked() {
    laterResources_ = std::make_unique<LaterResources>(
        engine::FileUtils::getInstance().getResourceRoot(), [](const std::string&) {
            // Unchanged frames are skipped, so a font that arrives must ask for the redraw itself,
            // or the refreshed labels could stay unseen.
            engine::Label::refreshLabelsAwaitingFonts();
            director().redrawNextFrame();
        });
    engine::setMissingFontHandler(
        [this](const std::string& font) { laterResources_->fetch(font); });
}

void WebHost::frame() {
    if (failed_) {
        return;
    }
    if (application_ == nullptr) {
        if (!engine::platform::isUserDataLoaded()) {
            return;
        }
        if (!start()) {
            failed_ = true;
            emscripten_cancel_main_loop();
            return;
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A window event can leave the canvas needing a new picture though nothing in the scene
        // changed.
        if (event.type == SDL_WINDOWEVENT) {
            director().redrawNextFrame();
        }
        input_->handle(event);
    }
    // The first frame is an ordinary one; the script takes over on a later tick.
    if (script_ != nullptr && !script_->isStopped() && frames_ > 0) {
        runScriptFrames();
        return;
    }
    const double now = emscripten_get_now() / 1000;
    // With no previous frame to measure from, one nominal interval is played. Otherwise the
    // measured time counts: ticks at 10.0 and 10.25 seconds give 0.25, and a gap of 5 seconds is
    // cut to 1.
    const double interval = director().getAnimationInterval();
    const double seconds =
        lastFrameAt_ == 0 ? interval : std::clamp(now - lastFrameAt_, 0.0, MAX_FRAME_SECONDS);
    lastFrameAt_ = now;
    runFrame(seconds);
}

// As a headless run: the script's commands between frames, each frame one interval of game
// time.
void WebHost::runScriptFrames() {
    for (int i = 0; i < SCRIPT_FRAMES_PER_BROWSER_FRAME; ++i) {
        // The count outlives the tick: if the script asks for 45 frames, 30 run now and 15 in the
        // next tick, which then asks the script again within the same batch.
        if (scriptFramesLeft_ == 0) {
            scriptFramesLeft_ = script_->runUntilFrames();
            if (script_->isStopped()) {
                scriptError_ = script_->getError();
                // The game's clock goes on from here at the browser's pace.
                lastFrameAt_ = 0;
                return;
            }
        }
        // Replies come between browser frames: a frame that waits for one waits for those.
        if (scriptFramesLeft_ == 0 || script_->holdsNextFrame()) {
            // The frames left are kept, so the next tick takes up at the same place.
            return;
        }
        runFrame(frameInterval());
        --scriptFramesLeft_;
    }
}

void WebHost::runFrame(double seconds) {
    // Before the second frame, so that neither input nor a script waits for it.
    if (frames_ == 1) {
        application_->didShowFirstFrame();
    }
    // Measures real time in milliseconds, while `seconds` is game time. didShowFirstFrame() stays
    // outside the measurement.
    const double started = emscripten_get_now();
    director().runFrame(static_cast<float>(seconds));
    frameMilliseconds_ += emscripten_get_now() - started;
    ++frames_;
}

void WebHost::backKey() {
    // Ignored until start() has made the input.
    if (input_ != nullptr) {
        input_->backKey();
    }
}

void WebHost::setHidden(bool hidden) {
    if (hidden) {
        enterBackground();
    } else {
        enterForeground();
    }
}

void WebHost::enterBackground() {
    // The page and the input callbacks can both report the same change; the flag lets the first
    // one through and drops the repeat.
    if (inBackground_ || application_ == nullptr) {
        return;
    }
    inBackground_ = true;
    // The release of a held touch may never arrive once the tab is hidden.
    input_->cancelTouch();
    application_->didEnterBackground();
}

void WebHost::enterForeground() {
    if (!inBackground_ || application_ == nullptr) {
        return;
    }
    inBackground_ = false;
    // The hidden time is not played through.
    lastFrameAt_ = 0;
    application_->willEnterForeground();
}

std::string WebHost::getScriptState() const {
    if (options_.scriptFile.empty()) {
        return "none";
    }
    // Tested before "done", because a runner that stopped on an error is stopped as well. Before
    // start() has made the runner, a requested script reads as "running".
    if (!scriptError_.empty()) {
        return scriptError_;
    }
    return script_ != nullptr && script_->isStopped() ? "done" : "running";
}

void WebHost::touchDown(float x, float y) {
    // Needs the input made by start(); the script runner is created after it there, so its touches
    // and typing find it ready.
    input_->touchDown(x, y);
}

void WebHost::touchMove(float x, float y) {
    input_->touchMove(x, y);
}

void WebHost::touchUp(float x, float y) {
    input_->touchUp(x, y);
}

void WebHost::typeText(const std::string& text) {
    input_->typeText(text.c_str());
}

void WebHost::pressReturn() {
    input_->pressReturn();
}

double WebHost::frameInterval() const {
    return director().getAnimationInterval();
}

bool WebHost::saveScreenshot(const std::string& path, std::string& error) {
    const std::unique_ptr<engine::Image> picture =
        drawRunningScene(options_.width, options_.height);
    return saveScreenshotPng(picture.get(), path, error);
}

std::string WebHost::sceneTreeJson() {
    engine::Scene* scene = director().getRunningScene();
    // The leading :: picks the free function over this method of the same name.
    return scene == nullptr ? "null" : ::sceneTreeJson(*scene, static_cast<float>(options_.height));
}

std::optional<std::vector<std::pair<float, float>>> WebHost::solvingTaps() {
    engine::Scene* scene = director().getRunningScene();
    if (scene == nullptr) {
        return std::nullopt;
    }
    return boardSolvingTaps(*scene, static_cast<float>(options_.height));
}

size_t WebHost::requestsUnanswered() const {
    return engine::HttpClient::getInstance().getUnansweredCount();
}

std::string WebHost::solvingTapsJson() {
    const auto taps = solvingTaps();
    if (!taps) {
        return "null";
    }
    std::string json = "[";
    for (const auto& [x, y] : *taps) {
        // A length above 1 means a pair is already written, so a comma is due. Taps (1.5, 2) and
        // (3, 4) give [[1.500000,2.000000],[3.000000,4.000000]]; no taps give [], unlike the null
        // for no solution.
        json += (json.size() > 1 ? ",[" : "[") + std::to_string(x) + "," + std::to_string(y) + "]";
    }
    return json + "]";
}

bool WebHost::isAccelerated() const {
    return backend_ != nullptr && backend_->getWindow().isAccelerated();
}

size_t WebHost::requestsInFlight() {
    return engine::HttpClient::getInstance().getUndeliveredCount();
}
