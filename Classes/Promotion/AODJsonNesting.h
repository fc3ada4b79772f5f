#pragma once

#include <string>

namespace aoday {

// Copying and writing a JSON value recurse once per level, so replies and files nested
// deeper than a promotion decision ever is are refused before they are kept.
constexpr int MAX_JSON_NESTING = 32;

// False when arrays and objects in the text nest deeper than `limit`; strings are skipped.
bool isJsonNestingWithin(const std::string& text, int limit = MAX_JSON_NESTING);

} // namespace aoday
