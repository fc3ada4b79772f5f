/*
 * Drives the community level stores against a test server and their own files, from publishing a
 * puzzle to the daily top five. A test sets the Facebook session first, opens a store, and waits
 * in `drainUntil` for a delegate call or a flag before it reads results. Stores do not hand data
 * to each other directly: one store's work reaches the next through the server or a file in the
 * data folder. The order therefore matters, and a sender must finish before the store that reads
 * its result is opened.
 */
#include "support/StoresTest.h"

#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelsGetHttpModel.h"
#include "Online/Requests/LevelsGetTopFiveHttpModel.h"
#include "Online/Stores/LevelsFBDataModel.h"
#include "Online/Stores/LevelsFavouritesDataModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"

#include <memory>

namespace {

// Gives back one reference through `release()` instead of deleting, because these objects are
// reference counted and something else may still hold them.
struct Released {
    void operator()(engine::Ref* object) const { object->release(); }
};
template <class T> using Owned = std::unique_ptr<T, Released>;

// Stores keep no result for the test to wait on here, so the callbacks are counted instead. The
// counters only go up and are never reset, so a wait for `> 0` works for the first change alone.
class Listener : public LevelsFBDelegate,
                 public LevelsFavouritesDelegate,
                 public LevelsMyModelDelegate {
public:
    void FBLevelsDataDidChange(LevelsFBDataModel*) override { ++friendsChanges; }
    void favouritesLevelsDataDidChange(LevelsFavouritesDataModel*) override { ++favouritesChanges; }
    void levelsCreatedDidPublishLevel(std::string, std::string levelId) override {
        published = levelId;
    }
    int friendsChanges = 0;
    int favouritesChanges = 0;
    std::string published;
};

} // namespace

// The listener is a member of the fixture, so it outlives the stores a test body creates and their
// delegate pointers stay valid.
class CommunityStoresTest : public StoresTest {
protected:
    // Player A draws and publishes a puzzle under the Facebook id "fa"; the data folder is
    // then emptied, as another player's device would be.
    std::string publishAsPlayerA() {
        signIn("fa");
        // The name has to be set before publishing: the friend's side later expects "Ann Author"
        // on the listed level.
        LevelsCreatedModel::setMyFacebookInfo("Ann", "Author");
        Owned<LevelsMyDataModel> mine(new LevelsMyDataModel());
        mine->setDataDelegate(&listener);
        rapidjson::Document level;
        level.Parse("{\"data\":[{\"type\":5,\"column\":0,\"row\":0,\"lastRotation\":0}],"
                    "\"staticColor\":4}");
        mine->saveLevel(level);
        mine->publishNotPublishedLevels();
        // EXPECT is used because ASSERT cannot return from a function with a result. If the wait
        // runs out, the returned id is empty.
        EXPECT_TRUE(drainUntil([&] { return !listener.published.empty(); }));
        // The store is let go before its folder is emptied, so it does not live on with levels
        // whose file is gone.
        mine.reset();
        environment.resetData();
        return listener.published;
    }

    Listener listener;
};

