/*
 * Serialises a JSON value by sending it through a RapidJSON writer into a memory buffer, copied
 * out by size.
 */
#include "engine/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {

std::string JsonText::compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace engine
