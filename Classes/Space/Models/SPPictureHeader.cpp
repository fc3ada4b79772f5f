#include "Space/Models/SPPictureHeader.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

uint32_t bigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

uint32_t crc32(const unsigned char* bytes, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffu;
}

// Every chunk whole and with its checksum, up to IEND. The system's decoder has been seen to
// loop forever on a damaged chunk, so such a file never reaches it.
bool hasIntactChunks(const unsigned char* bytes, size_t size) {
    size_t at = 8;
    while (at + 12 <= size) {
        const size_t length = bigEndian(bytes + at, 4);
        if (length > size - at - 12) {
            return false;
        }
        const unsigned char* typeAndData = bytes + at + 4;
        if (crc32(typeAndData, length + 4) != bigEndian(typeAndData + length + 4, 4)) {
            return false;
        }
        if (std::memcmp(typeAndData, "IEND", 4) == 0) {
            return true;
        }
        at += length + 12;
    }
    return false;
}

std::optional<SPPictureHeader> readPng(const unsigned char* bytes, size_t size) {
    static constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length, type, width, height.
    if (size < 24 || std::memcmp(bytes, SIGNATURE, sizeof SIGNATURE) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0 || !hasIntactChunks(bytes, size)) {
        return std::nullopt;
    }
    const uint32_t width = bigEndian(bytes + 16, 4);
    const uint32_t height = bigEndian(bytes + 20, 4);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        return std::nullopt;
    }
    return SPPictureHeader{SPPictureHeader::Format::Png, static_cast<int>(width),
                           static_cast<int>(height)};
}

bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Baseline, extended and progressive frames: what pictures on the web use. The decoder's
// failure on the rare lossless and arithmetic kinds leaks.
bool isDecodedFrame(unsigned char marker) {
    return marker >= 0xc0 && marker <= 0xc2;
}

bool hasNoLength(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// Walks the segments up to the first frame header, which holds the size.
std::optional<SPPictureHeader> readJpeg(const unsigned char* bytes, size_t size) {
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) {
        return std::nullopt;
    }
    size_t at = 2;
    while (at + 1 < size) {
        if (bytes[at] != 0xff) {
            return std::nullopt;
        }
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at; // fill byte
            continue;
        }
        at += 2;
        if (hasNoLength(marker)) {
            continue;
        }
        if (marker == 0xda || marker == 0xd9 || at + 2 > size) {
            return std::nullopt; // image data or the end before any frame header
        }
        const size_t length = bigEndian(bytes + at, 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            if (!isDecodedFrame(marker) || length < 7 || at + 7 > size) {
                return std::nullopt;
            }
            const int height = static_cast<int>(bigEndian(bytes + at + 3, 2));
            const int width = static_cast<int>(bigEndian(bytes + at + 5, 2));
            if (width == 0 || height == 0) {
                return std::nullopt;
            }
            return SPPictureHeader{SPPictureHeader::Format::Jpeg, width, height};
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<SPPictureHeader> SPPictureHeader::read(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr) {
        return std::nullopt;
    }
    if (auto png = readPng(bytes, size)) {
        return png;
    }
    return readJpeg(bytes, size);
}

std::vector<unsigned char> SPPictureHeader::withEssentialChunks(const unsigned char* bytes,
                                                                size_t size) {
    const auto header = read(bytes, size);
    if (!header || header->format != Format::Png) {
        return std::vector<unsigned char>(bytes, bytes + size);
    }
    std::vector<unsigned char> essential(bytes, bytes + 8);
    // read() has checked every chunk up to IEND; whatever follows it is dropped unread.
    for (size_t at = 8;;) {
        const size_t chunk = bigEndian(bytes + at, 4) + 12;
        const unsigned char* type = bytes + at + 4;
        for (const char* kept : {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}) {
            if (std::memcmp(type, kept, 4) == 0) {
                essential.insert(essential.end(), bytes + at, bytes + at + chunk);
            }
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return essential;
        }
        at += chunk;
    }
}
