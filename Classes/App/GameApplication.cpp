/*
 * Runs the launch in a fixed order and reacts to the app leaving and returning to the foreground.
 * The navigator and the services come up first, then the search paths and scale, then the check
 * for packaged levels, and only then the first scene; a false return means that no scene was run.
 * What must last between launches sits in the settings store: the data version, the install date
 * and a first-session flag, which both launch and backgrounding can set.
 */
#include "App/GameApplication.h"

#include "App/AppNavigator.h"
#include "App/Loading.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Core/GameConstants.h"
#include "Core/Level.h"
#include "Core/LevelsDirector.h"
#include "Core/ProgressKeys.h"
#include "Online/Connectivity.h"
#include "Online/FacebookService.h"
#include "Shell/AdvertisementService.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/PlatformManager.h"
#include "Shell/PlayGamesService.h"
#include "Shell/SoundDirector.h"
#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/WallClock.h"

#include <string>

namespace {

constexpr const char* INTERSTITIAL_PLACEMENT = "gameover";
constexpr float DEFAULT_FRAME_WIDTH = 400;
constexpr float DEFAULT_FRAME_HEIGHT = 700;
constexpr double FRAME_INTERVAL = 1.0 / 60;
// True once the first session counts as over. A missing key reads as false, so a fresh install
// starts inside its first session.
constexpr const char* NOT_FIRST_SESSION = "analytics_notFirstSession";

constexpr const char* PRELOADED_PICTURES[] = {
    "universal/please_login_fb_bg.png",
    "buttons/arrow_button_long.png",
    "buttons/button_5_best.png",
    "buttons/button_classic_mode.png",
    "buttons/circle_troke.png",
    "buttons/circle_troke.png",
    "buttons/clear_creators_board.png",
    "buttons/creator_button_big.png",
    "buttons/creator_change_color.png",
    "buttons/creator_eraser_button.png",
    "buttons/favorite_on_level_complete.png",
    "buttons/favorites.png",
    "buttons/fb_login_button.png",
    "buttons/fb_open_webfbpage.png",
    "buttons/friend_levels.png",
    "buttons/Lumora_loop_logo.png",
    "buttons/invite_fb_friend.png",
    "buttons/letter_button.png",
    "buttons/like_on_level_complete_presed.png",
    "buttons/like_on_level_complete.png",
    "buttons/my_levels_icon_new.png",
    "buttons/new_back_button.png",
    "buttons/photo button.png",
    "buttons/random_level_open.png",
    "buttons/rate_button.png",
};

using lumora::settings;

} // namespace

std::span<const char* const> GameApplication::preloadedPictures() {
    return PRELOADED_PICTURES;
}

