/*
 * Reads server JSON defensively, so that a missing or mistyped member becomes an absent value and
 * not a RapidJSON assertion. The readers share one lookup, which also copes with records that are
 * not objects. The playability tests build on them and parse the level text nested inside a
 * record.
 */
#include "Online/ServerLevelRecord.h"

#include "engine/JsonParse.h"

namespace {

// The result points into the record and is valid only while that record stays alive and unchanged.
const rapidjson::Value* member(const rapidjson::Value& record, const char* name) {
    if (!record.IsObject()) {
        return nullptr;
    }
    const auto found = record.FindMember(name);
    return found != record.MemberEnd() ? &found->value : nullptr;
}

} // namespace

std::optional<std::string> ServerLevelRecord::string(const rapidjson::Value& record,
                                                     const char* name) {
    const rapidjson::Value* value = member(record, name);
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    // Passing the length keeps text after an embedded null character.
    return std::string(value->GetString(), value->GetStringLength());
}

std::optional<int> ServerLevelRecord::integer(const rapidjson::Value& record, const char* name) {
    const rapidjson::Value* value = member(record, name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->IsNull()) {
        return 0;
    }
    // IsInt also turns down 2.0 and numbers beyond the int range, such as 3000000000, so these
    // read as absent and not as 0.
    if (!value->IsInt()) {
        return std::nullopt;
    }
    return value->GetInt();
}

const rapidjson::Value* ServerLevelRecord::levels(const rapidjson::Value& reply) {
    const rapidjson::Value* value = member(reply, "levels");
    return value != nullptr && value->IsArray() ? value : nullptr;
}

bool ServerLevelRecord::isPlayable(const rapidjson::Value& record) {
    const auto levelString = string(record, "level_string");
    if (!string(record, "level_id") || !levelString) {
        return false;
    }
    // "level_string" is JSON inside a JSON string, so it needs a document of its own. The pointer
    // to its tiles must not leave this method.
    rapidjson::Document level;
    if (engine::parseJson(level, *levelString).IsError()) {
        return false;
    }
    const rapidjson::Value* tiles = member(level, "data");
    // A "data" array with one element is enough; the tiles themselves are not checked.
    return tiles != nullptr && tiles->IsArray() && !tiles->Empty();
}

bool ServerLevelRecord::hasPlayableLevel(const rapidjson::Value& reply) {
    const rapidjson::Value* records = levels(reply);
    if (records == nullptr) {
        return false;
    }
    for (const rapidjson::Value& record : records->GetArray()) {
        // Stops at the first playable record, which spares parsing the level text of the rest.
        if (isPlayable(record)) {
            return true;
        }
    }
    return false;
}
