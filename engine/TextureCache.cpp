/*
 * Keeps textures by key with one reference per entry, and fills itself through the installed
 * loader when addImage misses. Lookups return pointers without an extra reference, so a texture
 * kept beyond its removal must be retained by its user.
 */
#include "engine/TextureCache.h"

#include "engine/Log.h"
#include "engine/Texture.h"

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
    // A failure is not remembered: the next request for the path calls the loader again.
    Texture* texture = loader_ ? loader_(path) : nullptr;
    if (texture == nullptr) {
        logAt(LogLevel::Warning, "texture cache: cannot load \"%s\"", path.c_str());
        return nullptr;
    }
    // The loader's result is autoreleased, so this reference keeps it alive after the pool drains.
    addTexture(path, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    // Retained before the old entry is released, in case both are the same texture.
    texture->retain();
    auto [slot, inserted] = textures_.try_emplace(key, texture);
    if (!inserted) {
        slot->second->release();
        slot->second = texture;
    }
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        found->second->release();
        textures_.erase(found);
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : textures_) {
        texture->release();
    }
    textures_.clear();
}

} // namespace engine
