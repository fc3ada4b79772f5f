#pragma once

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/UnreadableFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// What every harness shares: the input as text, a quiet log, and a data folder of its own
// (in memory where the machine has one, so the crash-safe writes stay cheap).
namespace fuzzing {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void quietLog() {
    engine::setLogThreshold(
        static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
}

// Made once per process and used as the writable directory.
inline const std::string& dataFolder() {
    static const std::string folder = [] {
        const std::filesystem::path memory = "/dev/shm";
        std::string pattern =
            ((std::filesystem::is_directory(memory) ? memory
                                                    : std::filesystem::temp_directory_path()) /
             "lumora-fuzz-XXXXXX")
                .string();
        std::string made = ::mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
        engine::FileUtils::getInstance().setWritablePath(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(engine::FileUtils::getInstance().getWritablePath(),
                                        ignored);
        });
        return made + "/";
    }();
    return folder;
}

inline void writeDataFile(const char* name, std::string_view content) {
    std::string bytes(content);
    engine::FileUtils::getInstance().writeStringToFile(bytes, dataFolder() + name);
}

inline std::string readDataFile(const std::string& name) {
    return engine::FileUtils::getInstance().getStringFromFile(dataFolder() + name);
}

// Puts a store file in place, with no copy of an earlier one beside it.
inline void placeStoreFile(const char* name, std::string_view content) {
    engine::FileUtils::getInstance().removeFile(
        engine::UnreadableFile::copyPath(dataFolder() + name));
    writeDataFile(name, content);
}

// What a store did with its file loses nothing: a file it rewrote now holds a whole JSON
// object, and the old content was either a readable object or is kept as NAME.unreadable.
inline void requireNothingLost(const char* name, std::string_view original) {
    const std::string now = readDataFile(name);
    if (now == original) {
        return;
    }
    rapidjson::Document written;
    if (engine::parseJson(written, now).IsError() || !written.IsObject()) {
        __builtin_trap(); // a rewritten store file that does not read back
    }
    rapidjson::Document before;
    const bool readable = !engine::parseJson(before, original).IsError() && before.IsObject();
    if (!readable && !original.empty() &&
        readDataFile(std::string(name) + ".unreadable") != original) {
        __builtin_trap(); // an unreadable file replaced without a copy
    }
}

} // namespace fuzzing
