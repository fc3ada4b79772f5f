/*
 * Creates the one shared counter object on the first call.
 */
#include "Shell/WorldConfig.h"

WorldConfig& WorldConfig::getInstance() {
    static WorldConfig instance;
    return instance;
}
