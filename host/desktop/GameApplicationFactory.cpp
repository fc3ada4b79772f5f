#include "ApplicationFactory.h"

#include "Shell/GameApplication.h"
#include "Shell/Loading.h"

std::unique_ptr<engine::Application> createApplication(const HostOptions& options) {
    Loading::setOpensTimeChallenge(options.timeChallenge);
    return std::make_unique<GameApplication>();
}
