/*
 * Lends connections out as leases and takes them back when a lease ends. acquire() reuses an idle
 * connection or opens one below the limit; the lease's destructor calls giveBack(), which wakes
 * one waiter. The mutex guards idle_ and open_count_, which counts idle and lent connections
 * together. The pool must outlive its leases, as they refer to it.
 */
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora_server {

// Keeps up to a limit of open connections; a caller waits when all are lent out.
template <class Connection> class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Opener open, size_t limit) : open_(std::move(open)), limit_(limit) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        // With no copy there is no implicit move either; acquire() returns leases through
        // guaranteed copy elision.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.giveBack(std::move(connection_)); }
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        // A broken connection is closed instead of going back to the pool.
        void discard() { connection_.reset(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

    Lease acquire() {
        std::unique_lock<std::mutex> lock(mutex_);
        available_.wait(lock, [this] { return !idle_.empty() || open_count_ < limit_; });
        if (!idle_.empty()) {
            std::unique_ptr<Connection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        // Reserves the place before unlocking, so other threads cannot pass the limit during a
        // slow opening.
        ++open_count_;
        lock.unlock();
        try {
            return Lease(*this, open_());
        } catch (...) {
            // Frees the reserved place, or failed openings would use up the limit.
            giveBack(nullptr);
            throw;
        }
    }

private:
    void giveBack(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (connection) {
                idle_.push_back(std::move(connection));
            } else {
                --open_count_;
            }
        }
        available_.notify_one();
    }

    Opener open_;
    size_t limit_;
    size_t open_count_ = 0;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex mutex_;
    std::condition_variable available_;
};

} // namespace lumora_server
