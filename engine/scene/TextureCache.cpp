#include "engine/TextureCache.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    if (Texture* cached = getTextureForKey(path)) {
        return cached;
    }
    Texture* texture = loader_ ? loader_(path) : nullptr;
    if (texture == nullptr) {
        logAt(LogLevel::Warning, "texture cache: cannot load \"%s\"", path.c_str());
        return nullptr;
    }
    addTexture(path, texture);
    return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture* texture = uploader_ ? uploader_(image) : nullptr;
    if (texture != nullptr && !key.empty()) {
        addTexture(key, texture);
    }
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, AsyncLoaded callback) {
    Texture* cached = getTextureForKey(path);
    if (cached != nullptr || path.empty() || !asyncLoader_) {
        Texture* texture = cached != nullptr ? cached : addImage(path);
        if (callback) {
            callback(texture);
        }
        return;
    }
    auto [waiting, first] = loading_.try_emplace(path);
    waiting->second.push_back(std::move(callback));
    if (first) {
        asyncLoader_(path, [this, path](Texture* texture) { finishLoading(path, texture); });
    }
}

void TextureCache::finishLoading(const std::string& path, Texture* texture) {
    auto waiting = loading_.find(path);
    if (waiting == loading_.end()) {
        return;
    }
    std::vector<AsyncLoaded> callbacks = std::move(waiting->second);
    loading_.erase(waiting);
    // A synchronous load of the same picture may have finished first; keep that one.
    Texture* cached = getTextureForKey(path);
    if (cached == nullptr && texture != nullptr) {
        addTexture(path, texture);
        cached = texture;
    }
    if (cached == nullptr) {
        logAt(LogLevel::Warning, "texture cache: cannot load \"%s\" in the background",
              path.c_str());
    }
    for (const AsyncLoaded& callback : callbacks) {
        if (callback) {
            callback(cached);
        }
    }
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    textures_.put(key, texture);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    return textures_.get(key);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    // Small pictures cost little to keep and would be decoded again in the frame that needs
    // them (a completion's buttons); large ones, such as the loading screen's, go.
    constexpr int LARGE_PIXELS = 256 * 256;
    textures_.eraseUnshared([](const Texture& texture) {
        return texture.getPixelWidth() * texture.getPixelHeight() >= LARGE_PIXELS;
    });
#ifdef __GLIBC__
    // The freed pictures' pages go back to the system, so the next screen's fresh ones do not
    // come on top of them.
    malloc_trim(0);
#endif
}

void TextureCache::removeAllTextures() {
    loading_.clear();
    textures_.clear();
}

} // namespace engine