bool GameApplication::didFinishLaunching() {
    AppNavigator::install();
    startServices();
    // Written only when it differs, so a launch with the same version leaves this key untouched.
    if (settings().getIntegerForKey("gameVersion", 0) != GAME_VERSION) {
        settings().setIntegerForKey("gameVersion", GAME_VERSION);
    }
    prepareScreen();
    if (!LevelsDirector::getInstance().hasPackagedLevels()) {
        engine::MessageBox::show("The level file \"lum_levels.json\" is missing or damaged. "
                                 "Please reinstall the game.",
                                 "Lumora Loop cannot start");
        return false;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(FRAME_INTERVAL);
    engine::Scene* first = Loading::createScene();
    noteFirstSession();
    noteInstallDate();
    // Checked after the two notes above, so the install date is stored even when the first scene
    // could not be made.
    if (first == nullptr) {
        return false;
    }
    director.runWithScene(first);
    // After the first screen's own pictures, which it asked for first.
    preloadPictures();
    return true;
}

void GameApplication::didShowFirstFrame() {
    // The mixer and its decoders load here: the first screen plays nothing at once.
    SoundDirector::getInstance()->preload();
}

// The event reporters and connection tests are handed out before the services start. A service
// whose getInstance() gives null is skipped, and the rest of the launch goes on without it.
void GameApplication::startServices() {
    const auto report = [](const std::string& category, const std::string& action,
                           const std::string& label) {
        AnalitycsManager::logEvent(category, action, label);
    };
    Level::setEventReporter(report);
    LevelsDirector::setEventReporter(report);
    Connectivity::setProbe(&PlatformManager::isInternetConnection);
    // The HTTP helper is pointed at Connectivity, not at the platform directly, once Connectivity
    // has its own probe.
    SPHTTPRequestHelper::getInstance()->setConnectionTest(&Connectivity::isInternetConnection);
    AnalitycsManager::startTracking();
    if (FacebookService* facebook = FacebookService::getInstance()) {
        facebook->init();
    }
    AnalitycsManager::init();
    if (AdvertisementService* advertisements = AdvertisementService::getInstance()) {
        advertisements->init();
        advertisements->cache(INTERSTITIAL_PLACEMENT);
    }
    if (PlayGamesService* playGames = PlayGamesService::getInstance()) {
        playGames->init();
        // Sign-in at launch depends on the stored flag; without the key none is attempted here.
        if (settings().getBoolForKey("gplayconnected", false)) {
            playGames->signin();
        }
    }
}

void GameApplication::prepareScreen() {
    engine::Director& director = engine::Director::getInstance();
    // The default size of 400 by 700 applies only while no view exists; a view that is already
    // there keeps its own size.
    if (!director.hasView()) {
        director.setFrameSize({DEFAULT_FRAME_WIDTH, DEFAULT_FRAME_HEIGHT});
    }
    std::shared_ptr<SpaceDirector> space = SpaceDirector::getInstance();
    engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
    director.setContentScaleFactor(space->getContentScaleFactor());
}

void GameApplication::preloadPictures() {
    for (const char* picture : PRELOADED_PICTURES) {
        // The null callback means that nothing here waits for a picture: the loop only queues the
        // requests and the launch carries on.
        engine::TextureCache::getInstance().addImageAsync(picture, nullptr);
    }
}

// Closes the first session for a player who has stored progress but no flag yet, so that
// didEnterBackground() sends no FIRST_SESSION event for them. With a best level of 0 the flag
// stays unset, and the first move to the background reports the session.
void GameApplication::noteFirstSession() {
    if (settings().getIntegerForKey(ProgressKeys::BEST_COMPLETED, 0) > 0 &&
        !settings().getBoolForKey(NOT_FIRST_SESSION, false)) {
        settings().setBoolForKey(NOT_FIRST_SESSION, true);
        settings().flush();
    }
}

void GameApplication::noteInstallDate() {
    // Zero stands for "not stored yet", so the date is written and logged once for each settings
    // store.
    if (settings().getDoubleForKey("analytics_installDate", 0) != 0) {
        return;
    }
    // A double holds whole seconds exactly up to 2^53. The cast to long long below drops the six
    // decimals that std::to_string would print for a double.
    const double now = static_cast<double>(engine::WallClock::nowSeconds());
    settings().setDoubleForKey("analytics_installDate", now);
    AnalitycsManager::logEvent("USER_STATS", "APP_INSTALL_DATE",
                               std::to_string(static_cast<long long>(now)));
}

void GameApplication::didEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::log("ANDROID: DID ENTER BACKGROUND");
    if (!settings().getBoolForKey(NOT_FIRST_SESSION, false)) {
        settings().setBoolForKey(NOT_FIRST_SESSION, true);
        // Flushed at once, because the system may end a background process without further notice.
        // The label is the stored best plus one, so "1" when nothing is stored.
        settings().flush();
        AnalitycsManager::logEvent(
            "FIRST_SESSION", "LEVELS_COMPLETED",
            std::to_string(settings().getIntegerForKey(ProgressKeys::BEST_COMPLETED, 0) + 1));
    }
    // Comes after the first-session event, which is thus logged before the session is stopped.
    AnalitycsManager::stopSession();
}

void GameApplication::willEnterForeground() {
    engine::Director::getInstance().startAnimation();
    AnalitycsManager::startSession();
    engine::log("ANDROID: DID ENTER FOREGROUND");
    // Loading::finish() makes the same call, so a pending link is looked at both after start-up
    // and on each return to the game.
    LevelCreatorPlayLevel::openAppLinkLevelIfPending();
}
