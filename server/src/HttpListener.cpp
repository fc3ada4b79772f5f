#include "HttpListener.h"

#include "HttpSession.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <thread>
#include <vector>

namespace lumora_server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Reading and writing are quick; a few threads carry every connection.
constexpr size_t IO_THREADS = 4;

} // namespace

HttpListener::HttpListener(Handler handler, const HttpLimits& limits, size_t requestThreads)
    : handler_(std::move(handler)), limits_(limits), acceptor_(asio::make_strand(io_)),
      acceptRetry_(acceptor_.get_executor()),
      requestThreads_(requestThreads) {}

HttpListener::~HttpListener() {
    requestThreads_.join();
}

int HttpListener::bind(const std::string& host, int port) {
    boost::system::error_code error;
    tcp::resolver resolver(io_);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
    if (error || found.empty()) {
        return -1;
    }
    const tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        acceptor_.close(error);
        return -1;
    }
    return acceptor_.local_endpoint().port();
}

void HttpListener::run() {
    accept();
    std::vector<std::thread> threads;
    for (size_t i = 1; i < IO_THREADS; ++i) {
        threads.emplace_back([this] { io_.run(); });
    }
    io_.run();
    for (std::thread& thread : threads) {
        thread.join();
    }
    requestThreads_.join();
}

void HttpListener::stop() {
    asio::post(acceptor_.get_executor(), [this] {
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
        // Taken out first: the last reference to a session may go here, and its destructor
        // takes the lock.
        std::vector<std::shared_ptr<HttpSession>> open;
        {
            std::lock_guard<std::mutex> lock(sessionsMutex_);
            for (const auto& [raw, weak] : sessions_) {
                if (auto session = weak.lock()) {
                    open.push_back(std::move(session));
                }
            }
        }
        for (const auto& session : open) {
            session->closeIfIdle();
        }
    });
}

void HttpListener::accept() {
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code error,
                                                          tcp::socket socket) {
        if (stopping_ || !acceptor_.is_open()) {
            return;
        }
        if (error) {
            // Out of descriptors or a like condition: try again shortly, not in a busy loop.
            acceptRetry_.expires_after(std::chrono::milliseconds(50));
            acceptRetry_.async_wait([this](boost::system::error_code waited) {
                if (!waited) {
                    accept();
                }
            });
            return;
        }
        std::make_shared<HttpSession>(std::move(socket), *this)->start();
        accept();
    });
}

void HttpListener::enrol(const std::shared_ptr<HttpSession>& session) {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    sessions_.emplace(session.get(), session);
}

void HttpListener::leave(HttpSession* session) {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    sessions_.erase(session);
}

} // namespace lumora_server
