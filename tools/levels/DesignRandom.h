#pragma once

#include <cstdint>
#include <random>

namespace leveltools {

// MT19937 with uniform integers drawn by rejection in our own code, so a seed gives the same
// levels with every standard library.
class DesignRandom {
public:
    explicit DesignRandom(uint32_t seed) : engine_(seed) {}

    // Uniform in [low, high]; low when the range is empty.
    int between(int low, int high);
    // True with the given chance in percent.
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    std::mt19937 engine_;
};

} // namespace leveltools
