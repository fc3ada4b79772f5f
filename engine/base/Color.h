/*
 * Keeps colours as plain 8-bit channels that can be built, compared and multiplied at compile
 * time. The four-channel type takes a three-channel colour plus an alpha, and rgb() goes back by
 * dropping the alpha. Products go through one rounding helper.
 */
#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 0-255 per channel.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, because the type is still incomplete inside its own body; the inline
    // definitions after the struct make them compile-time values.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};

// A colour with straight (not premultiplied) alpha, 0-255 per channel.
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(Color3B rgb, uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
    constexpr Color3B rgb() const { return {r, g, b}; }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B TRANSPARENT;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

// Product of two channel values, rounded: 255 is the identity.
constexpr uint8_t multiplyChannel(uint8_t first, uint8_t second) {
    // The operands are promoted to int, so 255 * 255 + 127 cannot overflow. Adding 127 rounds to
    // nearest: 128 * 127 is 16256, plus 127 is 16383, and dividing by 255 gives 64 where plain
    // truncation would give 63.
    return static_cast<uint8_t>((first * second + 127) / 255);
}

constexpr Color3B multiplyColor(Color3B first, Color3B second) {
    return {multiplyChannel(first.r, second.r), multiplyChannel(first.g, second.g),
            multiplyChannel(first.b, second.b)};
}

} // namespace engine
