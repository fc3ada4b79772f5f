#pragma once

#include "engine/HttpTransport.h"

#include <memory>

namespace engine {

// The browser's backend: each request is a fetch of the page (emscripten_fetch), started on
// the main thread; no worker thread, no libcurl. The browser speaks only http and https,
// verifies certificates and follows redirects itself. Status 0 is a network failure, a
// refusal by the browser or a time-out. A fetch has one time limit, for the whole exchange.
// Cancelled fetches run to their end and go unanswered.
class FetchTransport : public HttpTransport {
public:
    FetchTransport();
    ~FetchTransport() override;

    void start(Answer answer) override;
    void transfer(std::shared_ptr<HttpRequest> request, Timeouts timeouts) override;
    void dropCancelled() override;
    void stop() override;

private:
    struct State;
    struct Transfer;

    std::shared_ptr<State> state_;
};

} // namespace engine
