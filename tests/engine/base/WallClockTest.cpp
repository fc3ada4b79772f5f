/*
 * Checks a process-wide clock that follows system time or a fixed, manually advanced time.
 */
#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

using engine::WallClock;

TEST(WallClock, FollowsTheSystemUntilSetThenOnlyMovesWhenAdvanced) {
    WallClock::useSystemTime();
    EXPECT_FALSE(WallClock::isSet());
    EXPECT_NEAR(WallClock::now(), static_cast<double>(std::time(nullptr)), 2.0);

    WallClock::set(1700000000.75);
    EXPECT_TRUE(WallClock::isSet());
    EXPECT_EQ(WallClock::now(), 1700000000.75);
    EXPECT_EQ(WallClock::nowSeconds(), 1700000000);
    WallClock::advance(86400.5);
    // 1700000000.75 plus 86400.5 is 1700086401.25, and whole seconds drop the .25.
    EXPECT_EQ(WallClock::now(), 1700086401.25);
    EXPECT_EQ(WallClock::nowSeconds(), 1700086401);

    // The setting is static and would otherwise leak into later tests.
    WallClock::useSystemTime();
    EXPECT_NEAR(WallClock::now(), static_cast<double>(std::time(nullptr)), 2.0);
}
