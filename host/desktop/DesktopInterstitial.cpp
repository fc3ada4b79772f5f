/*
 * Puts an advertisement panel over the scene the player sees and keeps it there while scenes
 * change. A placement must be cached before `show` accepts it; showing uses it up and closing
 * caches it again. While the panel is up, a scheduler update moves it to the current scene, and a
 * reference held here keeps it alive between parents.
 */
#include "DesktopInterstitial.h"

#include "InterstitialPanel.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

void DesktopInterstitial::init() {
    engine::log("interstitials are %s", available_ ? "on" : "off");
}

void DesktopInterstitial::cache(const std::string& placement) {
    if (available_) {
        cached_.insert(placement);
    }
}

bool DesktopInterstitial::isAvailable(const std::string& placement) const {
    // While one panel is up no placement is available, so `show` cannot overwrite `panel_` and
    // lose its reference.
    return available_ && !showing_ && cached_.count(placement) > 0;
}

DesktopInterstitial::~DesktopInterstitial() {
    // The scheduled callback captures `this`, so it must be removed before the object goes.
    engine::Director::getInstance().getScheduler().unscheduleUpdate(this);
    if (panel_ != nullptr) {
        panel_->release();
    }
}

// The scene the player sees once the running transition, if any, is over.
engine::Scene* DesktopInterstitial::landingScene() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
        return transition->getIncomingScene();
    }
    return scene;
}

void DesktopInterstitial::show(const std::string& placement) {
    engine::Scene* scene = landingScene();
    if (!isAvailable(placement) || scene == nullptr) {
        engine::log("interstitial \"%s\" is not available", placement.c_str());
        return;
    }
    cached_.erase(placement);
    showing_ = true;
    ++shown_;
    std::weak_ptr<bool> alive = alive_;
    panel_ = InterstitialPanel::create([this, alive, placement] {
        if (!alive.expired()) {
            closed(placement);
        }
    });
    // This reference keeps the panel alive in `followScreens` after the old scene lets go of it
    // and before the new one takes it.
    panel_->retain();
    scene->addChild(panel_, InterstitialPanel::Z_ORDER);
    // Like the platform's own, the advertisement stays up while the screens change under it.
    engine::Director::getInstance().getScheduler().scheduleUpdate(
        this, [this](float) { followScreens(); }, false);
}

void DesktopInterstitial::followScreens() {
    engine::Scene* scene = landingScene();
    if (panel_ == nullptr || scene == nullptr || panel_->getParent() == scene) {
        return;
    }
    panel_->removeFromParent(false);
    scene->addChild(panel_, InterstitialPanel::Z_ORDER);
}

void DesktopInterstitial::closed(const std::string& placement) {
    showing_ = false;
    cache(placement);
    engine::Director::getInstance().getScheduler().unscheduleUpdate(this);
    // Balances the `retain` in `show`; the null that follows keeps the destructor from releasing
    // again.
    panel_->release();
    panel_ = nullptr;
}
