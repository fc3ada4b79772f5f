#include "engine/JsonText.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {

std::string JsonText::compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (!value.Accept(writer)) {
        return {};
    }
    return {buffer.GetString(), buffer.GetSize()};
}

bool JsonText::writeFile(const rapidjson::Value& value, const std::string& path) {
    const std::string text = compact(value);
    if (text.empty()) {
        logAt(LogLevel::Error, "%s not written: its content cannot be written as JSON",
              path.c_str());
        return false;
    }
    return FileUtils::getInstance().writeStringToFile(text, path);
}

} // namespace engine
