/*
 * Creates textures around a backend handle, numbers them, and calls the release hook with that
 * handle on destruction.
 */
#include "engine/Texture.h"

#include "engine/Director.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so textures made on different threads still get different serials; the pre-increment
// makes the first one 1, not 0.
std::atomic<uint64_t> lastSerial{0};
} // namespace

Texture* Texture::create(int pixelWidth, int pixelHeight, void* handle, ReleaseHook release) {
    auto* texture = new Texture(pixelWidth, pixelHeight, handle, std::move(release));
    return autoreleasedOrNull(texture, pixelWidth > 0 && pixelHeight > 0);
}

Texture::Texture(int pixelWidth, int pixelHeight, void* handle, ReleaseHook release)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), handle_(handle),
      release_(std::move(release)), serial_(++lastSerial) {}

Texture::~Texture() {
    // A texture may come without a hook, and calling an empty std::function would throw.
    if (release_) {
        release_(handle_);
    }
}

Size Texture::getContentSize() const {
    float scale = Director::getInstance().getContentScaleFactor();
    return Size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)) / scale;
}

} // namespace engine
