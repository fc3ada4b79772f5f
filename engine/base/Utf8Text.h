#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The text with every byte that does not start a valid UTF-8 character replaced by U+FFFD.
std::string validUtf8(const std::string& text);
// Upper case by the Unicode rules, character by character; invalid bytes become U+FFFD.
std::string upperCaseUtf8(const std::string& text);
// The code points of valid UTF-8 text (invalid bytes decode as U+FFFD).
std::vector<int32_t> codePoints(const std::string& text);
// Where each character of valid UTF-8 text ends, in bytes: a cut at one of these never
// splits a character.
std::vector<size_t> characterEnds(const std::string& text);

} // namespace engine
