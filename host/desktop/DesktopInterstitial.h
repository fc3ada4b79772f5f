#pragma once

#include "Shell/AdvertisementService.h"

#include <memory>
#include <set>
#include <string>

class InterstitialPanel;
namespace engine {
class Scene;
}

// Interstitials on the desktop: when availability is switched on, a cached placement shows
// an InterstitialPanel over the scene the player sees, which follows the scene changes
// until a tap closes it; then the placement is cached again.
class DesktopInterstitial : public AdvertisementService {
public:
    explicit DesktopInterstitial(bool available) : available_(available) {}
    ~DesktopInterstitial() override;

    void init() override;
    void cache(const std::string& placement) override;
    bool isAvailable(const std::string& placement) const override;
    void show(const std::string& placement) override;

    bool isShowing() const { return showing_; }
    int getShownCount() const { return shown_; }

private:
    static engine::Scene* landingScene();
    void followScreens();
    void closed(const std::string& placement);

    bool available_;
    InterstitialPanel* panel_ = nullptr;
    std::set<std::string> cached_;
    bool showing_ = false;
    int shown_ = 0;
    // The panel may outlive the service.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
