/*
 * Puts each damaged form of a file in place of a store's own, opens the store on it and checks
 * what is left on disk. The table gives every store its file, its array member and a function that
 * uses it; the test runs once per store and loops over the forms. A store with a member meets
 * seven forms and one without meets six, since the wrong member type needs a member. Each round
 * starts from an emptied data folder.
 */
#include "DamagedStoreFiles.h"
#include "support/StoresTest.h"

#include "Online/Stores/LevelsFBDataModel.h"
#include "Online/Stores/LevelsFavouritesDataModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsToRemoveDataModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"

#include <functional>

namespace {

// A store opened on its file and used once in a way that writes the file.
struct StoreCase {
    const char* name;
    const char* file;
    // Empty for a store that writes nothing to its file, which also skips the check for a
    // rewritten file. It must not be null, as the test reads its first character.
    const char* member;
    std::function<void()> openAndUse;
};

// GoogleTest finds this by argument type and prints the name instead of the bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* out) {
    *out << c.name;
}

template <class Store> void released(Store* store) {
    store->release();
}

const StoreCase STORES[] = {
    {"myLevels", LevelsMyDataModel::FILE_NAME, "levels",
     [] {
         auto* store = new LevelsMyDataModel();
         rapidjson::Document level;
         level.Parse("{\"data\":[{\"type\":5,\"column\":0,\"row\":0}]}");
         store->saveLevel(level);
         released(store);
     }},
    {"removals", LevelsToRemoveDataModel::FILE_NAME, "levelsToDelete",
     [] {
         auto* store = new LevelsToRemoveDataModel();
         store->addToRemoveLevel("u", "9");
         released(store);
     }},
    {"updates", LevelsRequestsDataModel::FILE_NAME, "requestsUpdate",
     [] {
         auto* store = new LevelsRequestsDataModel();
         // Stopped before the update is added, so that the entry stays in the queue file.
         store->stopSchedule();
         store->addRequestLevelUpdate("u", "9", LEVEL_UPDATE::LIKED, 1);
         released(store);
     }},
    {"topFive", LevelsTopFiveDataModel::TOP_FIVE_FILE, "topfivepassedlevels",
     [] {
         auto* store = new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TOP_FIVE_FILE);
         // A pass counts only for a known day, so the day is set by hand in place of a fetch.
         store->setTodayDayId("20270104");
         store->savePlayedToday("9", "u");
         released(store);
     }},
    {"timeChallengeSet", LevelsTopFiveDataModel::TIME_CHALLENGE_FILE, "dayGiftReceived",
     [] {
         auto* store = new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE);
         store->setTodayDayId("20270104");
         store->receiveTodayGift();
         released(store);
     }},
    {"favourites", "favourites_fb_levels", "",
     [] { released(new LevelsFavouritesDataModel("favourites_fb_levels")); }},
    {"friends", "friends_fb_levels", "",
     [] { released(new LevelsFBDataModel("friends_fb_levels")); }},
};

class DamagedStoreFilesTest : public StoresTest, public ::testing::WithParamInterface<StoreCase> {};

// Nothing a damaged file held is lost: it is kept beside the store, which starts empty and
// writes a whole file again.
TEST_P(DamagedStoreFilesTest, IsKeptAsUnreadableAndTheStoreStartsEmpty) {
    const StoreCase& store = GetParam();
    signOut();
    for (const DamagedFile& damaged : damagedForms(store.member)) {
        // Without this, an `.unreadable` copy from the previous form could still lie there.
        environment.resetData();
        writeDataFile(store.file, damaged.text);
        // Capturing starts before the store is opened, because opening may already log the damage.
        // It must end before the next round, as GoogleTest allows one capture of a stream at a
        // time.
        testing::internal::CaptureStderr();
        store.openAndUse();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dataFileText(std::string(store.file) + ".unreadable"), damaged.text)
            << damaged.name;
        EXPECT_NE(log.find("is damaged"), std::string::npos) << damaged.name;
        if (*store.member != '\0') {
            EXPECT_TRUE(holdsUsableObject(store.file, store.member)) << damaged.name;
        }
        // Runs what the store left on the main thread's queue, so that it does not spill into the
        // next round.
        engine::mainThreadQueue().drain();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreFilesTest, ::testing::ValuesIn(STORES),
                         [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
