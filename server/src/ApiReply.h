#pragma once

#include <string>

namespace lumora_server {

// One reply: HTTP status and a JSON object text.
struct ApiReply {
    int status = 200;
    std::string body;

    // {"sucess":0,"error":message}
    static ApiReply failure(int status, const std::string& message);
};

} // namespace lumora_server
