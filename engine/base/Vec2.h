/*
 * Provides two-dimensional float arithmetic by value: the plain operators return a new vector,
 * while += and -= change the left one. Division does not check for a zero divisor.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or a vector in points. The engine's y axis grows upward.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(Vec2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(Vec2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 other) const { return (*this - other).length(); }
    // Compares each axis on its own, not the distance: offsets of 0.00009 on both axes pass the
    // default tolerance although the points are about 0.00013 apart.
    bool equals(Vec2 other, float tolerance = 1e-4f) const {
        return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
    }

    static const Vec2 ZERO;
};

// Defined after the struct because Vec2 is still incomplete inside its own body.
inline constexpr Vec2 Vec2::ZERO{0, 0};

} // namespace engine
