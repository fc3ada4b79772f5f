#pragma once

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/TaskQueue.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpTransport;

// Sends requests through the build's backend (libcurl on a worker thread on the desktop;
// many at once) and delivers each reply through a task queue, by default the director's
// main-thread queue, so callbacks run on the main thread. TLS certificates are verified;
// only http and https are spoken. Without the backend's library every request is answered
// with the reason.
class HttpClient {
public:
    static HttpClient& getInstance();
    // Stops the shared client if anything used it. A host calls it before its process ends:
    // the worker loaded libcurl, whose TLS library frees its own state on exit only once
    // every thread that used it has ended.
    static void shutdownShared();

    explicit HttpClient(TaskQueue& replies = mainThreadQueue());
    HttpClient(TaskQueue& replies, std::unique_ptr<HttpTransport> transport);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(std::shared_ptr<HttpRequest> request);
    // Every request with this tag that has not been delivered yet is dropped: its transfer
    // stops and its callback is never called.
    void cancelByTag(const std::string& tag);

    // Defaults for requests sent from now on.
    void setConnectTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds getConnectTimeout() const;
    void setTransferTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds getTransferTimeout() const;

    // Told on the main thread, before the callback, of every exchange that got no reply at
    // all (refused, timed out, unknown host): news for a connectivity test.
    using NoReplyObserver = std::function<void(const HttpResponse&)>;
    void setNoReplyObserver(NoReplyObserver observer);

    // Requests sent whose replies have not reached their callbacks yet (cancelled ones
    // excepted): zero when everything sent so far has been answered and handled.
    size_t getUndeliveredCount() const;
    // Those of them whose replies have not come back yet: zero when every reply waits in
    // the queue (or has been handled).
    size_t getUnansweredCount() const;

    // Stops and joins the worker; transfers still running are dropped without a reply.
    void shutdown();

    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{15000};
    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{30000};

private:
    struct State;

    std::shared_ptr<State> state_;
    std::unique_ptr<HttpTransport> transport_;
};

} // namespace engine
