/*
 * Keeps the installed service in a function-local static that owns it; installing another destroys
 * the one before.
 */
#include "Shell/PlayGamesService.h"

std::unique_ptr<PlayGamesService>& PlayGamesService::slot() {
    static std::unique_ptr<PlayGamesService> service;
    return service;
}

void PlayGamesService::install(std::unique_ptr<PlayGamesService> service) {
    slot() = std::move(service);
}

PlayGamesService* PlayGamesService::getInstance() {
    return slot().get();
}
