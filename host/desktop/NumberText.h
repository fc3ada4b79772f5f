#pragma once

#include <optional>
#include <string_view>

// Whole-text number reading for flags and script arguments: no sign games, no trailing
// characters, nothing infinite or NaN.
std::optional<long long> parseWholeNumber(std::string_view text);
std::optional<double> parseDecimal(std::string_view text);
