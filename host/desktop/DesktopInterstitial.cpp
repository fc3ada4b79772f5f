/*
 * Offers interstitials from a set of cached placements and shows them as panels over the running
 * scene. show() uses up the cached placement, and the panel's close callback caches it again.
 * While a panel is up, showing_ makes isAvailable() false for every placement, so a second one
 * cannot open on top.
 */
#include "DesktopInterstitial.h"

#include "InterstitialPanel.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

void DesktopInterstitial::init() {
    engine::log("interstitials are %s", available_ ? "on" : "off");
}

void DesktopInterstitial::cache(const std::string& placement) {
    if (available_) {
        cached_.insert(placement);
    }
}

bool DesktopInterstitial::isAvailable(const std::string& placement) const {
    return available_ && !showing_ && cached_.count(placement) > 0;
}

void DesktopInterstitial::show(const std::string& placement) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!isAvailable(placement) || scene == nullptr) {
        engine::log("interstitial \"%s\" is not available", placement.c_str());
        return;
    }
    cached_.erase(placement);
    showing_ = true;
    ++shown_;
    // The callback holds a raw `this`, so it first tests a flag owned by the service: once the
    // service is destroyed the weak pointer has expired and no member is touched.
    std::weak_ptr<bool> alive = alive_;
    scene->addChild(InterstitialPanel::create([this, alive, placement] {
                        if (!alive.expired()) {
                            showing_ = false;
                            cache(placement);
                        }
                    }),
                    InterstitialPanel::Z_ORDER);
}
