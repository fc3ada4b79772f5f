#pragma once

#include "engine/RetainedMap.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture;

// Textures by key (the path they were loaded from). The render backend installs the
// loader that turns a path into a texture. Main thread only.
class TextureCache {
public:
    // Returns an autoreleased texture, or null when the picture cannot be loaded.
    using Loader = std::function<Texture*(const std::string& path)>;
    // Gets the texture (autoreleased, null on failure) to a callback on the main thread.
    using AsyncLoaded = std::function<void(Texture* texture)>;
    // Starts loading in the background; calls `loaded` later, on the main thread.
    using AsyncLoader = std::function<void(const std::string& path, AsyncLoaded loaded)>;
    // Makes an autoreleased texture of a decoded picture, or null.
    using ImageUploader = std::function<Texture*(const Image& image)>;

    static TextureCache& getInstance();

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    bool hasLoader() const { return static_cast<bool>(loader_); }
    void setAsyncLoader(AsyncLoader loader) { asyncLoader_ = std::move(loader); }
    void setImageUploader(ImageUploader uploader) { uploader_ = std::move(uploader); }
    // The cached texture, else the loaded one; null for an empty path, without a loader
    // or when loading fails.
    Texture* addImage(const std::string& path);
    // Loads in the background and caches the texture on the main thread, then calls the
    // callback (which may be empty) with it, or with null on failure. A cached picture is
    // handed over at once; requests for a picture already loading share its load. Without
    // an asynchronous loader it loads at once.
    void addImageAsync(const std::string& path, AsyncLoaded callback);
    size_t getLoadingCount() const { return loading_.size(); }
    // A texture of a picture decoded elsewhere (downloaded bytes); cached under the key
    // unless it is empty, replacing a texture of that key. Autoreleased; null without an
    // uploader or when the texture cannot be made.
    Texture* addImage(const Image& image, const std::string& key);
    // Caches a texture made elsewhere (decoded bytes, an asynchronous load).
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    // Frees the large textures that only the cache holds.
    void removeUnusedTextures();
    // Also forgets the callbacks of pictures still loading; their results are dropped.
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;

    void finishLoading(const std::string& path, Texture* texture);

    Loader loader_;
    AsyncLoader asyncLoader_;
    ImageUploader uploader_;
    std::unordered_map<std::string, std::vector<AsyncLoaded>> loading_;
    RetainedMap<Texture> textures_;
};

} // namespace engine
