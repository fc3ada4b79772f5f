/*
 * Draws two kinds of picture in memory and packs them as PNG files. Both drawing functions fill an
 * RGBA buffer pixel by pixel, testing each pixel's centre against circles, and hand it to the
 * encoder. The encoder compresses the rows with zlib and wraps them in PNG chunks. Avatar colours
 * come only from a hash of the user id, so nothing has to be stored to get the same picture again.
 */
#include "Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <zlib.h>

namespace lumora_server {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// PNG stores its integers most significant byte first: 600 is written as 00 00 02 58.
void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xff);
    }
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
// `type` must have at least four characters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putBigEndian(out,
                 static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
}

std::uint32_t fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast keeps characters above 127 from being sign-extended, so the hash is the same
        // whether char is signed or not. The multiplication wraps at 32 bits on purpose.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    return hash;
}

Rgb colorOf(std::uint32_t hash, double lightness) {
    // A hue from the hash at fixed saturation.
    const double hue = (hash % 360) / 60.0;
    // Hash 90 gives hue 1.5, x 0.5 and sector 1, so the row is {0.5, 1, 0} and, at lightness 1,
    // the colour is 134, 204, 64.
    const double x = 1 - std::fabs(std::fmod(hue, 2.0) - 1);
    std::array<double, 3> rgb{};
    const int sector = static_cast<int>(hue);
    const std::array<std::array<double, 3>, 6> table = {
        {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}}};
    rgb = table[static_cast<size_t>(sector % 6)];
    Rgb out{};
    for (size_t i = 0; i < 3; ++i) {
        // The sum lies between 0.25 and 0.8, so a lightness up to 1.25 still fits a byte.
        out[i] = static_cast<std::uint8_t>(std::lround(255 * (0.25 + 0.55 * rgb[i]) * lightness));
    }
    return out;
}

// Does no bounds check: x and y must lie inside the picture the buffer was sized for.
void setPixel(std::string& rgba, int width, int x, int y, const Rgb& color) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    rgba[at] = static_cast<char>(color[0]);
    rgba[at + 1] = static_cast<char>(color[1]);
    rgba[at + 2] = static_cast<char>(color[2]);
    rgba[at + 3] = static_cast<char>(255);
}

// A ring of the given radius and thickness around (cx, cy).
bool onRing(double x, double y, double cx, double cy, double radius, double thickness) {
    const double distance = std::hypot(x - cx, y - cy);
    return std::fabs(distance - radius) <= thickness / 2;
}

} // namespace

// `rgba` must hold width * height * 4 bytes. Every row gets one filter byte in front, hence the
// extra `height` bytes reserved.
std::string encodePng(const std::string& rgba, int width, int height) {
    std::string raw;
    raw.reserve(rgba.size() + static_cast<size_t>(height));
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        raw.append(rgba, static_cast<size_t>(y) * stride, stride);
    }
    // compressBound gives the worst case, so the buffer is large enough; compress2 then sets
    // packedSize to the real length and the rest is cut off.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", "");
    return png;
}

std::string avatarPng(const std::string& userId, int width, int height) {
    width = std::clamp(width, 16, 512);
    height = std::clamp(height, 16, 512);
    const std::uint32_t hash = fnv1a(userId);
    const Rgb background = colorOf(hash, 1.0);
    // The background uses the hash modulo 360 and this one the quotient, so the two hues vary
    // separately: hash 1000 gives hue 280 outside and 2 + 120 = 122 inside.
    const Rgb inner = colorOf(hash / 360 + 120, 0.8);
    const Rgb white = {255, 255, 255};
    const double size = std::min(width, height);
    const double cx = width / 2.0, cy = height / 2.0;
    std::string rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            Rgb color = background;
            if (std::hypot(px - cx, py - cy) < size * 0.22) {
                color = inner;
            }
            // At size 100 the inner disc ends at radius 22 and the white ring spans 26 to 38,
            // leaving a thin band of background between them.
            if (onRing(px, py, cx, cy, size * 0.32, size * 0.12)) {
                color = white;
            }
            setPixel(rgba, width, x, y, color);
        }
    }
    return encodePng(rgba, width, height);
}

std::string invitationPng() {
    const int width = 600, height = 315;
    const Rgb white = {255, 255, 255};
    std::string rgba(static_cast<size_t>(width) * height * 4, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Runs from 0 at the top left to just under 1 at the bottom right, so no channel can
            // pass 100, 180 or 230.
            const double t = static_cast<double>(x + y) / (width + height);
            Rgb color = {static_cast<std::uint8_t>(40 + 60 * t),
                         static_cast<std::uint8_t>(60 + 120 * t),
                         static_cast<std::uint8_t>(150 + 80 * t)};
            for (int ring = 0; ring < 3; ++ring) {
                // The centres are at x 150, 300 and 450 with radii 48, 54 and 60. The outer edges
                // stay apart: the first ring ends at 206 and the second starts at 238.
                if (onRing(x + 0.5, y + 0.5, 150 + ring * 150, 157.5, 48 + ring * 6, 16)) {
                    color = white;
                }
            }
            setPixel(rgba, width, x, y, color);
        }
    }
    return encodePng(rgba, width, height);
}

} // namespace lumora_server
