#pragma once

#include "Promotion/AOD_FetchResponse.h"

namespace aoday {

// Observes each promotion decision the server sends.
class AOD_AdListener {
public:
    virtual ~AOD_AdListener() = default;
    virtual void didReceiveResponse(AOD_FetchResponse) {}
};

} // namespace aoday
