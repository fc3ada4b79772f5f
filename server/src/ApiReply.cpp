/*
 * Builds the error reply with a JSON writer, so quotes and line breaks in the message are escaped
 * and cannot end the string early.
 */
#include "ApiReply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace lumora_server {

ApiReply ApiReply::failure(int status, const std::string& message) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    writer.Key("sucess");
    writer.Int(0);
    writer.Key("error");
    writer.String(message.c_str(), static_cast<rapidjson::SizeType>(message.size()));
    writer.EndObject();
    return {status, text.GetString()};
}

} // namespace lumora_server
