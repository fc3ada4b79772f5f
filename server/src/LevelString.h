#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumora_server {

struct CheckedLevel {
    std::string compactText; // the level written again as compact JSON
    int tileCount = 0;       // tiles that are not empty cells
};

// Accepts a level JSON object: "data" an array of 1 to 10,000 tile objects, each with an
// integer "type" of a known tile type (0 to 17), integer "column" and "row" from 0 to 99,
// integer rotations when present; an integer "staticColor" from 0 to 9 when present.
// Otherwise empty, with `error` saying what is wrong.
std::optional<CheckedLevel> checkLevelString(std::string_view text, std::string& error);

} // namespace lumora_server
