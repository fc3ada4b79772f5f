#pragma once

namespace engine {

// Seconds since the Unix epoch, for ids, day changes and refill timers. Follows the system
// clock until a test sets it; a set clock stands still until advanced.
class WallClock {
public:
    static double now();
    static long long nowSeconds();

    static void set(double secondsSinceEpoch);
    static void advance(double seconds);
    static void useSystemTime();
    static bool isSet();
};

} // namespace engine
