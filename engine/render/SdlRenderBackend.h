#pragma once

#include "engine/AsyncImageDecoder.h"
#include "engine/RenderWindow.h"
#include "engine/SdlBlitCache.h"
#include "engine/SdlRenderer.h"
#include "engine/SdlTextureFactory.h"

#include <memory>
#include <string>

namespace engine {

class Node;
class TtfTextRasterizer;

// Everything that draws with SDL, set up together: the window and renderer, the texture
// factory, the software renderer's blit cache, the texture cache's loaders (synchronous, and
// asynchronous through a decoding thread with results on the main-thread queue), the labels' text
// rasteriser, and the director's renderer and frame size. One at a time; destroying it takes
// everything back and empties the texture and sprite frame caches.
class SdlRenderBackend {
public:
    // Null when the window or renderer cannot start, or another backend is installed.
    static std::unique_ptr<SdlRenderBackend> create(const RenderWindowOptions& options);
    ~SdlRenderBackend();
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // The installed backend, or null.
    static SdlRenderBackend* getCurrent();
    // Whether the picture or font library, which every frame draws with, has failed to load
    // when first wanted, with the reason in `error`; neither loads nor waits, so a host can
    // ask every frame.
    static bool librariesFailed(std::string& error);

    RenderWindow& getWindow() { return *window_; }
    SdlRenderer& getRenderer() { return *renderer_; }
    // Null with an accelerated renderer.
    SdlBlitCache* getBlitCache() { return blits_.get(); }
    SdlTextureFactory& getTextures() { return *textures_; }
    TtfTextRasterizer& getTextRasterizer() { return *text_; }
    AsyncImageDecoder& getImageDecoder() { return *decoder_; }
    // Draws the node onto the window's own pixels over `clear` and reads them back: a frame
    // with no render target of its own, for a window nobody sees. Null when it cannot be
    // read.
    std::unique_ptr<Image> drawFrame(Node* node, Color4B clear);

private:
    SdlRenderBackend() = default;
    void install();

    std::unique_ptr<RenderWindow> window_;
    std::unique_ptr<SdlBlitCache> blits_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlTextureFactory> textures_;
    std::shared_ptr<TtfTextRasterizer> text_;
    std::unique_ptr<AsyncImageDecoder> decoder_;
};

} // namespace engine
