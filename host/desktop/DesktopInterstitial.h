#pragma once

#include "Shell/AdvertisementService.h"

#include <memory>
#include <set>
#include <string>

class InterstitialPanel;

// Interstitials on the desktop: when availability is switched on, a cached placement shows
// an InterstitialPanel over the running scene; once closed the placement is cached again.
class DesktopInterstitial : public AdvertisementService {
public:
    explicit DesktopInterstitial(bool available) : available_(available) {}

    void init() override;
    void cache(const std::string& placement) override;
    bool isAvailable(const std::string& placement) const override;
    void show(const std::string& placement) override;

    bool isShowing() const { return showing_; }
    int getShownCount() const { return shown_; }

private:
    bool available_;
    std::set<std::string> cached_;
    bool showing_ = false;
    int shown_ = 0;
    // The panel may outlive the service.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
