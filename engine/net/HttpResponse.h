#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;

// The outcome of one request, handed to its callback on the main thread.
struct HttpResponse {
    std::shared_ptr<HttpRequest> request;
    // The server's status; 0 when no reply came (refused, timed out, bad address).
    long statusCode = 0;
    std::vector<char> body;
    // Why the exchange failed; empty on success.
    std::string errorText;
    // A complete reply with a 2xx status.
    bool succeeded = false;

    std::string bodyText() const { return std::string(body.data(), body.size()); }
};

} // namespace engine
