/*
 * Fills the game's service slots with their desktop forms and empties them again. Most services
 * are handed over as owned objects, and installing null takes them out. The host activity is
 * different: it lives in callbacks registered with NativeHelper, so it is removed through that
 * registry.
 */
#include "DesktopServices.h"

#include "DesktopAnalytics.h"
#include "DesktopFacebookService.h"
#include "DesktopHostActivity.h"
#include "DesktopInterstitial.h"
#include "DesktopPlayGames.h"

#include "Online/DeploymentConfig.h"
#include "Online/FacebookService.h"
#include "Shell/AdvertisementService.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/NativeHelper.h"
#include "Shell/PlayGamesService.h"

void installDesktopServices(const DesktopServiceOptions& options) {
    AnalitycsManager::install(std::make_unique<DesktopAnalytics>());
    DesktopHostActivity::install(
        DeploymentConfig::getInstance().get(DeploymentConfig::API_BASE_ADDRESS));
    FacebookService::install(
        std::make_unique<DesktopFacebookService>(options.facebookIdentityFile));
    AdvertisementService::install(
        std::make_unique<DesktopInterstitial>(options.interstitialAvailable));
    PlayGamesService::install(std::make_unique<DesktopPlayGames>());
}

void uninstallDesktopServices() {
    AnalitycsManager::install(nullptr);
    // Clears the whole registry, including methods that other code may have registered there.
    NativeHelper::unregisterAll();
    FacebookService::install(nullptr);
    AdvertisementService::install(nullptr);
    PlayGamesService::install(nullptr);
}
