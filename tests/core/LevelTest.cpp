/*
 * Checks how Level reads parsed level JSON: which tile records it keeps, how it finds them by
 * index or address, and what it answers when values are missing or malformed. LevelFixture parses
 * a text and hands the document to a Level numbered 7, which the tests then query. Bad input is
 * expected to give fallbacks such as an empty tile, angle 0 or colour 2, with a log line or a
 * reported event in some cases. The event reporter is static, so a test that sets it has to clear
 * it again.
 */
#include "Core/Level.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns a document.
rapidjson::Document parse(const char* text) {
    rapidjson::Document document;
    document.Parse(text);
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

struct LevelFixture {
    explicit LevelFixture(const char* text) : document(parse(text)), level(7, document) {}
    // Must stay declared before level: members are built in this order, and level's constructor is
    // given the finished document.
    rapidjson::Document document;
    Level level;
};

} // namespace

TEST(Level, ReadsRecordsSizeAndLookup) {
    LevelFixture fixture(R"({"data":[{"type":1,"column":0,"row":0},{"type":4,"column":2,"row":0},
        {"column":1,"row":3}],"staticColor":6})");
    const Level& level = fixture.level;
    EXPECT_EQ(level.getNumber(), 7);
    EXPECT_EQ(level.getTilesCount(), 3);
    EXPECT_EQ(level.getLevelTiles().Size(), 3u);
    // This is the highest column and the highest row, taken separately, not a count: {2, 3} spans
    // 3 columns and 4 rows. The column comes from the second record, the row from the third.
    EXPECT_EQ(level.getColumnAndRowSize(), (ColumnRow{2, 3}));
    EXPECT_EQ(level.getTileAt(1)->getType(), LOOP_TILE_END);
    EXPECT_EQ(level.getTileAt(2)->getType(), LOOP_TILE_EMPTY);
    EXPECT_EQ(level.getTileAt(2)->getColumnAndRow(), (ColumnRow{1, 3}));
    EXPECT_EQ(level.getTileFor({2, 0})->getType(), LOOP_TILE_END);
    // {1, 1} lies inside the grid but has no record; the other four are one step beyond each edge.
    for (const ColumnRow& address :
         {ColumnRow{1, 1}, ColumnRow{-1, 0}, ColumnRow{3, 0}, ColumnRow{0, 4}, ColumnRow{0, -1}}) {
        EXPECT_EQ(level.getTileFor(address), nullptr) << address.column << "," << address.row;
    }
    EXPECT_EQ(level.getTileAt(3), nullptr);
    EXPECT_EQ(level.getTileAt(-1), nullptr);
    EXPECT_TRUE(level.getTileValueAt(9).IsNull());
    EXPECT_EQ(level.getLevelColor(), 6);
}

TEST(Level, FirstRecordAtAnAddressWins) {
    LevelFixture fixture(
        R"({"data":[{"type":2,"column":0,"row":0},{"type":3,"column":0,"row":0}]})");
    EXPECT_EQ(fixture.level.getTileFor({0, 0})->getType(), LOOP_TILE_CROSS);
}

TEST(Level, EmptyOrMissingDataGivesNoRecords) {
    // Even with no data member, a wrong kind of data or an array at the root, getLevelTiles gives
    // an array, so callers can loop over it unchecked.
    for (const char* text : {R"({"data":[]})", R"({})", R"({"data":5})", R"([1,2])"}) {
        LevelFixture fixture(text);
        EXPECT_EQ(fixture.level.getTilesCount(), 0) << text;
        EXPECT_TRUE(fixture.level.getLevelTiles().IsArray()) << text;
        EXPECT_EQ(fixture.level.getColumnAndRowSize(), (ColumnRow{0, 0})) << text;
    }
}

TEST(Level, TypesOutsideTheTableOrMalformedReadAsEmpty) {
    // A bad type does not drop the record: its address is usable, so it keeps its index and reads
    // as empty. 17 is still accepted while 18 is not.
    LevelFixture fixture(R"({"data":[{"type":18,"column":0,"row":0},{"type":-1,"column":1,"row":0},
        {"type":"2","column":2,"row":0},{"type":2.5,"column":3,"row":0},
        {"type":17,"column":4,"row":0},{"type":6,"column":5,"row":0}]})");
    const std::vector<LOOP_TILE> expected = {LOOP_TILE_EMPTY, LOOP_TILE_EMPTY, LOOP_TILE_EMPTY,
                                             LOOP_TILE_EMPTY, LOOP_TILE_END_C, LOOP_TILE_ERASER};
    for (int i = 0; i < fixture.level.getTilesCount(); ++i) {
        EXPECT_EQ(fixture.level.getTileAt(i)->getType(), expected[i]) << i;
    }
}

TEST(Level, RecordsWithoutUsableAddressAreSkippedAndLogged) {
    testing::internal::CaptureStderr();
    // Records 0 to 5 fail in turn by a missing, textual, fractional or negative column, by not
    // being an object, and by row 100. Record 6 alone survives.
    LevelFixture fixture(R"({"data":[{"type":1,"row":0},{"type":1,"column":"1","row":0},
        {"type":1,"column":1.5,"row":0},{"type":1,"column":-1,"row":0},7,
        {"type":1,"column":0,"row":100},{"type":4,"column":1,"row":1,"lastRotation":90}]})");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fixture.level.getTilesCount(), 1);
    // Kept tiles are numbered anew, so record 6 of the file is tile 0 here, whereas the log names
    // records by their place in the file.
    EXPECT_EQ(fixture.level.getTileAt(0)->getType(), LOOP_TILE_END);
    EXPECT_EQ(fixture.level.getTileLastRotationAngle(0), 90);
    EXPECT_EQ(fixture.level.getColumnAndRowSize(), (ColumnRow{1, 1}));
    EXPECT_NE(log.find("level 7: tile record 0"), std::string::npos) << log;
    EXPECT_NE(log.find("tile record 5"), std::string::npos) << log;
    EXPECT_EQ(log.find("tile record 6"), std::string::npos) << log;
}

