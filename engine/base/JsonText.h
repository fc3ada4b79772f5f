#pragma once

#include <rapidjson/document.h>
#include <string>

namespace engine {

// JSON values written as text.
class JsonText {
public:
    // Without any whitespace, as stored files and replies are written. Empty when the value
    // holds something JSON cannot express (a number that is not finite): never a text cut
    // short.
    static std::string compact(const rapidjson::Value& value);
    // Replaces the file at the path crash-safely with the compact text. When the value cannot
    // be written or the write fails, the old file stays, an error is logged and the result
    // is false.
    static bool writeFile(const rapidjson::Value& value, const std::string& path);
};

} // namespace engine
