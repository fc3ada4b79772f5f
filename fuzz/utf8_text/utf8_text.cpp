// A name or any text from outside, as the text layer reads it: repaired, upper-cased and cut
// between characters.
#include "FuzzSupport.h"

#include "engine/Utf8Text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzzing::text(data, size));
    const std::string valid = engine::validUtf8(text);
    // Repairing valid text changes nothing, and the upper case of any text is valid.
    if (engine::validUtf8(valid) != valid) {
        std::abort();
    }
    const std::string upper = engine::upperCaseUtf8(text);
    if (engine::validUtf8(upper) != upper) {
        std::abort();
    }
    const std::vector<size_t> ends = engine::characterEnds(valid);
    if (ends.size() != engine::codePoints(valid).size() ||
        (!ends.empty() && ends.back() != valid.size())) {
        std::abort();
    }
    for (size_t end : ends) {
        const std::string start = valid.substr(0, end);
        if (engine::validUtf8(start) != start) {
            std::abort();
        }
    }
    return 0;
}
