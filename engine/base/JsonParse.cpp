/*
 * Counts nesting, converts number texts and words parse errors for the guarded JSON parser. A
 * handler that returns false makes the reader stop, and the reason stays in stopReason_ for the
 * caller to put into the result.
 */
#include "engine/JsonParse.h"

#include <rapidjson/error/en.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

bool JsonGuard::enter() {
    // Level 64 still passes and level 65 ends the parse.
    if (++depth_ <= MAX_JSON_DEPTH) {
        return true;
    }
    stopReason_ = rapidjson::kParseErrorTermination;
    return false;
}

bool JsonGuard::RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const char* end = text + length;
    // A conversion counts only if it uses up the whole text. "12.5" stops at the dot and falls
    // through to the decimals, while "18446744073709551615" is too large for int64_t and is taken
    // by the unsigned attempt.
    int64_t whole = 0;
    if (auto [stop, error] = std::from_chars(text, end, whole);
        error == std::errc() && stop == end) {
        return document_.Int64(whole);
    }
    uint64_t large = 0;
    if (auto [stop, error] = std::from_chars(text, end, large);
        error == std::errc() && stop == end) {
        return document_.Uint64(large);
    }
    // The browser build's C++ library converts no decimals: the reader's conversion does.
#if defined(__cpp_lib_to_chars)
    double value = 0;
    if (auto [stop, error] = std::from_chars(text, end, value);
        error == std::errc() && stop == end) {
        return document_.Double(value);
    }
#endif
    // Out of range: the reader's own conversion knows underflow (zero) from overflow.
    rapidjson::Document number;
    number.Parse<rapidjson::kParseNanAndInfFlag>(text, length);
    if (number.HasParseError() || !number.IsNumber() ||
        (std::isinf(number.GetDouble()) && !allowInfinity_)) {
        stopReason_ = rapidjson::kParseErrorNumberTooBig;
        return false;
    }
    return document_.Double(number.GetDouble());
}

std::string jsonErrorText(const rapidjson::ParseResult& result) {
    // Termination is the code enter() leaves behind, so it gets the depth as its wording instead
    // of the library's general text.
    const std::string reason =
        result.Code() == rapidjson::kParseErrorTermination
            ? "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels"
            : rapidjson::GetParseError_En(result.Code());
    return "at offset " + std::to_string(result.Offset()) + ": " + reason;
}

} // namespace engine
