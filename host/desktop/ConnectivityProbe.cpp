/*
 * Keeps a recent answer to whether a host accepts connections, so that asking rarely blocks for
 * long. The constructor splits an address into host and port, and a detached worker thread tries
 * them and writes its result into a state block shared under a mutex. `isConnected` judges that
 * result's age, starts a worker when it is too old and waits briefly. A failed request can
 * overrule the stored result through `markUnreachable`.
 */
#include "ConnectivityProbe.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ConnectivityProbe::ConnectivityProbe(const std::string& address, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)) {
    hostAndPortOf(address, host_, port_);
}

bool ConnectivityProbe::hostAndPortOf(const std::string& address, std::string& host,
                                      std::string& port) {
    std::string rest;
    if (address.rfind("https://", 0) == 0) {
        rest = address.substr(8);
        port = "443";
    } else if (address.rfind("http://", 0) == 0) {
        rest = address.substr(7);
        port = "80";
    } else {
        return false;
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    rest = rest.substr(rest.find('@') == std::string::npos ? 0 : rest.find('@') + 1);
    const size_t colon = rest.rfind(':');
    // In "[::1]" the last colon belongs to the IPv6 address, which the later ']' shows, so the
    // default port stays.
    if (colon != std::string::npos && rest.find(']', colon) == std::string::npos) {
        port = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    if (rest.size() > 2 && rest.front() == '[' && rest.back() == ']') {
        rest = rest.substr(1, rest.size() - 2);
    }
    host = rest;
    const bool numericPort = !port.empty() && port.size() <= 5 &&
                             port.find_first_not_of("0123456789") == std::string::npos;
    return !host.empty() && numericPort;
}

bool ConnectivityProbe::isConnected() {
    bool stale = false;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        stamp();
        stale = !state_->answered || clock_() - state_->answeredAt > FRESH_SECONDS;
    }
    if (stale) {
        // `probe` takes the mutex itself, so it must be called with the lock released.
        probe();
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->idle.wait_for(lock, std::chrono::milliseconds(FRESH_WAIT_MS),
                              [this] { return !state_->running; });
    }
    std::lock_guard<std::mutex> lock(state_->mutex);
    stamp();
    return state_->connected;
}

// Called with the mutex held.
void ConnectivityProbe::stamp() {
    // The clock is read here, on the asking thread, so a caller's own clock is not called from the
    // worker. The answer's age counts from this moment.
    if (state_->unstamped) {
        state_->unstamped = false;
        state_->answeredAt = clock_();
    }
}

bool ConnectivityProbe::probes(const std::string& address) const {
    std::string host;
    std::string port;
    return hostAndPortOf(address, host, port) && host == host_ && port == port_;
}

void ConnectivityProbe::markUnreachable() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->connected = false;
    state_->answered = true;
    // Drops a pending stamp, since the time is set right here. A probe still running will replace
    // this answer when it ends.
    state_->unstamped = false;
    state_->answeredAt = clock_();
}

void ConnectivityProbe::probe() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->running) {
            return;
        }
        state_->running = true;
        ++state_->probes;
    }
    // The thread shares the state, so the probe object may go before the thread ends.
    try {
        std::thread([state = state_, host = host_, port = port_] {
            const bool connected = connects(host, port);
            std::lock_guard<std::mutex> lock(state->mutex);
            state->connected = connected;
            state->answered = true;
            state->unstamped = true;
            // Cleared under the same lock that stores the answer, so a waiter that sees no probe
            // running also sees its result.
            state->running = false;
            state->idle.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // No thread started, so the flag must be taken back, or later calls would start no probe.
        state_->running = false;
    }
}

bool ConnectivityProbe::waitUntilIdle(int milliseconds) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->idle.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [this] { return !state_->running; });
}

int ConnectivityProbe::getProbeCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->probes;
}
