/*
 * Returns the system time, or a stored time once set or advance has fixed the clock. The state is
 * one function-local static behind a mutex, so threads can read and change it concurrently.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    double seconds = 0.0;
};

ClockState& state() {
    static ClockState clock;
    return clock;
}

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

double WallClock::now() {
    ClockState& clock = state();
    std::lock_guard<std::mutex> lock(clock.mutex);
    return clock.fixed ? clock.seconds : systemSeconds();
}

long long WallClock::nowSeconds() {
    // floor rounds times before the epoch down as well: -0.5 becomes -1, where a bare cast would
    // give 0.
    return static_cast<long long>(std::floor(now()));
}

void WallClock::set(double secondsSinceEpoch) {
    ClockState& clock = state();
    std::lock_guard<std::mutex> lock(clock.mutex);
    clock.fixed = true;
    clock.seconds = secondsSinceEpoch;
}

void WallClock::advance(double seconds) {
    ClockState& clock = state();
    std::lock_guard<std::mutex> lock(clock.mutex);
    // A running clock is first frozen at the current time, so advance(60) stops it one minute
    // ahead of now.
    if (!clock.fixed) {
        clock.fixed = true;
        clock.seconds = systemSeconds();
    }
    clock.seconds += seconds;
}

void WallClock::useSystemTime() {
    ClockState& clock = state();
    std::lock_guard<std::mutex> lock(clock.mutex);
    clock.fixed = false;
}

bool WallClock::isSet() {
    ClockState& clock = state();
    std::lock_guard<std::mutex> lock(clock.mutex);
    return clock.fixed;
}

} // namespace engine
