/*
 * Fetches the level of an app link by its id and shows it, counting itself among the waiting
 * players from start() until the wait ends or the mode is destroyed. The stored link is cleared
 * only in show().
 */
#include "Community/LinkPlayMode.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"

#include "engine/SettingsStore.h"

int LinkPlayMode::playersWaiting_ = 0;

LinkPlayMode::~LinkPlayMode() {
    stopCounting();
}

void LinkPlayMode::start() {
    ++playersWaiting_;
    counted_ = true;
    player().waitForContent();
    requestLevel();
}

void LinkPlayMode::requestLevel() {
    fetcher()->performHttpRequestLevel(levelId_);
}

void LinkPlayMode::endWaiting() {
    stopCounting();
    FetchedLevelPlayMode::endWaiting();
}

// Both endWaiting and the destructor come here; counted_ makes sure one start() is taken back only
// once, so the shared count cannot go below zero.
void LinkPlayMode::stopCounting() {
    if (counted_) {
        --playersWaiting_;
        counted_ = false;
    }
}

// The link's level id is forgotten only now that its level is here.
void LinkPlayMode::show() {
    player().loadLevelFromLevelCreatedItem();
    player().presentAuthor();
    player().showAuthor(true, true);
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.setStringForKey(LevelCreatorPlayLevel::APP_LINK_KEY, "");
    settings.flush();
}

void LinkPlayMode::reportPlay() {
    reportPlayNowOrLater(true);
}
