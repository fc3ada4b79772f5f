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
    // Called after every post, on the posting thread: a host that sleeps until its next
    // event uses it to wake for the task. Set it before any other thread posts.
    void setWakeUp(std::function<void()> wakeUp);
    // Runs every task posted before this call; returns how many ran.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> wakeUp_;
};

// The process-wide queue the director drains at the start of every frame. Worker threads
// (HTTP, texture loading) post their results here.
TaskQueue& mainThreadQueue();

} // namespace engine
