#pragma once

#include "engine/CurlLibrary.h"
#include "engine/HttpTransport.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

// Transfers with libcurl on one worker thread, many at once. TLS certificates are verified;
// only http and https are spoken. The worker starts with the first request and loads the
// library; without it every request is answered with the reason.
class CurlTransport : public HttpTransport {
public:
    // `library` is the file to load; when linked directly it is not used.
    explicit CurlTransport(std::string library = CurlLibrary::defaultFile())
        : file_(std::move(library)) {}
    ~CurlTransport() override;

    void start(Answer answer) override;
    void transfer(std::shared_ptr<HttpRequest> request, Timeouts timeouts) override;
    void dropCancelled() override;
    void stop() override;

private:
    struct Transfer;
    using Active = std::map<CURL*, std::unique_ptr<Transfer>>;
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        Timeouts timeouts;
    };

    void run();
    // Without the library every request is answered with the reason, until it stops.
    void answerWithout(const std::string& reason);
    void transferAll();
    // Wakes the worker; called with the mutex held.
    void wake();
    std::unique_ptr<Transfer> begin(const Pending& pending);
    // The reason when the transfer cannot be set up as asked.
    std::string configure(Transfer& transfer, Timeouts timeouts) const;
    void finish(Transfer& transfer, CURLcode result);
    void dropCancelled(Active& active) const;
    void collectFinished(Active& active);
    void fail(const std::shared_ptr<HttpRequest>& request, const std::string& reason);

    const std::string file_;
    Answer answer_;
    const CurlLibrary* curl_ = nullptr;
    std::thread worker_;

    std::mutex mutex_;
    // Set by the worker once the library is there; cleaned up by it when it stops.
    CURLM* multi_ = nullptr;
    std::condition_variable arrived_;
    std::deque<Pending> incoming_;
    bool stopping_ = false;
};

} // namespace engine
