#pragma once

#include "engine/Image.h"

#include <memory>
#include <string>

struct SDL_Renderer;

namespace engine {

class Texture;

// Makes engine textures whose handle is an SDL texture of one renderer. Textures that
// outlive the factory (and so the renderer, which frees its textures) release nothing.
// Main thread only.
class SdlTextureFactory {
public:
    explicit SdlTextureFactory(SDL_Renderer* renderer);
    ~SdlTextureFactory();
    SdlTextureFactory(const SdlTextureFactory&) = delete;
    SdlTextureFactory& operator=(const SdlTextureFactory&) = delete;

    // Autoreleased, linear filtering, straight-alpha blending; null on failure.
    Texture* createTexture(const Image& image) const;
    // A texture the renderer can draw into, cleared to transparent.
    Texture* createTarget(int pixelWidth, int pixelHeight) const;
    // A resource name (through the file search paths) or a full path.
    Texture* loadTexture(const std::string& path) const;

private:
    Texture* wrap(void* sdlTexture, int width, int height) const;

    SDL_Renderer* renderer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace engine