TEST(Level, StartRotationPrefersIntegerPredefined) {
    LevelFixture fixture(R"({"data":[
        {"type":1,"column":0,"row":0,"lastRotation":90,"rotationPredefined":180},
        {"type":1,"column":1,"row":0,"lastRotation":90,"rotationPredefined":180.5},
        {"type":1,"column":2,"row":0,"rotationPredefined":270},
        {"type":1,"column":3,"row":0},
        {"type":1,"column":4,"row":0,"lastRotation":270,"correctRotation":90}]})");
    const Level& level = fixture.level;
    // An integer rotationPredefined comes first, then lastRotation, then 0. In record 1 the 180.5
    // is no integer, so 90 is used; index 9 does not exist and gives 0.
    EXPECT_EQ(level.getTileLastRotationAngle(0), 180);
    EXPECT_EQ(level.getTileLastRotationAngle(1), 90);
    EXPECT_EQ(level.getTileLastRotationAngle(2), 270);
    EXPECT_EQ(level.getTileLastRotationAngle(3), 0);
    EXPECT_EQ(level.getTileLastRotationAngle(9), 0);
    // A custom rotation depends on lastRotation: record 2 has just rotationPredefined and does not
    // count.
    EXPECT_TRUE(level.isSetCustomRotation(0));
    EXPECT_FALSE(level.isSetCustomRotation(2));
    EXPECT_FALSE(level.isLocalTileRotation(0));
    EXPECT_TRUE(level.isLocalTileRotation(4));
    EXPECT_EQ(level.getTileCorrectRotationAngle(4), 90);
    EXPECT_EQ(level.getTileCorrectRotationAngle(0), 0);
}

TEST(Level, RotationsAreReadAsQuarterTurns) {
    struct Case {
        const char* json;
        int degrees;
    };
    // Angles go to the nearest quarter turn, with 45 going up, and end in 0 to 270: -100 becomes
    // -90 and so 270. For 2147483647 the remainder by 360 is 127, nearest to 90; adding 45 before
    // taking the remainder would overflow an int. Values that are not numbers read as 0.
    const std::vector<Case> cases = {
        {"0", 0},           {"90", 90},           {"360", 360},  {"450", 90},
        {"720", 0},         {"-90", 270},         {"-360", 0},   {"45", 90},
        {"44", 0},          {"100", 90},          {"-100", 270}, {"89.6", 90},
        {"2147483647", 90}, {"-2147483648", 270}, {"1e300", 0},  {"\"90\"", 0},
        {"null", 0},        {"[90]", 0},
    };
    for (const Case& c : cases) {
        rapidjson::Document value = parse(c.json);
        const int degrees = Level::readRotation(value);
        EXPECT_EQ(degrees, c.degrees) << c.json;
        EXPECT_EQ(degrees % 90, 0) << c.json;
    }
}

TEST(Level, ColourFallsBackToTwo) {
    struct Case {
        const char* json;
        int color;
    };
    // Whole numbers from 0 to 9 are taken as they are; 10, -1, text and a missing member give 2.
    const std::vector<Case> cases = {{R"({"staticColor":0})", 0},   {R"({"staticColor":9})", 9},
                                     {R"({"staticColor":10})", 2},  {R"({"staticColor":-1})", 2},
                                     {R"({"staticColor":"3"})", 2}, {R"({})", 2}};
    for (const Case& c : cases) {
        LevelFixture fixture(c.json);
        EXPECT_EQ(fixture.level.getLevelColor(), c.color) << c.json;
    }
}

TEST(Level, NullValueReportsItsColourQuestion) {
    std::vector<std::string> events;
    Level::setEventReporter(
        [&](const std::string& category, const std::string& action, const std::string& label) {
            events.push_back(category + "/" + action + "/" + label);
        });
    const rapidjson::Value null;
    const Level level(12, null);
    EXPECT_EQ(level.getLevelColor(), 2);
    EXPECT_EQ(level.getTilesCount(), 0);
    // The reporter outlives this test while the lambda refers to the local events, so it must be
    // cleared before they go. The colour question after this still answers 2 and adds no second
    // event.
    Level::setEventReporter(nullptr);
    EXPECT_EQ(level.getLevelColor(), 2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "ERROR/getLevelColor_data_NULL/Level: 12");
}

TEST(Level, LogsItsDataWithoutChangingIt) {
    LevelFixture fixture(R"({"data":[{"type":4,"column":0,"row":0}],"staticColor":3})");
    testing::internal::CaptureStderr();
    fixture.level.logLevelData();
    const std::string log = testing::internal::GetCapturedStderr();
    // The logged JSON is compact and keeps the member order, so it can be compared with the input
    // text as it stands.
    EXPECT_NE(log.find(R"(level 7: {"data":[{"type":4,"column":0,"row":0}],"staticColor":3})"),
              std::string::npos)
        << log;
}
