/*
 * The function-local static is built on the first call.
 */
#include "WorldConfig.h"

WorldConfig& WorldConfig::getInstance() {
    static WorldConfig instance;
    return instance;
}
