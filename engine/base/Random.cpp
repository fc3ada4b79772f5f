/*
 * Turns the raw draws of one seeded engine into integers and floating-point numbers within a
 * range. Everything draws through nextUInt32, so each call moves the shared sequence on.
 */
#include "engine/Random.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

namespace {

uint32_t clockSeed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    auto wide = static_cast<uint64_t>(ticks);
    return static_cast<uint32_t>(wide ^ (wide >> 32));
}

} // namespace

Random& Random::shared() {
    static Random instance(clockSeed());
    return instance;
}

Random::Random(uint32_t seed) : engine_(seed), seed_(seed) {}

void Random::seed(uint32_t value) {
    seed_ = value;
    engine_.seed(value);
}

uint32_t Random::nextUInt32() {
    return static_cast<uint32_t>(engine_());
}

int Random::randomInt(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // The full int range has 2^32 values; span + 1 would wrap to 0 and the modulo below would
    // divide by zero.
    if (span == UINT32_MAX) {
        return static_cast<int>(static_cast<int64_t>(min) + nextUInt32());
    }
    uint32_t count = span + 1;
    // Draws below this threshold would make the low values more likely; 2^32 mod count.
    uint32_t threshold = (0u - count) % count;
    // For count 6 the threshold is 4, which leaves 4294967292 accepted draws, an exact multiple of
    // 6.
    uint32_t draw = nextUInt32();
    while (draw < threshold) {
        draw = nextUInt32();
    }
    return static_cast<int>(static_cast<int64_t>(min) + draw % count);
}

double Random::random01() {
    // Keeps 27 and 26 bits, together the 53 a double holds exactly; dividing by 2^53 stays below
    // 1.
    uint64_t high = nextUInt32() >> 5;
    uint64_t low = nextUInt32() >> 6;
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

float Random::randomFloat(float min, float max) {
    float value = min + static_cast<float>(random01()) * (max - min);
    // Rounding to float can reach max, so the result steps back to the float just below it.
    if (max > min && value >= max) {
        value = std::nextafter(max, min);
    }
    return value;
}

} // namespace engine
