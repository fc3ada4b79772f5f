// The key-value store's file: read it, change a key, and read the rewritten file back.
#include "FuzzSupport.h"
#include "engine/SettingsStore.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    fuzzing::writeDataFile(engine::SettingsStore::fileName(), fuzzing::text(data, size));
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.reset();
    for (const char* key : {"presentLevelIndex", "lastUnlockedLevel", "bestCompletedLevel",
                            "randomLevelCompletedCounter", "tutorialDone", "locusrid"}) {
        store.getIntegerForKey(key);
        store.getBoolForKey(key);
        store.getDoubleForKey(key);
        store.getStringForKey(key);
    }
    const double kept = store.getDoubleForKey("volume", 0.5);
    store.setIntegerForKey("presentLevelIndex", 7);
    store.reset();
    // What a rewrite keeps must read back unchanged.
    const double reread = store.getDoubleForKey("volume", 0.5);
    if (store.getIntegerForKey("presentLevelIndex") != 7 ||
        (reread != kept && !(std::isnan(reread) && std::isnan(kept)))) {
        std::abort();
    }
    return 0;
}
