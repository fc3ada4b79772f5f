// The stores' files as found on a device, each read by its store and used: levels handed
// out, the queue's pass, the removal queue's retries, the top five's lookups.
#include "FuzzSupport.h"

#include "Online/Connectivity.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsToRemoveDataModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"

#include "engine/AutoreleasePool.h"

namespace {

void readMyLevels() {
    auto* store = new LevelsMyDataModel();
    for (int i = 0; i < store->getLevelsCount(); ++i) {
        // An index below the count may still give no item. An item that is given belongs to the
        // caller, who must release it.
        if (LevelCreatedItem* item = store->getLevelItemAtIndex(i)) {
            item->release();
        }
    }
    store->removePublishedLevels();
    store->release();
}

void passQueue() {
    auto* queue = new LevelsRequestsDataModel();
    // The schedule is stopped first, so the one pass made by hand below is the pass under test.
    queue->stopSchedule();
    // Offline: the pass reads every element but sends nothing.
    queue->checkForRequestQueue(0);
    queue->addRequestLevelUpdate("u", "l", LEVEL_UPDATE::LIKED, 1);
    queue->release();
}

void retryRemovals() {
    auto* removals = new LevelsToRemoveDataModel();
    // An entry holds the level first and the user second, while addToRemoveLevel takes the user
    // first, so the two names swap places in the call.
    for (const auto& [levelId, userId] : removals->getEntries()) {
        removals->addToRemoveLevel(userId, levelId);
    }
    removals->release();
}

// Runs for both files that LevelsTopFiveDataModel can be opened on. The day is set before the
// lookups, so they work against a fixed day and not the date of the run.
void readTopFive(const char* file) {
    auto* store = new LevelsTopFiveDataModel(file);
    store->setTodayDayId("20261223");
    store->getNexNotPassedtLevelIndex();
    store->getPassedLevelsCount();
    store->didCollectTodayGift();
    store->savePlayedToday("l", "u");
    if (LevelCreatedItem* item = store->getLevel(0)) {
        item->release();
    }
    store->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    // Must come before any store is made: with the probe answering false, the stores find no
    // connection while they read and change their queues.
    Connectivity::setProbe([] { return false; });
    const auto content = fuzzing::text(data, size);
    const char* const files[] = {LevelsMyDataModel::FILE_NAME, LevelsRequestsDataModel::FILE_NAME,
                                 LevelsToRemoveDataModel::FILE_NAME,
                                 LevelsTopFiveDataModel::TOP_FIVE_FILE,
                                 LevelsTopFiveDataModel::TIME_CHALLENGE_FILE};
    // The same bytes go under all five names, so one input exercises each store's reader. All
    // files are in place before the first store opens.
    for (const char* name : files) {
        fuzzing::placeStoreFile(name, content);
    }
    readMyLevels();
    passQueue();
    retryRemovals();
    readTopFive(LevelsTopFiveDataModel::TOP_FIVE_FILE);
    readTopFive(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE);
    // Objects still waiting in the pool are let go before the files are compared with the content
    // that was placed.
    engine::AutoreleasePool::shared().drain();
    for (const char* name : files) {
        fuzzing::requireNothingLost(name, content);
    }
    return 0;
}
