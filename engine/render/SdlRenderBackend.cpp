/*
 * Opens the window and plugs what draws with SDL into the engine: the texture cache's loaders, the
 * text rasteriser and the director. The window is opened first and the rest is installed only when
 * that worked. The loaders are lambdas that use this object, so the destructor takes them back
 * before its members go. A pointer shared by the functions here marks the installed backend and
 * keeps a second one from starting.
 */
#include "engine/SdlRenderBackend.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontLibrary.h"
#include "engine/ImageLibrary.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCache.h"
#include "engine/TtfTextRasterizer.h"

namespace engine {

namespace {
// Not owned: set by install() and cleared at the end of the destructor.
SdlRenderBackend* current = nullptr;
} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create(const RenderWindowOptions& options) {
    if (current != nullptr) {
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    backend->window_ = RenderWindow::open(options);
    if (backend->window_ == nullptr) {
        return nullptr;
    }
    backend->install();
    return backend;
}

void SdlRenderBackend::install() {
    current = this;
    // With an accelerated renderer the cache stays null, and SdlRenderer then sends its quads to
    // SDL as triangles.
    if (!window_->isAccelerated()) {
        blits_ = std::make_unique<SdlBlitCache>(window_->getRenderer());
    }
    renderer_ = std::make_unique<SdlRenderer>(window_->getRenderer(), blits_.get());
    renderer_->setView(Rect(0, 0, static_cast<float>(window_->getWidth()),
                            static_cast<float>(window_->getHeight())),
                       window_->getWidth(), window_->getHeight());
    renderer_->setPresentsFrames(true);
    textures_ = std::make_unique<SdlTextureFactory>(window_->getRenderer());
    text_ = std::make_shared<TtfTextRasterizer>([textures = textures_.get()](const Image& picture) {
        return textures->createTexture(picture);
    });
    decoder_ = std::make_unique<AsyncImageDecoder>(mainThreadQueue());

    TextureCache& cache = TextureCache::getInstance();
    cache.setLoader([this](const std::string& path) { return textures_->loadTexture(path); });
    cache.setImageUploader([this](const Image& image) { return textures_->createTexture(image); });
    cache.setAsyncLoader([this](const std::string& path, TextureCache::AsyncLoaded loaded) {
        const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
        if (fullPath.empty()) {
            // A missing file is reported through the queue as well, not from inside this call.
            mainThreadQueue().post([loaded] { loaded(nullptr); });
            return;
        }
        decoder_->decode(fullPath, [this, loaded](std::unique_ptr<Image> image) {
            loaded(image != nullptr ? textures_->createTexture(*image) : nullptr);
        });
    });
    setTextRasterizer(text_);
    Director& director = Director::getInstance();
    director.setRenderer(renderer_.get());
    director.setFrameSize(
        Size(static_cast<float>(window_->getWidth()), static_cast<float>(window_->getHeight())));
}

SdlRenderBackend::~SdlRenderBackend() {
    // When the window did not open, create() destroys a backend that was never installed; it must
    // not touch the engine's state.
    if (current != this) {
        return;
    }
    Director::getInstance().setRenderer(nullptr);
    setTextRasterizer(nullptr);
    TextureCache& cache = TextureCache::getInstance();
    cache.setLoader({});
    cache.setAsyncLoader({});
    cache.setImageUploader({});
    // Emptied while textures_ still exists: once the factory is gone, a released texture no longer
    // destroys its SDL texture.
    cache.removeAllTextures();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    // The decoder's callbacks use textures_, so it goes while the factory is still there.
    decoder_.reset();
    current = nullptr;
}

SdlRenderBackend* SdlRenderBackend::getCurrent() {
    return current;
}

namespace {

template <typename Table> std::string needs(const char* what, const std::string& reason) {
    return std::string("the ") + what + " need " + Table::kName + " " + Table::kOldest.text() +
           " or later: " + reason;
}

} // namespace

// Pictures are asked about first, so when both libraries failed only that reason is given. `error`
// is left as it was when the result is false.
bool SdlRenderBackend::librariesFailed(std::string& error) {
    std::string reason;
    if (library::failedToLoad<ImageLibrary>(library::fileOf<ImageLibrary>(), reason)) {
        error = needs<ImageLibrary>("pictures", reason);
        return true;
    }
    if (library::failedToLoad<FontLibrary>(library::fileOf<FontLibrary>(), reason)) {
        error = needs<FontLibrary>("texts", reason);
        return true;
    }
    return false;
}

std::unique_ptr<Image> SdlRenderBackend::drawFrame(Node* node, Color4B clear) {
    const int width = window_->getWidth();
    const int height = window_->getHeight();
    // A renderer of its own leaves the view, clips and clear colour of renderer_ alone. It does
    // not present, so the pixels are read before any swap of buffers. The blit cache is shared, so
    // this counts as one of its frames too.
    SdlRenderer renderer(window_->getRenderer(), blits_.get());
    renderer.setView(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), width,
                     height);
    renderer.setClearColor(clear);
    renderer.beginFrame();
    if (node != nullptr) {
        node->visit(renderer);
    }
    renderer.endFrame();
    return window_->readPixels();
}

} // namespace engine
