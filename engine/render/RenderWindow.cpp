/*
 * Sets up the place frames are drawn to, either a desktop window or a plain block of memory, and
 * the SDL renderer that draws there. open() builds the object and create() starts SDL video, then
 * takes one of two setup paths; both must leave renderer_ set, since the scaling and blending
 * applied afterwards use it. Once a frame is drawn through the renderer, present() shows it and
 * readPixels() copies it out. The destructor undoes whatever part of the setup succeeded.
 */
#include "engine/RenderWindow.h"

#include "engine/ImageSurface.h"
#include "engine/Log.h"
#include "engine/Platform.h"

#include <SDL2/SDL.h>
#include <cstring>

namespace engine {

namespace {

bool onOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

std::unique_ptr<RenderWindow> RenderWindow::open(const RenderWindowOptions& options) {
    // The constructor is private, so std::make_unique cannot reach it. When create() fails
    // halfway, dropping this pointer runs the destructor, which releases what was already made.
    std::unique_ptr<RenderWindow> window(new RenderWindow());
    if (!window->create(options)) {
        return nullptr;
    }
    return window;
}

bool RenderWindow::create(const RenderWindowOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        logAt(LogLevel::Error, "window size %dx%d is not positive", options.width, options.height);
        return false;
    }
    // SDL reads the driver hint when video starts, so it is set only while video is down. If video
    // already runs, its driver stays, and headless_ below still selects the memory path.
    if (options.headless && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logAt(LogLevel::Error, "cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // SDL counts subsystem starts; this flag makes the destructor quit only for a start that
    // succeeded.
    videoStarted_ = true;
    headless_ = options.headless || onOffscreenDriver();
    width_ = options.width;
    height_ = options.height;
    if (headless_ ? !createOffscreen() : !createWindow(options)) {
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

// No window at all: the software renderer draws into a surface of the frame's size. Its
// pixels come zeroed from calloc, which leaves fresh pages untouched, where SDL would clear
// them: a headless run that draws nothing holds none of them.
bool RenderWindow::createOffscreen() {
    const int pitch = width_ * 4;
    pixels_ = std::calloc(static_cast<size_t>(pitch) * static_cast<size_t>(height_), 1);
    // SDL does not take ownership of pixels passed in this way, so they must outlive surface_ and
    // be freed separately. At 400x700 the pitch is 1600 bytes and the block 1,120,000.
    surface_ = pixels_ != nullptr
                   ? SDL_CreateRGBSurfaceWithFormatFrom(pixels_, width_, height_, 32, pitch,
                                                        SDL_PIXELFORMAT_ARGB8888)
                   : nullptr;
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        logAt(LogLevel::Error, "cannot start the software renderer: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool RenderWindow::createWindow(const RenderWindowOptions& options) {
    const bool gpu = platform::hasGpu();
    if (!gpu) {
        // Else SDL shows the software frames through an emulated GL renderer as well.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Each side falls back on its own: a 400x700 frame with windowWidth 200 and windowHeight 0
    // opens at 200x700.
    const int shownWidth = options.windowWidth > 0 ? options.windowWidth : width_;
    const int shownHeight = options.windowHeight > 0 ? options.windowHeight : height_;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, shownWidth, shownHeight, SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        logAt(LogLevel::Error, "cannot open a window: %s", SDL_GetError());
        return false;
    }
    renderer_ = gpu ? SDL_CreateRenderer(window_, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                             SDL_RENDERER_TARGETTEXTURE)
                    : nullptr;
    // Recorded before the software fallback below, which also sets renderer_ and would make this
    // true.
    accelerated_ = renderer_ != nullptr;
    if (renderer_ == nullptr) {
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        logAt(LogLevel::Error, "cannot start a renderer: %s", SDL_GetError());
        return false;
    }
    if (!accelerated_) {
        providePixelPages();
    }
    return true;
}

// The software renderer draws into the window's pixels, a fresh buffer shared with the
// display server: left alone, the first frame would wait for each of its pages in turn.
void RenderWindow::providePixelPages() {
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (pixels == nullptr) {
        return;
    }
    const size_t bytes = static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
    pageProvider_ =
        std::thread([start = pixels->pixels, bytes] { platform::providePages(start, bytes); });
}

RenderWindow::~RenderWindow() {
    // Join first, since the thread works on pixels that belong to the window. The renderer goes
    // before the window or surface it draws into, and pixels_ goes after the surface that points
    // at them.
    if (pageProvider_.joinable()) {
        pageProvider_.join();
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_FreeSurface(surface_);
    std::free(pixels_);
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void RenderWindow::present() {
    SDL_RenderPresent(renderer_);
}

std::unique_ptr<Image> RenderWindow::readPixels() const {
    int width = 0;
    int height = 0;
    // The real output size can differ from width_ and height_, which are the logical size: a
    // 400x700 frame shown in a 200x350 window reads back as 200x350.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        return nullptr;
    }
    std::unique_ptr<Image> frame = Image::create(width, height);
    if (frame == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = ImageSurface::of(*frame);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        logAt(LogLevel::Error, "cannot read the frame: %s", SDL_GetError());
        return nullptr;
    }
    return frame;
}

} // namespace engine
