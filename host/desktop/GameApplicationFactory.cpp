#include "ApplicationFactory.h"

#include "Shell/GameApplication.h"

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<GameApplication>();
}
