#pragma once

#include "HttpExchange.h"

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lumora_server {

class HttpSession;

// Bounds on every part of a request, so that slow, idle or oversized clients cost a socket
// and a little memory, never a request thread.
struct HttpLimits {
    size_t headerBytes = 16 * 1024;
    size_t headerFields = 100;
    size_t bodyBytes = 1024 * 1024;
    // From the first byte of a request to its last.
    std::chrono::milliseconds requestTime{10000};
    // The wait for the next request on a kept-alive connection.
    std::chrono::milliseconds idleTime{15000};
    std::chrono::milliseconds writeTime{10000};
    // After a refusal: how long and how much of what the client still sends is thrown away
    // before the close, so that the refusal reaches it instead of a reset.
    std::chrono::milliseconds lingerTime{1000};
    size_t lingerBytes = 4 * 1024 * 1024;
};

// The HTTP/1.1 transport: each thread runs an event loop of its own, and each new
// connection joins the next loop in turn. A connection is read and written asynchronously,
// so only a request that has fully arrived holds its loop's thread, while it is handled.
class HttpListener {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpListener(Handler handler, const HttpLimits& limits, size_t threads);
    ~HttpListener();

    // The bound port (the chosen one when `port` is 0), or -1.
    int bind(const std::string& host, int port);
    // Serves until `stop`; requests in flight finish first.
    void run();
    // Closes the listening socket and every idle connection; callable from any thread.
    void stop();

private:
    friend class HttpSession;

    void accept();
    void enrol(const std::shared_ptr<HttpSession>& session);
    void leave(HttpSession* session);
    bool stopping() const { return stopping_; }

    Handler handler_;
    HttpLimits limits_;
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::vector<WorkGuard> keepRunning_; // until stop
    size_t nextLoop_ = 0;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    std::atomic<bool> stopping_{false};
    std::mutex sessionsMutex_;
    std::map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
};

} // namespace lumora_server
