/*
 * Creates the game's application after passing the time challenge option to `Loading`.
 */
#include "ApplicationFactory.h"

#include "App/GameApplication.h"
#include "App/Loading.h"

std::unique_ptr<engine::Application> createApplication(const HostOptions& options) {
    Loading::setOpensTimeChallenge(options.timeChallenge);
    return std::make_unique<GameApplication>();
}
