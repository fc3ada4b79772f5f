#pragma once

// The deployment settings moved to the online layer, whose requests need them; screens
// written against the old place keep building.
#include "Online/DeploymentConfig.h"
