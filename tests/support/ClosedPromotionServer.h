#pragma once

#include "Online/DeploymentConfig.h"
#include "Promotion/AODInstance.h"

// The main menu asks the promotion server for a banner: in screen tests it asks a closed
// loopback port, and the promotion controller goes with the test.
class ClosedPromotionServer {
public:
    ClosedPromotionServer() {
        DeploymentConfig::getInstance().set(DeploymentConfig::PROMOTION_SERVER,
                                            "http://127.0.0.1:9");
    }
    ~ClosedPromotionServer() { AODInstance::destroyInstance(); }
    ClosedPromotionServer(const ClosedPromotionServer&) = delete;
    ClosedPromotionServer& operator=(const ClosedPromotionServer&) = delete;
};
