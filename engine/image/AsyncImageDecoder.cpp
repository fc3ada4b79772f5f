/*
 * Decodes image files one at a time on a worker thread and delivers them through the main thread's
 * task queue. decode queues a job; run loads it and posts a task that calls the callback and then
 * taken. postedBytes_ tracks decoded data not yet delivered, and the worker pauses while isAhead
 * holds.
 */
#include "engine/AsyncImageDecoder.h"

#include "engine/TaskQueue.h"

#include <SDL2/SDL_thread.h>

namespace engine {

AsyncImageDecoder::AsyncImageDecoder(TaskQueue& mainThread, size_t aheadBytes)
    : mainThread_(mainThread), aheadLimit_(aheadBytes) {
    worker_ = std::thread([this] {
        run();
        // SDL keeps per-thread error text that only its own threads free on exit.
        SDL_TLSCleanup();
    });
}

AsyncImageDecoder::~AsyncImageDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped without a callback; join still waits for the one being
        // decoded.
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
    *alive_ = false;
}

void AsyncImageDecoder::decode(const std::string& path, Callback callback) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({path, std::move(callback)});
    }
    wake_.notify_one();
}

void AsyncImageDecoder::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Being ahead also counts as idle: the worker resumes only after posted tasks run, so a main
    // thread waiting here for an empty queue would block forever.
    idle_.wait(lock, [this] { return (jobs_.empty() || isAhead()) && !busy_; });
}

void AsyncImageDecoder::run() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || (!jobs_.empty() && !isAhead()); });
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so a waiter cannot see an empty queue while a
            // job is in hand.
            busy_ = true;
        }
        // Shared because std::function needs a copyable callable, which a captured unique_ptr
        // would prevent.
        std::shared_ptr<Image> image(Image::fromFile(job.path).release());
        const size_t bytes =
            image ? static_cast<size_t>(image->getWidth()) * image->getHeight() * 4 : 0;
        {
            // Added before posting, since the task may run at once and subtract the same bytes.
            std::lock_guard<std::mutex> lock(mutex_);
            postedBytes_ += bytes;
        }
        mainThread_.post([this, alive = alive_, image, bytes, callback = std::move(job.callback)] {
            if (*alive) {
                callback(image ? std::make_unique<Image>(std::move(*image)) : nullptr);
                taken(bytes);
            }
        });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void AsyncImageDecoder::taken(size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        postedBytes_ -= bytes;
    }
    wake_.notify_one();
}

} // namespace engine
