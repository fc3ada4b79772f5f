#pragma once

#include "engine/Ref.h"
#include "engine/Size.h"

#include <cstdint>
#include <functional>

namespace engine {

// A picture in the backend's memory. The engine only knows its pixel size and sampling
// options; the backend keeps its own object behind `getHandle` and frees it through the
// release hook when the last reference goes.
class Texture : public Ref {
public:
    using ReleaseHook = std::function<void(void* handle)>;

    // Autoreleased; null for a size that is not positive.
    static Texture* create(int pixelWidth, int pixelHeight, void* handle, ReleaseHook release);
    ~Texture() override;

    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    // In points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    void* getHandle() const { return handle_; }
    // Never shared by two textures of one run, unlike addresses; keys caches of pictures
    // made from this one.
    uint64_t getSerial() const { return serial_; }

    void setLinearFilter(bool linear) { linearFilter_ = linear; }
    bool isLinearFilter() const { return linearFilter_; }
    // Repeats when texture coordinates go beyond 0..1 (tiled pictures).
    void setRepeat(bool repeat) { repeat_ = repeat; }
    bool isRepeat() const { return repeat_; }

private:
    Texture(int pixelWidth, int pixelHeight, void* handle, ReleaseHook release);

    int pixelWidth_;
    int pixelHeight_;
    void* handle_;
    ReleaseHook release_;
    uint64_t serial_;
    bool linearFilter_ = true;
    bool repeat_ = false;
};

} // namespace engine
