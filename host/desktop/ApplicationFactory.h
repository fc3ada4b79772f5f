#pragma once

#include "engine/Application.h"

#include <memory>

// The application `lumora` starts without --demo: the game's.
std::unique_ptr<engine::Application> createApplication();
