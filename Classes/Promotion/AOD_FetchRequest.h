#pragma once

#include <string>

namespace aoday {

// What a promotion fetch sends.
struct AOD_FetchRequest {
    std::string userId;
    std::string platform;
};

} // namespace aoday
