#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

// Reads the members of a server level record (and of replies) that the game relies on.
// A member counts only when present and of its type; an integer member that is null
// reads 0. Anything else, including a record that is not an object, reads as absent.
class ServerLevelRecord {
public:
    static std::optional<std::string> string(const rapidjson::Value& record, const char* name);
    static std::optional<int> integer(const rapidjson::Value& record, const char* name);
    // The reply's "levels" array; null when the reply has none.
    static const rapidjson::Value* levels(const rapidjson::Value& reply);
    // A record that can be played: a string "level_id" and a "level_string" holding a level
    // with at least one tile.
    static bool isPlayable(const rapidjson::Value& record);
    // Whether the reply's "levels" hold a playable record.
    static bool hasPlayableLevel(const rapidjson::Value& reply);
};
