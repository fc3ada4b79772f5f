#pragma once

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Where HttpClient's requests travel: libcurl on a worker thread on the desktop; another
// build may bring another backend. A backend answers each request it is given exactly once,
// from any thread, unless the request is cancelled first.
class HttpTransport {
public:
    using Answer = std::function<void(HttpResponse response)>;
    struct Timeouts {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds transfer;
    };

    virtual ~HttpTransport() = default;

    // Called once before anything else; every reply goes to `answer`.
    virtual void start(Answer answer) = 0;
    virtual void transfer(std::shared_ptr<HttpRequest> request, Timeouts timeouts) = 0;
    // Some requests were cancelled: their transfers stop, unanswered.
    virtual void dropCancelled() = 0;
    // Transfers still running are dropped; no answer comes once it returns.
    virtual void stop() = 0;
};

// The backend HttpClient uses unless given another.
std::unique_ptr<HttpTransport> makeDefaultHttpTransport();

} // namespace engine
