#pragma once

#include "Promotion/AODTypes.h"

// Receives the player's answer on the banner.
class AOD_UI_Listener {
public:
    virtual ~AOD_UI_Listener() = default;
    virtual void onDidSelect(aoday::ACTION action) = 0;
};
