#pragma once

#include <memory>
#include <string>

// Interstitial advertisements by placement ("gameover"). The host installs the platform's
// form at start-up; until then `getInstance` is null. Main thread only.
class AdvertisementService {
public:
    static void install(std::unique_ptr<AdvertisementService> service);
    static AdvertisementService* getInstance();

    virtual ~AdvertisementService() = default;

    virtual void init() = 0;
    // Starts loading an interstitial for the placement.
    virtual void cache(const std::string& placement) = 0;
    virtual bool isAvailable(const std::string& placement) const = 0;
    virtual void show(const std::string& placement) = 0;

private:
    static std::unique_ptr<AdvertisementService>& slot();
};
