/*
 * Logs a completed level under the action it was given.
 */
#include "Community/ListPlayMode.h"

#include "Shell/AnalitycsManager.h"

void ListPlayMode::onCompleted() {
    if (completedEvent_ != nullptr) {
        AnalitycsManager::logEvent("GAME_STATS", completedEvent_, "", 0);
    }
}
