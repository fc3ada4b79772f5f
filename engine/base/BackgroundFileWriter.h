#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Writes files crash-safely (FileUtils::writeStringToFile: a synced temporary file renamed
// over the old one) on a thread of its own, so the main thread never waits for the disk.
// A write still waiting is replaced by a newer one of the same path, so each file always
// holds a whole snapshot, the newest that got through. Thread-safe.
class BackgroundFileWriter {
public:
    static BackgroundFileWriter& getInstance();

    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void write(const std::string& path, std::string text);
    // Returns once every write handed over so far is on disk (or has failed, logged).
    void finish();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::string> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
