/*
 * Formats printf-style messages and prints those at or above a shared threshold to standard error,
 * one line each. The variadic functions only unpack their arguments for logv, which filters before
 * it formats. The threshold is atomic, so it can change while other threads log.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<LogLevel> threshold{LogLevel::Info};

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void logv(LogLevel level, const char* format, va_list args) {
    if (level < threshold.load()) {
        return;
    }
    // Longer messages are cut to 4095 characters, because vsnprintf keeps one byte for the
    // terminator.
    char buffer[4096];
    vsnprintf(buffer, sizeof buffer, format, args);
    std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Info, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(level, format, args);
    va_end(args);
}

void setLogThreshold(LogLevel level) {
    threshold.store(level);
}

LogLevel getLogThreshold() {
    return threshold.load();
}

} // namespace engine
