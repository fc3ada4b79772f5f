#pragma once

#include <string>

namespace lumora_server {

// One request as the routes see it: the whole body has arrived and is within the limits.
struct HttpRequest {
    std::string method;
    std::string path;  // percent-decoded, without the query
    std::string query; // the text after "?", still encoded
    std::string body;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
};

} // namespace lumora_server
