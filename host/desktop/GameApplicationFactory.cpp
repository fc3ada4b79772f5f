/*
 * Makes the game's GameApplication the application that createApplication() returns.
 */
#include "ApplicationFactory.h"

#include "GameApplication.h"

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<GameApplication>();
}
