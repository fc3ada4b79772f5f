#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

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
#if defined(__cpp_lib_to_chars)
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    const bool whole = error == std::errc() && stop == end;
#else
    // The browser build's C++ library converts no decimals; strtod reads the same digits
    // once signs other than a leading minus, exponents and words are ruled out.
    const std::string copy(text);
    char* stop = nullptr;
    const bool plain = copy.find_first_not_of("-.0123456789") == std::string::npos &&
                       (copy.rfind('-') == std::string::npos || copy.rfind('-') == 0) &&
                       copy.find_first_of("0123456789") != std::string::npos;
    value = plain ? std::strtod(copy.c_str(), &stop) : 0;
    const bool whole = plain && stop == copy.c_str() + copy.size();
#endif
    if (text.empty() || !whole || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
