/*
 * Accepts TCP connections and spreads them over a fixed set of event loops, one thread to a loop.
 * The acceptor and its retry timer live on the first loop, which `run` drives on the caller's own
 * thread, so `bind` has to succeed before `run` for connections to arrive. A session's socket is
 * tied to one loop at accept time and stays there. The loops share the session table under a
 * mutex, and `stop` uses it to find the idle connections to close.
 */
#include "HttpListener.h"

#include "HttpSession.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <thread>
#include <vector>

namespace lumora_server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

std::vector<std::unique_ptr<asio::io_context>> makeLoops(size_t count) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (size_t i = 0; i < std::max<size_t>(count, 1); ++i) {
        // The hint of 1 tells asio that a single thread runs this loop; the pointer is needed
        // because an io_context cannot be moved.
        loops.push_back(std::make_unique<asio::io_context>(1));
    }
    return loops;
}

} // namespace

HttpListener::HttpListener(Handler handler, const HttpLimits& limits, size_t threads)
    : handler_(std::move(handler)), limits_(limits), loops_(makeLoops(threads)),
      acceptor_(*loops_.front()), acceptRetry_(*loops_.front()) {
    // Without its guard, a loop that has no connection yet would run out of work and its `run`
    // would return at once.
    for (const auto& loop : loops_) {
        keepRunning_.push_back(asio::make_work_guard(*loop));
    }
}

HttpListener::~HttpListener() = default;

int HttpListener::bind(const std::string& host, int port) {
    boost::system::error_code error;
    tcp::resolver resolver(*loops_.front());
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
    for (size_t i = 1; i < loops_.size(); ++i) {
        threads.emplace_back([loop = loops_[i].get()] { loop->run(); });
    }
    loops_.front()->run();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void HttpListener::stop() {
    // Posted to the first loop because the acceptor, the timer and the guards are used there
    // without a lock. The flag is set before the sessions are collected: a session enrols first
    // and reads the flag afterwards, so it either sees the flag or is found in the table.
    asio::post(acceptor_.get_executor(), [this] {
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
        for (WorkGuard& guard : keepRunning_) {
            guard.reset(); // each loop ends once its connections have
        }
        // Taken out first: the last reference to a session may go here, and its destructor
        // takes the lock.
        std::vector<std::shared_ptr<HttpSession>> open;
        {
            std::lock_guard<std::mutex> lock(sessionsMutex_);
            for (const auto& [raw, weak] : sessions_) {
                // Null for a session whose destructor is already waiting for this lock to leave
                // the table.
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
    // The new socket belongs to this loop, but the completion handler still runs on the
    // acceptor's, so `nextLoop_` needs no lock.
    asio::io_context& loop = *loops_[nextLoop_++ % loops_.size()];
    acceptor_.async_accept(
        loop, [this, &loop](boost::system::error_code error, tcp::socket socket) {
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
            // The connection starts on the thread of its own loop, which runs all it does.
            auto session = std::make_shared<HttpSession>(std::move(socket), *this);
            asio::post(loop, [session] { session->start(); });
            accept();
        });
}

void HttpListener::enrol(const std::shared_ptr<HttpSession>& session) {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    // The table holds a weak pointer, so being listed does not keep a connection alive.
    sessions_.emplace(session.get(), session);
}

void HttpListener::leave(HttpSession* session) {
    std::lock_guard<std::mutex> lock(sessionsMutex_);
    sessions_.erase(session);
}

} // namespace lumora_server
