#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Texture;

// Textures by key (the path they were loaded from). The render backend installs the
// loader that turns a path into a texture. Main thread only.
class TextureCache {
public:
    // Returns an autoreleased texture, or null when the picture cannot be loaded.
    using Loader = std::function<Texture*(const std::string& path)>;

    static TextureCache& getInstance();

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    bool hasLoader() const { return static_cast<bool>(loader_); }
    // The cached texture, else the loaded one; null for an empty path, without a loader
    // or when loading fails.
    Texture* addImage(const std::string& path);
    // Caches a texture made elsewhere (decoded bytes, an asynchronous load).
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;

    Loader loader_;
    std::unordered_map<std::string, Texture*> textures_;
};

} // namespace engine
