#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Whether a host answers: a TCP connect on the desktop, an HTTP request in the browser. Probes
// run on a thread of their own and their answer is kept for a few seconds. Asking with an old
// answer (or none) starts a new probe and waits a moment for it, so a server stopped a while
// ago is news at once; a probe that takes longer (a silent host) leaves the last answer, false
// before the first. A request that could not reach the host is news too (`markUnreachable`).
class ConnectivityProbe {
public:
    static constexpr double FRESH_SECONDS = 5;
    static constexpr int CONNECT_TIMEOUT_MS = 2000;
    // How long asking waits for a new probe's answer.
    static constexpr int FRESH_WAIT_MS = 250;

    // Seconds of a monotonic clock; tests pass their own.
    using Clock = std::function<double()>;

    // An http or https address; its host and port (80 or 443 unless given) are probed.
    explicit ConnectivityProbe(const std::string& address, Clock clock = {});

    bool isConnected();
    // Starts a probe unless one is running.
    void probe();
    // A request found the host unreachable: that is the answer until the next probe's.
    void markUnreachable();
    // Whether the address names the probed host and port.
    bool probes(const std::string& address) const;
    // Waits until no probe runs or the time is up; true when none runs (tests).
    bool waitUntilIdle(int milliseconds);
    int getProbeCount() const;

    // Host and port of an http or https address; false when it has none.
    static bool hostAndPortOf(const std::string& address, std::string& host, std::string& port);

private:
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        bool running = false;
        bool connected = false;
        bool answered = false;
        // Set by the probe thread; the main thread then stamps the answer with its clock.
        bool unstamped = false;
        double answeredAt = 0;
        int probes = 0;
    };

    // One probe, on the probe's thread; each host has its own.
    static bool connects(const std::string& host, const std::string& port);
    void stamp();

    std::string host_;
    std::string port_;
    Clock clock_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
