#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lumora_server {

// One request as the routes see it: the whole body has arrived and is within the limits.
struct HttpRequest {
    std::string method;
    std::string path;  // percent-decoded, without the query
    std::string query; // the text after "?", still encoded
    std::string body;
    // The two request headers a route reads (file revalidation and compression).
    std::string acceptEncoding;
    std::string ifNoneMatch;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    // Headers beyond the type and the length.
    std::vector<std::pair<std::string, std::string>> headers = {};
};

} // namespace lumora_server
