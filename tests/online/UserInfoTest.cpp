/*
 * Runs UserInfo against a test environment and checks three things: how a local id is made and
 * stored, when a Facebook id takes its place, and how the favourite slot counter moves. The local
 * id depends on the clock and the shared random generator, so a test that predicts it must set
 * both before the first call that asks for an id. Results are checked through the getters as well
 * as in the settings store, its file on disk and the log. The two parameterised suites reuse the
 * same fixture and take their inputs from tables of named cases.
 */
#include "support/OnlineTestEnvironment.h"

#include "Online/UserInfo.h"

#include "engine/BackgroundFileWriter.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using gameplugin::UserInfo;

namespace {

class UserInfoTest : public ::testing::Test {
protected:
    OnlineTestEnvironment environment;
};

TEST_F(UserInfoTest, LocalIdIsTheClockAndFiveDrawnDigitsMadeOnceAndWrittenAtOnce) {
    // The fraction shows that the id takes whole seconds: 1766500000.7 contributes "1766500000".
    engine::WallClock::set(1766500000.7);
    engine::Random::shared().seed(42);
    // A second generator with the same seed replays the draws. The digits match only while the id
    // takes the first five numbers drawn from the shared generator after seeding, so an extra draw
    // before it would break the expectation.
    engine::Random same(42);
    std::string digits;
    for (int i = 0; i < 5; ++i) {
        digits += std::to_string(same.randomInt(0, 9));
    }

    EXPECT_FALSE(UserInfo::localUseIdExists());
    const std::string id = UserInfo::getLocalUserId();
    EXPECT_EQ(id, "1766500000" + digits);
    EXPECT_TRUE(UserInfo::localUseIdExists());
    // With the clock 100 seconds on, an id made afresh would start with 1766500100, so equality
    // proves the stored one is returned.
    engine::WallClock::advance(100);
    EXPECT_EQ(UserInfo::getLocalUserId(), id);

    // Reading the file directly, not through the store, shows that the id has left memory.
    std::ifstream file(environment.data.file(engine::SettingsStore::fileName()));
    std::stringstream onDisk;
    onDisk << file.rdbuf();
    EXPECT_NE(onDisk.str().find("\"locusrid\":\"" + id + "\""), std::string::npos);

    // A fresh installation (an empty store) makes a new id.
    environment.resetData();
    EXPECT_FALSE(UserInfo::localUseIdExists());
    EXPECT_NE(UserInfo::getLocalUserId(), id);
}

TEST_F(UserInfoTest, WithBackgroundWritesTheNewLocalIdIsOnDiskBeforeItIsHandedOut) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    settings.setWritesInBackground(true);
    // The writer is busy with a large file, so a write merely handed over is not done yet.
    engine::BackgroundFileWriter::getInstance().write(environment.data.file("large"),
                                                      std::string(64u << 20, 'x'));
    const std::string id = UserInfo::getLocalUserId();
    std::ifstream file(environment.data.file(engine::SettingsStore::fileName()));
    std::stringstream onDisk;
    // The file's text is captured before finish() is called. Waiting for the writer first would
    // let a late write pass as an early one.
    onDisk << file.rdbuf();
    // The store and the writer are shared by the whole process, so background writing is switched
    // off and the queue emptied before the check.
    settings.setWritesInBackground(false);
    engine::BackgroundFileWriter::getInstance().finish();
    EXPECT_NE(onDisk.str().find("\"locusrid\":\"" + id + "\""), std::string::npos);
}

// When installed is false no service is set up, and loggedIn and facebookId have no effect.
struct UserIdCase {
    const char* name;
    bool installed;
    bool loggedIn;
    const char* facebookId;
    bool expectFacebookId;
};

class UserIdTest : public UserInfoTest, public ::testing::WithParamInterface<UserIdCase> {};

TEST_P(UserIdTest, IsTheFacebookIdOnlyWhenSignedInWithOne) {
    const UserIdCase& c = GetParam();
    if (c.installed) {
        environment.installFacebook(c.loggedIn, c.facebookId);
    }
    // The two arguments may be evaluated in either order. That is harmless, because the local id
    // is made once and then repeated.
    EXPECT_EQ(UserInfo::getUserId(),
              c.expectFacebookId ? std::string(c.facebookId) : UserInfo::getLocalUserId());
}

INSTANTIATE_TEST_SUITE_P(Cases, UserIdTest,
                         ::testing::Values(UserIdCase{"noService", false, false, "", false},
                                           UserIdCase{"signedIn", true, true, "1001", true},
                                           UserIdCase{"signedInNoId", true, true, "", false},
                                           UserIdCase{"signedOut", true, false, "1001", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct FavouriteCase {
    const char* name;
    int start;
    int delta;
    int expected;
    bool limit;
};

class FavouriteSlotsTest : public UserInfoTest,
                           public ::testing::WithParamInterface<FavouriteCase> {};

TEST_P(FavouriteSlotsTest, AddClampsAtZeroOnlyAndTheLimitIsAHundred) {
    const FavouriteCase& c = GetParam();
    UserInfo::setFavouritedPuzzles(c.start);
    // Capturing starts after the setter, so the log holds what the add call printed.
    testing::internal::CaptureStderr();
    UserInfo::addFavouritedPuzzles(c.delta);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(UserInfo::getFavouritedPuzzles(), c.expected);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("favouritedPuzzles"),
              c.expected);
    EXPECT_EQ(UserInfo::isFavouritePuzzlesLimmit(), c.limit);
    EXPECT_NE(log.find("FAVOURITE SLOTS " + std::to_string(c.expected) + " 100"), std::string::npos)
        << log;
}

// The sum is raised to zero but never cut at the top: 3 - 5 = -2 becomes 0, while 100 + 7 stays
// 107. The limit flag turns true at exactly 100, so 99 is still under it.
INSTANTIATE_TEST_SUITE_P(Cases, FavouriteSlotsTest,
                         ::testing::Values(FavouriteCase{"belowZero", 0, -1, 0, false},
                                           FavouriteCase{"farBelowZero", 3, -5, 0, false},
                                           FavouriteCase{"underLimit", 98, 1, 99, false},
                                           FavouriteCase{"atLimit", 99, 1, 100, true},
                                           FavouriteCase{"overLimit", 100, 7, 107, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
