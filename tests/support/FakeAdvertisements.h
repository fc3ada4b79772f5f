#pragma once

#include "Shell/AdvertisementService.h"

#include <string>
#include <vector>

// An advertisement service whose "gameover" interstitial is ready while `available`; it
// notes what it was asked to show.
class FakeAdvertisements : public AdvertisementService {
public:
    void init() override {}
    void cache(const std::string&) override {}
    bool isAvailable(const std::string& placement) const override {
        return available && placement == "gameover";
    }
    void show(const std::string& placement) override { shown.push_back(placement); }

    bool available = true;
    std::vector<std::string> shown;
};
