/*
 * Creates SDL textures and wraps them as engine textures that destroy them on release. Pictures
 * from files and from memory end in createTexture(), which converts their pixels; render targets
 * start out transparent. Both pass through wrap(), which sets blending and filtering and ties the
 * handle to the factory's life by a shared flag.
 */
#include "engine/SdlTextureFactory.h"

#include "engine/FileUtils.h"
#include "engine/ImageSurface.h"
#include "engine/Log.h"
#include "engine/Texture.h"

#include <SDL2/SDL.h>

namespace engine {

SdlTextureFactory::SdlTextureFactory(SDL_Renderer* renderer) : renderer_(renderer) {}

// The release functions made in wrap() share this flag, so textures released from now on leave
// their SDL handle alone.
SdlTextureFactory::~SdlTextureFactory() {
    *alive_ = false;
}

Texture* SdlTextureFactory::wrap(void* sdlTexture, int width, int height) const {
    SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(sdlTexture), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(static_cast<SDL_Texture*>(sdlTexture), SDL_ScaleModeLinear);
    // Captures the flag by value as a shared pointer, not the factory, so it can still be read
    // after the factory is gone.
    return Texture::create(width, height, sdlTexture, [alive = alive_](void* handle) {
        if (*alive) {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
        }
    });
}

Texture* SdlTextureFactory::createTexture(const Image& image) const {
    // ARGB8888 is the window's and render targets' format: SDL's software blitter has its
    // fast paths for it on both sides. The pixels are converted straight into the texture,
    // with no third copy of the picture on the way.
    const SDL_Surface* source = ImageSurface::of(image);
    SDL_Texture* texture =
        source != nullptr ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, source->w, source->h)
                          : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    // The lock gives the texture's own memory and its pitch, which may be wider than a row of
    // pixels.
    if (texture != nullptr && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        const int converted =
            SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels,
                              source->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
        // Unlocked whether or not the conversion worked, since this is what hands the pixels to
        // the renderer.
        SDL_UnlockTexture(texture);
        if (converted == 0) {
            return wrap(texture, image.getWidth(), image.getHeight());
        }
    }
    // Logged before the texture is destroyed, so that SDL's message is still that of the failure.
    logAt(LogLevel::Error, "cannot create a texture: %s", SDL_GetError());
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    return nullptr;
}

Texture* SdlTextureFactory::createTarget(int pixelWidth, int pixelHeight) const {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight);
    if (texture == nullptr) {
        logAt(LogLevel::Error, "cannot create a %dx%d render target: %s", pixelWidth, pixelHeight,
              SDL_GetError());
        return nullptr;
    }
    // A new target's content is undefined until cleared. The previous target is put back, so this
    // can be called while another texture is being drawn into.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return wrap(texture, pixelWidth, pixelHeight);
}

Texture* SdlTextureFactory::loadTexture(const std::string& path) const {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logAt(LogLevel::Warning, "no picture named %s", path.c_str());
        return nullptr;
    }
    // An unreadable picture gives null, like a missing one.
    const std::unique_ptr<Image> image = Image::fromFile(fullPath);
    return image != nullptr ? createTexture(*image) : nullptr;
}

} // namespace engine
