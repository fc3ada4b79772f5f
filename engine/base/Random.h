#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A 32-bit Mersenne Twister with our own range reduction, so one seed gives the same
// draws with every standard library. Not thread-safe: the shared one is for the main thread.
class Random {
public:
    // The game's shared generator, seeded from the clock until `seed` is called.
    static Random& shared();

    explicit Random(uint32_t seed);

    void seed(uint32_t value);
    uint32_t getSeed() const { return seed_; }

    uint32_t nextUInt32();
    // Uniform over the closed range, by rejection (no modulo bias); bounds in either order.
    int randomInt(int min, int max);
    // Uniform in [0, 1) with 53 random bits.
    double random01();
    // Uniform in [min, max).
    float randomFloat(float min, float max);

private:
    std::mt19937 engine_;
    uint32_t seed_;
};

} // namespace engine
