#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace lumora_server {

// The server's time in seconds since 1970 (UTC). Tests move it by an offset to reach the
// next day without waiting; a real deployment leaves the offset at 0.
class ServerClock {
public:
    // About a century each way: far enough for any test, far from overflowing the date.
    static constexpr std::int64_t MAX_OFFSET = 100LL * 366 * 86400;

    std::int64_t now() const;
    // Days since 1970 in UTC.
    std::int64_t day() const { return dayOf(now()); }
    void setOffset(std::int64_t seconds) { offset_ = seconds; }

    static std::int64_t dayOf(std::int64_t seconds);
    // The date of a day as YYYYMMDD.
    static std::string dateOf(std::int64_t day);

private:
    std::atomic<std::int64_t> offset_{0};
};

} // namespace lumora_server
