#pragma once

#include <rapidjson/document.h>
#include <string>

namespace engine {

// JSON values written as text.
class JsonText {
public:
    // Without any whitespace, as stored files and replies are written.
    static std::string compact(const rapidjson::Value& value);
};

} // namespace engine
