/*
 * Draws nodes into an offscreen texture and reads the result back as an Image or a PNG file.
 * render and readImage borrow the window's own SDL renderer: a TargetSwitch points it at the
 * texture and puts the former target back on every way out. saveToFile builds on readImage. The
 * object holds one reference to its texture for its whole life, but looks up the render backend
 * anew in each operation.
 */
#include "engine/RenderTexture.h"

#include "engine/FileUtils.h"
#include "engine/ImageSurface.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Points the renderer at a texture for the lifetime of the object.
class TargetSwitch {
public:
    // The former target is read before the body replaces it, so nested switches unwind in the
    // right order.
    TargetSwitch(SDL_Renderer* renderer, Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
        SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(target->getHandle()));
    }
    ~TargetSwitch() { SDL_SetRenderTarget(renderer_, previous_); }
    // A copy would restore the former target a second time, at the end of its own lifetime.
    TargetSwitch(const TargetSwitch&) = delete;
    TargetSwitch& operator=(const TargetSwitch&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
};

} // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    SdlRenderBackend* backend = SdlRenderBackend::getCurrent();
    if (backend == nullptr) {
        logAt(LogLevel::Error, "render texture without a render backend");
        return nullptr;
    }
    Texture* texture = backend->getTextures().createTarget(width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    auto* renderTexture = new RenderTexture(width, height, texture);
    renderTexture->autorelease();
    return renderTexture;
}

RenderTexture::RenderTexture(int width, int height, Texture* texture)
    : width_(width), height_(height), texture_(texture) {
    // Matched by the release in the destructor; the texture stays alive as long as this object
    // does.
    texture_->retain();
}

RenderTexture::~RenderTexture() {
    texture_->release();
}

void RenderTexture::render(Node* node) {
    SdlRenderBackend* backend = SdlRenderBackend::getCurrent();
    if (backend == nullptr) {
        return;
    }
    SDL_Renderer* sdl = backend->getWindow().getRenderer();
    // Declared before `renderer`, so it is destroyed after it: the old target returns only once
    // the drawing object is gone.
    TargetSwitch target(sdl, texture_);
    SdlRenderer renderer(sdl, backend->getBlitCache());
    renderer.setView(Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), width_,
                     height_);
    renderer.setClearColor(clearColor_);
    renderer.beginFrame();
    // Without a node the frame still runs, which just clears the picture.
    if (node != nullptr) {
        node->visit(renderer);
    }
    renderer.endFrame();
}

std::unique_ptr<Image> RenderTexture::readImage() const {
    SdlRenderBackend* backend = SdlRenderBackend::getCurrent();
    std::unique_ptr<Image> picture = Image::create(width_, height_);
    if (backend == nullptr || picture == nullptr) {
        return nullptr;
    }
    SDL_Renderer* sdl = backend->getWindow().getRenderer();
    TargetSwitch target(sdl, texture_);
    SDL_Surface* surface = ImageSurface::of(*picture);
    // Reads from the current target, so the switch above has to be in force. The null rectangle
    // means all of it, and RGBA32 is the byte order R, G, B, A on every processor.
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        logAt(LogLevel::Error, "cannot read the render texture: %s", SDL_GetError());
        return nullptr;
    }
    return picture;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha,
                               const SavedCallback& saved) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path =
        FileUtils::isAbsolutePath(fileName) ? fileName : files.getWritablePath() + fileName;
    const std::unique_ptr<Image> picture = readImage();
    // A failed read becomes empty data, so the one test below catches failed reading and encoding
    // alike, before anything is written.
    const std::vector<uint8_t> png =
        picture != nullptr ? picture->encodePng(withAlpha) : std::vector<uint8_t>{};
    if (png.empty() || !files.writeDataToFile(png, path)) {
        logAt(LogLevel::Error, "cannot save the render texture as %s", path.c_str());
        return false;
    }
    // Runs before saveToFile returns, and only on success. An empty std::function would throw if
    // called, hence the test.
    if (saved) {
        saved(this, path);
    }
    return true;
}

} // namespace engine
