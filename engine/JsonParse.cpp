#include "engine/JsonParse.h"

#include <rapidjson/error/en.h>

namespace engine {

std::string jsonErrorText(const rapidjson::ParseResult& result) {
    // The guard is the only handler that stops a parse.
    const std::string reason =
        result.Code() == rapidjson::kParseErrorTermination
            ? "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels"
            : rapidjson::GetParseError_En(result.Code());
    return "at offset " + std::to_string(result.Offset()) + ": " + reason;
}

} // namespace engine
