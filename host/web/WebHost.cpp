#include "WebHost.h"

#include "ApplicationFactory.h"
#include "BoardSolvingTaps.h"
#include "DesktopServices.h"
#include "SceneTreeJson.h"

#include "engine/Application.h"
#include "engine/BrowserStorage.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

namespace {

// A frame after the tab was hidden advances the clock by no more than this.
constexpr double MAX_FRAME_SECONDS = 1.0;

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
    engine::platform::startLoadingUserData();
    // 0 frames per second: the browser's animation frames; the loop outlives main().
    emscripten_set_main_loop_arg(&WebHost::step, this, 0, 0);
}

void WebHost::step(void* host) {
    static_cast<WebHost*>(host)->frame();
}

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
    installDesktopServices({});
    application_ = createApplication(HostOptions{});
    if (!application_->didFinishLaunching()) {
        application_.reset();
        return false;
    }
    return true;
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
        if (event.type == SDL_WINDOWEVENT) {
            director().redrawNextFrame();
        }
        input_->handle(event);
    }
    const double now = emscripten_get_now() / 1000;
    const double interval = director().getAnimationInterval();
    const double seconds =
        lastFrameAt_ == 0 ? interval : std::clamp(now - lastFrameAt_, 0.0, MAX_FRAME_SECONDS);
    lastFrameAt_ = now;
    director().runFrame(static_cast<float>(seconds));
    frameMilliseconds_ += emscripten_get_now() - now * 1000;
    if (++frames_ == 2) {
        application_->didShowFirstFrame();
    }
}

void WebHost::backKey() {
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
    if (inBackground_ || application_ == nullptr) {
        return;
    }
    inBackground_ = true;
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

std::string WebHost::sceneTreeJson() const {
    engine::Scene* scene = director().getRunningScene();
    return scene == nullptr ? "null" : ::sceneTreeJson(*scene, static_cast<float>(options_.height));
}

std::string WebHost::solvingTapsJson() const {
    engine::Scene* scene = director().getRunningScene();
    const auto taps = scene == nullptr
                          ? std::nullopt
                          : boardSolvingTaps(*scene, static_cast<float>(options_.height));
    if (!taps) {
        return "null";
    }
    std::string json = "[";
    for (const auto& [x, y] : *taps) {
        json += (json.size() > 1 ? ",[" : "[") + std::to_string(x) + "," + std::to_string(y) + "]";
    }
    return json + "]";
}

bool WebHost::isAccelerated() const {
    return backend_ != nullptr && backend_->getWindow().isAccelerated();
}

size_t WebHost::requestsInFlight() const {
    return engine::HttpClient::getInstance().getUndeliveredCount() +
           engine::mainThreadQueue().pending();
}
