/*
 * Reads numbers with std::from_chars, which ignores the locale, and gives a value only when the
 * entire text was used.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

std::optional<long long> parseWholeNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12" and "-12" are read; "", "+12", " 12", "12x" and a number too large for long long give
    // nothing.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDecimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The fixed format takes no exponent, so "1e3" stops at the "e" and is refused, while "2.5" is
    // read. from_chars also accepts "inf" and "nan", which the last test turns away.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
