/*
 * Builds small one-colour images in memory and encodes them as PNG, JPEG or BMP, so the tests need
 * no picture files. Each encoder fills an image first, and text() turns the bytes into a string
 * for an HTTP body or a file.
 */
#pragma once

#include "engine/Image.h"
#include "engine/ImageSurface.h"

#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

// Encoded pictures of one colour for the banner tests.
namespace pictures {

inline std::unique_ptr<engine::Image> filled(int width, int height, engine::Image::Pixel colour) {
    auto image = engine::Image::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image->setPixel(x, y, colour);
        }
    }
    return image;
}

inline std::vector<unsigned char> png(int width, int height,
                                      engine::Image::Pixel colour = {200, 40, 40, 255}) {
    const std::vector<uint8_t> bytes = filled(width, height, colour)->encodePng(true);
    return {bytes.begin(), bytes.end()};
}

// Returns an empty vector if encoding fails, so a caller sees no bytes instead of a cut-off
// picture.
inline std::vector<unsigned char> saved(int width, int height, bool jpeg) {
    auto image = filled(width, height, {40, 200, 40, 255});
    // SDL writes into this fixed buffer and cannot grow it, so 16 MiB is the largest file that
    // fits.
    std::vector<unsigned char> bytes(16 << 20);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument of the BMP call and the 0 before the JPEG quality of 90 leave the stream
    // open, because its position is still needed.
    const int failed = jpeg ? IMG_SaveJPG_RW(engine::ImageSurface::of(*image), out, 0, 90)
                            : SDL_SaveBMP_RW(engine::ImageSurface::of(*image), out, 0);
    // The write position is the encoded length. It has to be read before the close, which frees
    // the stream.
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    bytes.resize(failed == 0 && size > 0 ? static_cast<size_t>(size) : 0);
    return bytes;
}

inline std::vector<unsigned char> jpeg(int width, int height) {
    return saved(width, height, true);
}

inline std::vector<unsigned char> bmp(int width, int height) {
    return saved(width, height, false);
}

// Copies by range, so zero bytes inside a picture do not end the string.
inline std::string text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace pictures
