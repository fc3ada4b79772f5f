#pragma once

#include <cstddef>
#include <optional>

// The format and pixel size that a downloaded picture declares in its first bytes, read
// before anything is decoded, so an oversized picture is refused without unpacking it.
struct SPPictureHeader {
    enum class Format { Png, Jpeg };

    Format format;
    int width;
    int height;

    // Null unless the bytes start as a PNG or a JPEG with a readable size.
    static std::optional<SPPictureHeader> read(const unsigned char* bytes, size_t size);
};
