/*
 * Turns the system clock plus an adjustable offset into seconds, day numbers and date texts.
 */
#include "ServerClock.h"

#include <chrono>
#include <cstdio>

namespace lumora_server {

std::int64_t ServerClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count() + offset_.load();
}

std::int64_t ServerClock::dayOf(std::int64_t seconds) {
    // Rounds down for times before 1970 as well: second -1 belongs to day -1, where plain division
    // would give day 0.
    return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
}

// Day 0 gives 19700101.
std::string ServerClock::dateOf(std::int64_t day) {
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(day)}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace lumora_server
