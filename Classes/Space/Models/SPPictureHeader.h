#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The format and pixel size that a downloaded picture declares in its first bytes, read
// before anything is decoded, so an oversized picture is refused without unpacking it.
struct SPPictureHeader {
    enum class Format { Png, Jpeg };

    Format format;
    int width;
    int height;

    // Null unless the bytes are a whole PNG (every chunk intact up to IEND) or start as a
    // JPEG with a readable size.
    static std::optional<SPPictureHeader> read(const unsigned char* bytes, size_t size);
    // An intact PNG with only the chunks that make its pixels (IHDR, PLTE, tRNS, IDAT, IEND),
    // so the decoder never meets an optional chunk; the bytes as they are for other input.
    static std::vector<unsigned char> withEssentialChunks(const unsigned char* bytes, size_t size);
};
