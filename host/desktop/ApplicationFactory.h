#pragma once

#include "engine/Application.h"

#include <memory>

#include "HostOptions.h"

// The application `lumora` starts without --demo: the game's.
std::unique_ptr<engine::Application> createApplication(const HostOptions& options);
