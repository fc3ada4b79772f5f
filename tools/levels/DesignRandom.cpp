/*
 * Cuts the 2^32 engine outputs to a whole multiple of the range before the modulo; for a range of
 * 10 the top 6 are redrawn.
 */
#include "DesignRandom.h"

namespace leveltools {

int DesignRandom::between(int low, int high) {
    if (high <= low) {
        return low;
    }
    const uint64_t range = static_cast<uint64_t>(high - low) + 1;
    const uint64_t span = uint64_t{1} << 32;
    const uint64_t accepted = span - span % range;
    uint64_t draw = engine_();
    while (draw >= accepted) {
        draw = engine_();
    }
    return low + static_cast<int>(draw % range);
}

} // namespace leveltools
