#pragma once

#include "engine/Image.h"

#include <memory>
#include <string>
#include <thread>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct RenderWindowOptions {
    std::string title;
    // The frame the game sees, in points (one point per pixel of the frame).
    int width = 400;
    int height = 700;
    // The window's size on the desktop when it must be smaller than the frame; 0 keeps the
    // frame size. The picture is scaled to fit.
    int windowWidth = 0;
    int windowHeight = 0;
    // No display: SDL's offscreen video driver and its software renderer.
    bool headless = false;
};

// The window and SDL renderer every texture belongs to. With a display the renderer is
// hardware accelerated (software when no accelerated one starts). Headless, or on the
// offscreen video driver, there is no window: SDL's software renderer draws into a
// picture of the frame's size, whose pixels tests and screenshots read.
class RenderWindow {
public:
    static std::unique_ptr<RenderWindow> open(const RenderWindowOptions& options);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Null when headless.
    SDL_Window* getWindow() const { return window_; }
    SDL_Renderer* getRenderer() const { return renderer_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isAccelerated() const { return accelerated_; }
    bool isHeadless() const { return headless_; }

    void present();
    // The frame drawn so far, at the window's pixel size, top row first.
    std::unique_ptr<Image> readPixels() const;

private:
    RenderWindow() = default;
    bool create(const RenderWindowOptions& options);
    bool createOffscreen();
    bool createWindow(const RenderWindowOptions& options);
    void providePixelPages();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // the headless frame
    void* pixels_ = nullptr;         // its pixels, ours
    int width_ = 0;
    int height_ = 0;
    bool accelerated_ = false;
    bool headless_ = false;
    bool videoStarted_ = false;
    std::thread pageProvider_;
};

} // namespace engine
