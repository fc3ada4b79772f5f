#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Tasks posted from any thread, run on the main thread when the director drains the queue
// once per frame. Tasks posted while draining run on the next drain.
class TaskQueue {
public:
    void post(std::function<void()> task);
    // Runs every task posted before this call; returns how many ran.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

// The process-wide queue the director drains at the start of every frame. Worker threads
// (HTTP, texture loading) post their results here.
TaskQueue& mainThreadQueue();

} // namespace engine