TEST_F(CommunityStoresTest, AFriendsPuzzleIsListedWithTheAuthorsNameAndFavouritedOnce) {
    const std::string levelId = publishAsPlayerA();
    // The friend's id "fa" must be the one player A published under, as it is what links the
    // puzzle to this player.
    signIn("fb", {FacebookUser{"fa", "Ann Author", "Ann", "Author", true}});

    // Opening the store is enough to start the fetch; the test sends no request itself. The answer
    // comes while the queue is drained, so a delegate set right after construction still hears it.
    Owned<LevelsFBDataModel> friends(new LevelsFBDataModel());
    friends->setFbFriendsLevelsModelDelegate(&listener);
    ASSERT_TRUE(drainUntil([&] { return listener.friendsChanges > 0; }));
    ASSERT_EQ(friends->getLevelsCount(), 1);
    // The item comes with a reference the caller has to release, hence `Owned`.
    Owned<LevelCreatedItem> item(friends->getLevelItemAtIndex(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getLevelId(), levelId);
    EXPECT_EQ(item->getUserNameSurname(), "Ann Author");
    EXPECT_EQ(friends->getUserFirstNameById(item->getUserId()), "Ann");
    EXPECT_EQ(friends->getUserFirstNameById("stranger"), "");

    // The same favourite is reported twice on purpose: the list fetched below must still hold one
    // level, with a favourite value of 1.
    friends->updateDataLevelStatus(levelId, LEVEL_UPDATE::FAVOURITED, 1);
    friends->updateDataLevelStatus(levelId, LEVEL_UPDATE::FAVOURITED, 1);
    // The queue has to be empty before the favourites are opened, or their fetch could reach the
    // server ahead of the update.
    friends->getLevelsRequestsDataModel()->checkForRequestQueue(0);
    ASSERT_TRUE(drainUntil(
        [&] { return friends->getLevelsRequestsDataModel()->getWaitingRequestsCount() == 0; }));

    Owned<LevelsFavouritesDataModel> favourites(new LevelsFavouritesDataModel());
    favourites->setFavouritesDelegate(&listener);
    ASSERT_TRUE(drainUntil([&] { return listener.favouritesChanges > 0; }));
    ASSERT_EQ(favourites->getLevelsCount(), 1);
    Owned<LevelCreatedItem> favourite(favourites->getLevelItemAtIndex(0));
    EXPECT_EQ(favourite->getLevelId(), levelId);
    EXPECT_EQ(favourite->getIsFavourited(), 1);
}

struct FriendsFetchCase {
    const char* name;
    const char* myId;
    std::vector<FacebookUser> friends;
    // Whether the store then holds an (empty) answer and tells its delegate.
    bool answered;
};

// Both cases end without a request, but differ in what the store reports. Without friends the
// answer is known to be empty, so the delegate is called once; without an own id there is no
// answer and no call.
class FriendsFetchTest : public StoresTest, public ::testing::WithParamInterface<FriendsFetchCase> {
protected:
    Listener listener;
};

TEST_P(FriendsFetchTest, AskTheServerNothingWithoutFriendsOrAnOwnId) {
    signIn(GetParam().myId, GetParam().friends);
    Owned<LevelsFBDataModel> friends(new LevelsFBDataModel());
    friends->setFbFriendsLevelsModelDelegate(&listener);
    // The fetched friends arrive with the next frame.
    engine::mainThreadQueue().drain();
    // Three places are checked for a request: the HTTP client, the store's own request model and
    // the server's log.
    EXPECT_EQ(engine::HttpClient::getInstance().getUndeliveredCount(), 0u);
    EXPECT_EQ(friends->getLevelsHttpRequestModel()->getPendingCount(), 0u);
    EXPECT_EQ(friends->getLevelsHttpRequestModel()->getDidGetResponse(), GetParam().answered);
    EXPECT_EQ(listener.friendsChanges, GetParam().answered ? 1 : 0);
    EXPECT_EQ(friends->getLevelsCount(), 0);
    EXPECT_EQ(server.log().find("loop_get_levels"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fetches, FriendsFetchTest,
                         ::testing::Values(FriendsFetchCase{"noFriendsWhoPlay", "loner", {}, true},
                                           FriendsFetchCase{"signedInWithoutAnId",
                                                            "",
                                                            {FacebookUser{"fa", "Ann Author", "Ann",
                                                                          "Author", true}},
                                                            false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Both functions work on the base class, so stores of different types fit in one table.
struct SignedOutStoreCase {
    const char* name;
    std::function<LevelsCreatedModel*()> open;
    std::function<void(LevelsCreatedModel&)> unlike;
};

// The cast back to `Store` is valid because `open` in the same case created exactly that type. The
// 0 takes the like away, where the player's like passes 1.
template <class Store> SignedOutStoreCase unlikeIn(const char* name) {
    return {name, [] { return new Store(); },
            [](LevelsCreatedModel& store) {
                static_cast<Store&>(store).updateDataLevelStatus("L9", LEVEL_UPDATE::LIKED, 0);
            }};
}

class SignedOutUpdateTest : public StoresTest,
                            public ::testing::WithParamInterface<SignedOutStoreCase> {};

// The community player queues a like under `getUserId()`; a store's unlike must meet it
// in the same report even while the player is signed out.
TEST_P(SignedOutUpdateTest, ALikeAndItsUnlikeMeetUnderTheLocalId) {
    environment.installFacebook(false, "");
    Owned<LevelsRequestsDataModel> player(new LevelsRequestsDataModel());
    // The schedule is stopped so that the like stays queued and can be met by the unlike.
    player->stopSchedule();
    player->addRequestLevelUpdate(gameplugin::UserInfo::getUserId(), "L9", LEVEL_UPDATE::LIKED, 1);
    // The like and the unlike come from two separate objects, and the queue file is where they
    // meet.
    Owned<LevelsCreatedModel> store(GetParam().open());
    GetParam().unlike(*store);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    rapidjson::Document file;
    file.Parse(
        files.getStringFromFile(files.getWritablePath() + "fb_friends_queue_requests").c_str());
    // The like (L9, 1) followed by the unlike (L9, 0) leaves one entry with status 0. Different
    // user ids would leave two entries.
    ASSERT_EQ(file["requestsUpdate"].Size(), 1u);
    EXPECT_EQ(file["requestsUpdate"][0]["user_id"].GetString(),
              gameplugin::UserInfo::getLocalUserId());
    EXPECT_EQ(file["requestsUpdate"][0]["status"].GetInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, SignedOutUpdateTest,
                         ::testing::Values(unlikeIn<LevelsFBDataModel>("friends"),
                                           unlikeIn<LevelsFavouritesDataModel>("favourites"),
                                           unlikeIn<LevelsMyDataModel>("myLevels")),
                         [](const auto& instance) { return std::string(instance.param.name); });

class TopFiveStoreTest : public StoresTest {
protected:
    // Returns after success and after failure alike, so each test checks for itself which of the
    // two flags is set.
    Owned<LevelsTopFiveDataModel> fetched(const char* file) {
        Owned<LevelsTopFiveDataModel> store(new LevelsTopFiveDataModel(file));
        store->getTopFiveRequestModel()->performHttpRequest("player");
        EXPECT_TRUE(drainUntil(
            [&] { return store->getDidFetchLevels() || store->getDidFetchButWithErrors(); }));
        return store;
    }

    // An index without a level gives an empty string, and the item's reference is released on
    // return.
    std::string levelIdAt(LevelsTopFiveDataModel& store, int index) {
        Owned<LevelCreatedItem> item(store.getLevel(index));
        return item != nullptr ? item->getLevelId() : "";
    }
};

TEST_F(TopFiveStoreTest, PlaysFromTheLastPlaceToTheFirstAndForgetsPassesOnANewDay) {
    signOut();
    Owned<LevelsTopFiveDataModel> store = fetched(LevelsTopFiveDataModel::TOP_FIVE_FILE);
    ASSERT_TRUE(store->getDidFetchLevels());
    ASSERT_EQ(store->getTodayLevelsCount(), 5);
    // Indexes start at 0 and places at 1: index 4 is fifth place and is played first, while index
    // 2 is place 3.
    EXPECT_EQ(store->getNexNotPassedtLevelIndex(), 4);
    Owned<LevelCreatedItem> third(store->getLevel(2));
    EXPECT_EQ(third->getLevelTopNumber(), 3);

    store->savePlayedToday(levelIdAt(*store, 4), "player");
    EXPECT_EQ(store->getNexNotPassedtLevelIndex(), 3);
    // Index 4 is already passed, so passing 3 down to 0 completes the set. The next index then
    // goes back to 4 rather than below zero.
    for (int i = 3; i >= 0; --i) {
        store->savePlayedToday(levelIdAt(*store, i), "player");
    }
    EXPECT_TRUE(store->allLevelsCompleted());
    EXPECT_EQ(store->getNexNotPassedtLevelIndex(), 4);
    // Completing the set does not collect the gift; that takes a call of its own.
    EXPECT_FALSE(store->didCollectTodayGift());
    store->receiveTodayGift();
    EXPECT_TRUE(store->didCollectTodayGift());

    // The same day again keeps the passes; the next day forgets them.
    Owned<LevelsTopFiveDataModel> sameDay = fetched(LevelsTopFiveDataModel::TOP_FIVE_FILE);
    EXPECT_EQ(sameDay->getPassedLevelsCount(), 5);
    // The offset is 86400 seconds, one full day. The passes and the gift are dropped once a fetch
    // brings another day id, not by opening the store.
    server.setClockOffset(86400);
    Owned<LevelsTopFiveDataModel> nextDay = fetched(LevelsTopFiveDataModel::TOP_FIVE_FILE);
    EXPECT_NE(nextDay->getTodayDayId(), store->getTodayDayId());
    EXPECT_EQ(nextDay->getPassedLevelsCount(), 0);
    EXPECT_FALSE(nextDay->didCollectTodayGift());
}

// With no day fetched a pass has nothing to belong to. The next index is 0 for an empty set, not
// -1, so a caller must check the count before using it.
TEST_F(TopFiveStoreTest, NothingIsPassedBeforeTheDayIsKnown) {
    Owned<LevelsTopFiveDataModel> store(new LevelsTopFiveDataModel());
    store->savePlayedToday("L1", "player");
    EXPECT_EQ(store->getTodayLevelsCount(), 0);
    EXPECT_EQ(store->getNexNotPassedtLevelIndex(), 0);
    EXPECT_FALSE(store->containsDay(""));
}

TEST_F(TopFiveStoreTest, AnEmptyServerLeavesTheWaitingScreenAnError) {
    lumora_testing::LumoraServerProcess::Options options;
    options.seed = false;
    lumora_testing::LumoraServerProcess empty(options);
    // Requests go to the unseeded server from here on. The store is declared after that server and
    // so is released before it goes away.
    pointAt(empty);
    Owned<LevelsTopFiveDataModel> store = fetched(LevelsTopFiveDataModel::TOP_FIVE_FILE);
    EXPECT_TRUE(store->getDidFetchButWithErrors());
    EXPECT_FALSE(store->getDidFetchLevels());
}

TEST_F(TopFiveStoreTest, TheTimeChallengeSetIsKeptInItsFileAndUsedFromThenOn) {
    Owned<LevelsTopFiveDataModel> store = fetched(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE);
    ASSERT_TRUE(store->didDownloadTimeChallengeData());
    const int count = store->getTodayLevelsCount();
    ASSERT_GT(count, 0);
    // The same last-to-first order holds for this set, whatever its size: with 5 levels the first
    // index is 4.
    EXPECT_EQ(store->getNexNotPassedtLevelIndex(), count - 1);

    // With the server stopped, the second store can get its levels only from the file the first
    // one wrote. It makes no request and must be ready straight after construction.
    server.stop();
    Owned<LevelsTopFiveDataModel> later(
        new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TIME_CHALLENGE_FILE));
    EXPECT_TRUE(later->didDownloadTimeChallengeData());
    EXPECT_EQ(later->getTodayLevelsCount(), count);
    EXPECT_EQ(levelIdAt(*later, 0), levelIdAt(*store, 0));
}
