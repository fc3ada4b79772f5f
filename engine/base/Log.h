#pragma once

#include <cstdarg>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// printf-style log to standard error. Messages below the threshold are dropped.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logv(LogLevel level, const char* format, va_list args);

void setLogThreshold(LogLevel level);
LogLevel getLogThreshold();

} // namespace engine
