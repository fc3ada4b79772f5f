#pragma once

#include "engine/Image.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class TaskQueue;

// Decodes pictures on one worker thread and hands each result (null when decoding failed)
// to a callback run on the main thread through the task queue. Results still queued when
// the decoder is destroyed are dropped without their callbacks. The worker stays at most
// `aheadBytes` of decoded pixels ahead of the main thread (always one picture): a screen
// asking for many pictures at once would otherwise hold all of them decoded at once.
class AsyncImageDecoder {
public:
    using Callback = std::function<void(std::unique_ptr<Image> image)>;

    explicit AsyncImageDecoder(TaskQueue& mainThread, size_t aheadBytes = 4u << 20);
    ~AsyncImageDecoder();
    AsyncImageDecoder(const AsyncImageDecoder&) = delete;
    AsyncImageDecoder& operator=(const AsyncImageDecoder&) = delete;

    // `path` is a full path; main thread.
    void decode(const std::string& path, Callback callback);
    // Blocks until every requested picture has been decoded and its result posted, or the
    // worker waits for the main thread to take the results it is ahead by.
    void waitUntilIdle();

private:
    struct Job {
        std::string path;
        Callback callback;
    };

    void run();
    void taken(size_t bytes);
    bool isAhead() const { return postedBytes_ > 0 && postedBytes_ >= aheadLimit_; }

    TaskQueue& mainThread_;
    // Shared with the posted tasks, so one run after the decoder is gone does nothing. Read
    // and written on the main thread only.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    const size_t aheadLimit_;
    // Decoded pixels posted and not yet taken by the main thread.
    size_t postedBytes_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
