/*
 * Writes text files on one worker thread, started by the first write. The mutex guards the waiting
 * texts and the flags, and one condition variable wakes both the worker and callers of finish.
 */
#include "engine/BackgroundFileWriter.h"

#include "engine/FileUtils.h"

namespace engine {

BackgroundFileWriter& BackgroundFileWriter::getInstance() {
    static BackgroundFileWriter writer;
    return writer;
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundFileWriter::write(const std::string& path, std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A newer text for a path still waiting replaces the older one, which is then not written.
        waiting_[path] = std::move(text);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_all();
}

void BackgroundFileWriter::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, since the worker removes an entry before writing it.
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

// Drains what is waiting before it stops, so nothing handed over is dropped at exit.
void BackgroundFileWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;
        }
        auto next = waiting_.begin();
        const std::string path = next->first;
        const std::string text = std::move(next->second);
        waiting_.erase(next);
        writing_ = true;
        // The disk is used without the lock, so write does not wait for it.
        lock.unlock();
        FileUtils::getInstance().writeStringToFile(text, path);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

} // namespace engine
