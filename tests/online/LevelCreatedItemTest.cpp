#include "Online/LevelCreatedItem.h"
#include "Online/ServerLevelRecord.h"

#include <gtest/gtest.h>

namespace {

struct RecordCase {
    const char* name;
    const char* record;
    const char* levelId;
    const char* userId;
    const char* fullName;
    int liked;
    int played;
    int isLiked;
    int isNew;
    bool usable;
    bool hasLevel;
};

class LevelItemRecordTest : public ::testing::TestWithParam<RecordCase> {};

// The item starts as a previously filled one, so "unchanged" is visible.
TEST_P(LevelItemRecordTest, TakesOnlyMembersOfTheirType) {
    const RecordCase& c = GetParam();
    LevelCreatedItem item;
    item.setLevelId("old");
    item.setUserId("old user");
    item.setUserFullName("Old");
    item.setLikedCount(5);
    item.setPlayedCount(6);
    rapidjson::Document record;
    record.Parse(c.record);
    EXPECT_EQ(item.setData(record), c.usable);
    EXPECT_EQ(item.getLevelId(), c.levelId);
    EXPECT_EQ(item.getUserId(), c.userId);
    EXPECT_EQ(item.getUserFullName(), c.fullName);
    EXPECT_EQ(item.getLikedCount(), c.liked);
    EXPECT_EQ(item.getPlayedCount(), c.played);
    EXPECT_EQ(item.getIsLiked(), c.isLiked);
    EXPECT_EQ(item.getIsNew(), c.isNew);
    EXPECT_EQ(item.getLevel() != nullptr, c.hasLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LevelItemRecordTest,
    ::testing::Values(
        RecordCase{"full",
                   R"({"level_id":"L1","user_id":"7","fullname":"Ann","liked":3,"played":9,)"
                   R"("is_liked":1,"is_new":1,"level_string":"{\"data\":[],\"staticColor\":1}"})",
                   "L1", "7", "Ann", 3, 9, 1, 1, true, true},
        RecordCase{"empty", "{}", "old", "old user", "Old", 5, 6, 0, 0, true, false},
        RecordCase{"wrongTypes",
                   R"({"level_id":12,"user_id":7,"fullname":["Ann"],"liked":"3","played":1.5,)"
                   R"("is_liked":true,"is_new":{},"level_string":3})",
                   "old", "old user", "Old", 5, 6, 0, 0, true, false},
        RecordCase{"nullCounts", R"({"liked":null,"played":null,"is_liked":null})", "old",
                   "old user", "Old", 0, 0, 0, 0, true, false},
        RecordCase{"hugeCount", R"({"liked":99999999999,"played":-2})", "old", "old user", "Old", 5,
                   -2, 0, 0, true, false},
        RecordCase{"levelArray", R"({"level_id":"L2","level_string":"[1,2]"})", "L2", "old user",
                   "Old", 5, 6, 0, 0, false, false},
        RecordCase{"levelDataNotArray", R"({"level_string":"{\"data\":{}}"})", "old", "old user",
                   "Old", 5, 6, 0, 0, false, false},
        RecordCase{"levelNotJson", R"({"level_string":"{\"data\":["})", "old", "old user", "Old", 5,
                   6, 0, 0, false, false},
        RecordCase{"notAnObject", "[1]", "old", "old user", "Old", 5, 6, 0, 0, true, false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(LevelItemTest, AnUnusableLevelStringDropsTheLevelItHad) {
    LevelCreatedItem item;
    ASSERT_TRUE(item.setLevelString(R"({"data":[{"type":2,"column":1,"row":1}]})"));
    EXPECT_EQ(item.getLevel()->getColumnAndRowSize().column, 1);
    EXPECT_FALSE(item.setLevelString(R"("data")"));
    EXPECT_EQ(item.getLevel(), nullptr);
    EXPECT_TRUE(item.getLevelDocument().IsNull());
}

TEST(LevelItemTest, CountersNeverGoBelowZero) {
    LevelCreatedItem item;
    item.setLikedCount(3);
    item.addLikedCount(-5);
    EXPECT_EQ(item.getLikedCount(), 0);
    item.addPlayedCount(2);
    item.addPlayedCount(-1);
    EXPECT_EQ(item.getPlayedCount(), 1);
    EXPECT_EQ(item.getLevelIndexNumber(), -1);
}

struct NameCase {
    const char* first;
    const char* last;
    const char* full;
    const char* shown;
    const char* upper;
};

class LevelItemNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LevelItemNameTest, ShowsFirstAndLastElseTheFullName) {
    const NameCase& c = GetParam();
    LevelCreatedItem item;
    item.setUserFirstName(c.first);
    item.setUserLastName(c.last);
    item.setUserFullName(c.full);
    EXPECT_EQ(item.getUserNameSurname(), c.shown);
    EXPECT_EQ(item.getUserNameSurnameUppercase(), c.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Names, LevelItemNameTest,
    ::testing::Values(NameCase{"Ann", "Lee", "A. Lee", "Ann Lee", "ANN LEE"},
                      NameCase{"Ann", "", "Ann Lee", "Ann Lee", "ANN LEE"},
                      NameCase{"", "", "Bo", "Bo", "BO"}, NameCase{"", "", "", "", ""},
                      NameCase{"", "", "Fernández", "Fernández", "FERNÁNDEZ"},
                      NameCase{"Zoë", "Ñúñez", "", "Zoë Ñúñez", "ZOË ÑÚÑEZ"},
                      NameCase{"", "", "Σοφία", "Σοφία", "ΣΟΦΊΑ"},
                      NameCase{"", "", "Дарья", "Дарья", "ДАРЬЯ"},
                      NameCase{"", "", "李 Li", "李 Li", "李 LI"},
                      // A cut byte shows as a replacement character.
                      NameCase{"", "", "Ren\xC3", "Ren\xC3", "REN\xEF\xBF\xBD"}));

TEST(ServerLevelRecordTest, LevelsIsOnlyAnArray) {
    rapidjson::Document reply;
    reply.Parse(R"({"levels":{"0":1}})");
    EXPECT_EQ(ServerLevelRecord::levels(reply), nullptr);
    reply.Parse(R"({"levels":[]})");
    EXPECT_NE(ServerLevelRecord::levels(reply), nullptr);
    reply.Parse(R"("levels")");
    EXPECT_EQ(ServerLevelRecord::levels(reply), nullptr);
}

} // namespace
