#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora_server {

// Valid UTF-8 of at most `maxBytes` bytes without control characters.
bool isCleanText(std::string_view text, size_t maxBytes);
// A user id as the game sends it: 1 to 128 bytes of clean text.
bool isUserId(std::string_view text);
// A server level id: 1 to 18 decimal digits.
std::optional<std::int64_t> levelIdFrom(std::string_view text);

// The text with control bytes and backslashes written as \xHH escapes, for a log line.
std::string escapeControls(std::string_view text);

} // namespace lumora_server
