/*
 * These tests drive a settings store that keeps typed values by key in one file in the writable
 * directory. The fixture points that directory at a scratch folder and resets the store, which
 * belongs to the whole process, around each test. Most cases follow one path: put values in
 * through the setters or write the file by hand, reset so that memory is dropped, then read back
 * what the file yields. The rest check that the store follows a change of directory, sets damaged
 * files aside, and holds back writes while a batch is open.
 */
#include "engine/SettingsStore.h"
#include "engine/FileUtils.h"
#include "engine/SettingsBatch.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using engine::FileUtils;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // The path must point at the scratch folder before anything is read, because the store loads
    // from whatever directory is set at that time.
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(data.path());
        store.reset();
    }
    // Runs before the fixture's members are destroyed, so the store lets go of the scratch folder
    // while it still exists.
    void TearDown() override {
        store.reset();
        FileUtils::getInstance().setWritablePath("");
    }

    // The values are picked to strain the file format: 1700000000.5 needs a double, since a float
    // of that size cannot hold the half; infinity has no JSON literal; the digit string exceeds a
    // 32-bit integer; and the last string needs escapes and holds a non-ASCII letter.
    void writeValues() {
        store.setBoolForKey("tutorialDone", true);
        store.setIntegerForKey("presentLevelIndex", 41);
        store.setIntegerForKey("negative", -7);
        store.setFloatForKey("volume", 0.25f);
        store.setDoubleForKey("analytics_installDate", 1700000000.5);
        store.setDoubleForKey("infinite", std::numeric_limits<double>::infinity());
        store.setStringForKey("locusrid", "170000000012345");
        store.setStringForKey("quoted", "a \"b\"\n\\ ü");
    }

    // Exact comparison of the floating values is sound because 0.25 and 1700000000.5 are both
    // exact in binary.
    void expectValues() {
        EXPECT_TRUE(store.getBoolForKey("tutorialDone"));
        EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 41);
        EXPECT_EQ(store.getIntegerForKey("negative"), -7);
        EXPECT_EQ(store.getFloatForKey("volume"), 0.25f);
        EXPECT_EQ(store.getDoubleForKey("analytics_installDate"), 1700000000.5);
        EXPECT_TRUE(std::isinf(store.getDoubleForKey("infinite")));
        EXPECT_EQ(store.getStringForKey("locusrid"), "170000000012345");
        EXPECT_EQ(store.getStringForKey("quoted"), "a \"b\"\n\\ ü");
    }

    // Reads the disk directly and not through the store, so a test can tell what was written from
    // what is only in memory.
    std::string fileText() const {
        return FileUtils::getInstance().getStringFromFile(data.file(SettingsStore::fileName()));
    }

    ScratchDirectory data;
    SettingsStore& store = SettingsStore::getInstance();
};

// Depth 2 gives {"presentLevelIndex":[[]]}. The brackets balance, so only the depth can make a
// reader refuse the text.
std::string deeplyNested(int depth) {
    return "{\"presentLevelIndex\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

} // namespace

TEST_F(SettingsStoreTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(store.getBoolForKey("gplayconnected"));
    EXPECT_TRUE(store.getBoolForKey("gplayconnected", true));
    EXPECT_EQ(store.getIntegerForKey("gameVersion"), 0);
    EXPECT_EQ(store.getIntegerForKey("gameVersion", 1100), 1100);
    EXPECT_EQ(store.getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("d", -2.5), -2.5);
    EXPECT_EQ(store.getStringForKey("FB_app_link_level_id"), "");
    EXPECT_EQ(store.getStringForKey("s", "fallback"), "fallback");
    EXPECT_FALSE(store.hasKey("gameVersion"));
    // Reading must not create the file; only a change may.
    EXPECT_FALSE(std::filesystem::exists(data.file(SettingsStore::fileName())));
}

TEST_F(SettingsStoreTest, ValuesRoundTripAndSurviveAReload) {
    writeValues();
    expectValues();
    store.reset();
    expectValues();

    // An overwrite and a deletion have to reach the file as well, or the reset would bring back 41
    // and the old string.
    store.setIntegerForKey("presentLevelIndex", 42);
    store.deleteValueForKey("locusrid");
    store.reset();
    EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 42);
    EXPECT_FALSE(store.hasKey("locusrid"));
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsStoreTest, FollowsTheWritableDirectory) {
    writeValues();
    ScratchDirectory other;
    FileUtils::getInstance().setWritablePath(other.path());
    // No reset comes before this read: the store has to notice the new path by itself and drop the
    // values of the old directory.
    EXPECT_FALSE(store.hasKey("presentLevelIndex"));
    store.setIntegerForKey("presentLevelIndex", 3);

    FileUtils::getInstance().setWritablePath(data.path());
    expectValues();
    FileUtils::getInstance().setWritablePath(other.path());
    EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 3);
}

