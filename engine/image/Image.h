#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: straight-alpha RGBA, 8 bits per channel, rows top to bottom.
// Decoding and encoding touch no renderer, so worker threads may use them.
class Image {
public:
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image();

    // A transparent picture of the size, or null for an empty size.
    static std::unique_ptr<Image> create(int width, int height);
    // PNG or JPEG (any format SDL2_image reads); null with a log line on failure.
    static std::unique_ptr<Image> fromFile(const std::string& path);
    // PNG or JPEG only (bytes in memory come from downloads); anything else is refused.
    static std::unique_ptr<Image> fromMemory(const void* data, size_t size);

    int getWidth() const;
    int getHeight() const;
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };
    // Coordinates from the top-left corner; outside the picture reads transparent black.
    Pixel getPixel(int x, int y) const;
    void setPixel(int x, int y, Pixel pixel);
    // The RGBA bytes of row y, 4 a pixel, for loops over whole rows; y must lie inside.
    uint8_t* row(int y);
    const uint8_t* row(int y) const;

    // PNG bytes, RGBA when `withAlpha`, else RGB with the alpha dropped; empty on failure.
    std::vector<uint8_t> encodePng(bool withAlpha) const;

private:
    // Holds the pixels; the engine's SDL code reaches it through ImageSurface.
    struct Surface;
    friend struct ImageSurface;

    explicit Image(std::unique_ptr<Surface> surface);
    uint8_t* pixelAddress(int x, int y) const;

    std::unique_ptr<Surface> surface_;
};

} // namespace engine
