#pragma once

#include "engine/TaskQueue.h"

#include <chrono>
#include <functional>
#include <thread>

// Runs the main-thread queue until `done` holds, giving the HTTP worker's real network
// replies time to come in between (bounded).
inline bool drainUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        engine::mainThreadQueue().drain();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