TEST_F(SettingsStoreTest, DamagedOrWronglyTypedContentFallsBackToDefaults) {
    // In order: an object cut off before its brace, two valid JSON texts whose top level is no
    // object, and an empty file.
    for (const char* damaged : {"{\"presentLevelIndex\": 4", "[1, 2]", "\"text\"", ""}) {
        data.write(SettingsStore::fileName(), damaged);
        store.reset();
        EXPECT_EQ(store.getIntegerForKey("presentLevelIndex", -1), -1) << damaged;
    }
    store.setIntegerForKey("presentLevelIndex", 5);
    store.reset();
    EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 5);

    data.write(SettingsStore::fileName(),
               R"({"text": "7", "big": 1e300, "truth": true, "half": 2.75, "obj": {}})");
    store.reset();
    // Strings are not parsed as numbers, so "7" gives the default. Numbers do convert: 1e300 is
    // clamped to the largest int, true counts as 1, and 2.75 is cut to 2 yet is true as a bool
    // because it is not zero.
    EXPECT_EQ(store.getIntegerForKey("text", -1), -1);
    EXPECT_EQ(store.getDoubleForKey("text", -1.0), -1.0);
    EXPECT_EQ(store.getIntegerForKey("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getIntegerForKey("truth"), 1);
    EXPECT_EQ(store.getIntegerForKey("half"), 2);
    EXPECT_TRUE(store.getBoolForKey("half"));
    EXPECT_EQ(store.getStringForKey("obj", "none"), "none");
    EXPECT_FALSE(store.getBoolForKey("text"));
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptBesideTheFreshStore) {
    for (const std::string& damaged :
         {std::string("{\"presentLevelIndex\": 4"), std::string("[1, 2]"), deeplyNested(100000)}) {
        data.write(SettingsStore::fileName(), damaged);
        store.reset();
        EXPECT_EQ(store.getIntegerForKey("presentLevelIndex", -1), -1);
        // The set-aside copy must match this round's text byte for byte, so each round also has to
        // replace the copy left by the one before.
        EXPECT_EQ(FileUtils::getInstance().getStringFromFile(data.file("settings.json.unreadable")),
                  damaged);
        store.setIntegerForKey("tutorialDone", 1);
        store.reset();
        EXPECT_EQ(store.getIntegerForKey("tutorialDone"), 1);
    }
}

TEST_F(SettingsStoreTest, NestingUpToTheLimitIsKept) {
    // The outer object and 63 arrays make 64 levels. Nothing has read the store since SetUp reset
    // it, so the first read below loads this text without another reset.
    data.write(SettingsStore::fileName(), "{\"a\":" + std::string(63, '[') + std::string(63, ']') +
                                              ",\"presentLevelIndex\":9}");
    EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 9);
    EXPECT_FALSE(std::filesystem::exists(data.file("settings.json.unreadable")));
}

TEST_F(SettingsStoreTest, NumbersReadAndWrittenBackDoNotDrift) {
    // The list includes more digits than a double can hold, the smallest subnormal and the largest
    // finite double, where careless printing or parsing shows first.
    for (const char* number : {"13.387664401253275", "7896519.6950648362", "9.1126256307071976e-08",
                               "0.1", "1766510000.123456789", "5e-324", "1.7976931348623157e308"}) {
        data.write(SettingsStore::fileName(), std::string("{\"volume\":") + number + "}");
        store.reset();
        for (int rewrite = 0; rewrite < 3; ++rewrite) {
            // Changing another key makes the store write the whole file again, the untouched
            // number included. Three rounds would expose an error that grows with each rewrite.
            store.setIntegerForKey("presentLevelIndex", rewrite);
            store.reset();
            EXPECT_EQ(store.getDoubleForKey("volume"), std::strtod(number, nullptr)) << number;
        }
    }
}

TEST_F(SettingsStoreTest, ABatchWritesItsChangesTogetherWhenItEnds) {
    store.setIntegerForKey("presentLevelIndex", 1);
    const std::string before = fileText();
    {
        engine::SettingsBatch batch;
        store.setIntegerForKey("presentLevelIndex", 2);
        {
            engine::SettingsBatch inner;
            store.setIntegerForKey("lastUnlockedLevel", 2);
        }
        store.deleteValueForKey("presentLevelIndex");
        store.setIntegerForKey("bestCompletedLevel", 1);
        // The inner batch has already ended here, so this also proves that only the end of the
        // outermost one writes. The file still holds the value 1 set before the batch.
        EXPECT_EQ(fileText(), before);
    }
    store.reset();
    // The deletion came after the value 2 within the batch, so the order of changes must be kept.
    EXPECT_FALSE(store.hasKey("presentLevelIndex"));
    EXPECT_EQ(store.getIntegerForKey("lastUnlockedLevel"), 2);
    EXPECT_EQ(store.getIntegerForKey("bestCompletedLevel"), 1);
}
