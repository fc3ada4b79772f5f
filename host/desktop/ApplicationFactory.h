#pragma once

#include "engine/Application.h"

#include <memory>

// The application `lumora` starts without --demo: the game's, where the build has it
// (GameApplicationFactory.cpp), else the demo.
std::unique_ptr<engine::Application> createApplication();
