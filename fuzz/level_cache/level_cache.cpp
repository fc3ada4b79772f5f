// The classic level cache as found on the device: loaded by the level director, a level
// served from it and one built beyond it.
#include "Core/LevelsDirector.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const auto content = fuzzing::text(data, size);
    fuzzing::placeStoreFile(LevelsDirector::cacheFileName(), content);
    LevelsDirector& director = LevelsDirector::getInstance();
    director.levelAtIndex(0);
    director.levelAtIndex(director.getCachedLevelCount() % 64);
    LevelsDirector::destroyInstance();
    fuzzing::requireNothingLost(LevelsDirector::cacheFileName(), content);
    return 0;
}
