/*
 * Checks a level sent as JSON text and rewrites it in a compact form. Parsing comes first, then
 * the tile array and colour, then each tile; the first problem fills the error text and ends the
 * check with no result. The rewrite runs last because it reads members without testing their types
 * again.
 */
#include "LevelString.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace lumora_server {

namespace {

// Tiles of this type are accepted and kept in the text, but are not counted.
constexpr int EMPTY_CELL = 5;
constexpr rapidjson::SizeType MAX_TILES = 10000;

// Both bounds are included, and a missing member fails. IsInt must come before GetInt, and it also
// turns away 3.0, which is parsed as a double.
bool intIn(const rapidjson::Value& object, const char* key, int low, int high) {
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsInt() && member->value.GetInt() >= low &&
           member->value.GetInt() <= high;
}

// Absent is fine, but a member that is present with null is not.
bool intIfPresent(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() || member->value.IsInt();
}

// Returns null when the tile is fine, otherwise a fixed text for the error message.
const char* tileProblem(const rapidjson::Value& tile) {
    // Must come first, as the member lookups below require an object.
    if (!tile.IsObject()) {
        return "a tile is not an object";
    }
    if (!intIn(tile, "type", 0, 17)) {
        return "a tile has no known type";
    }
    if (!intIn(tile, "column", 0, 99) || !intIn(tile, "row", 0, 99)) {
        return "a tile's column or row is not from 0 to 99";
    }
    // Any integer passes, including negative ones and those that are not multiples of 90.
    for (const char* key : {"lastRotation", "rotationPredefined", "correctRotation"}) {
        if (!intIfPresent(tile, key)) {
            return "a tile's rotation is not an integer";
        }
    }
    return nullptr;
}

// Only the members of the level format are kept, in a fixed order.
std::string compactLevel(const rapidjson::Value& level) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("data");
    writer.StartArray();
    for (const rapidjson::Value& tile : level["data"].GetArray()) {
        writer.StartObject();
        // Walks the known keys, not the tile's own members, which sets the order and drops the
        // rest: {"row":2,"x":1,"type":3,"column":4} becomes {"type":3,"row":2,"column":4}.
        for (const char* key :
             {"type", "row", "column", "lastRotation", "rotationPredefined", "correctRotation"}) {
            const auto member = tile.FindMember(key);
            if (member != tile.MemberEnd()) {
                writer.Key(key);
                writer.Int(member->value.GetInt());
            }
        }
        writer.EndObject();
    }
    writer.EndArray();
    if (level.HasMember("staticColor")) {
        writer.Key("staticColor");
        writer.Int(level["staticColor"].GetInt());
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace

std::optional<CheckedLevel> checkLevelString(std::string_view text, std::string& error) {
    rapidjson::Document level;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    level.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(
        text.data(), text.size());
    if (level.HasParseError() || !level.IsObject()) {
        error = "level_string is not a JSON object";
        return std::nullopt;
    }
    const auto data = level.FindMember("data");
    // The order matters: the array calls are made only once the member is known to exist and be an
    // array.
    if (data == level.MemberEnd() || !data->value.IsArray() || data->value.Empty() ||
        data->value.Size() > MAX_TILES) {
        error = "level_string has no array of 1 to 10000 tiles in \"data\"";
        return std::nullopt;
    }
    if (level.HasMember("staticColor") && !intIn(level, "staticColor", 0, 9)) {
        error = "level_string has a \"staticColor\" that is not from 0 to 9";
        return std::nullopt;
    }
    CheckedLevel checked;
    for (const rapidjson::Value& tile : data->value.GetArray()) {
        if (const char* problem = tileProblem(tile)) {
            error = std::string("level_string: ") + problem;
            return std::nullopt;
        }
        // Reading the type directly relies on tileProblem having just accepted this tile.
        checked.tileCount += tile["type"].GetInt() != EMPTY_CELL ? 1 : 0;
    }
    checked.compactText = compactLevel(level);
    return checked;
}

} // namespace lumora_server
