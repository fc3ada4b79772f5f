/*
 * Checks a key-value store that keeps its values in a JSON file in the writable directory. The
 * store is a singleton, so the fixture points it at a scratch folder and resets it around each
 * test. Resetting discards what is held in memory, and the next access reads the file again; the
 * tests use this to tell stored values from cached ones.
 */
#include "engine/SettingsStore.h"
#include "ScratchDirectory.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::FileUtils;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before the reset, so that the first access loads from this test's empty
        // folder.
        FileUtils::getInstance().setWritablePath(data.path());
        store.reset();
    }
    void TearDown() override {
        store.reset();
        FileUtils::getInstance().setWritablePath("");
    }

    // The values are picked to strain the file format: a double too precise for a float, an
    // infinity that JSON numbers cannot express, digits that must stay a string, and text with
    // quotes, a line break, a backslash and a non-ASCII letter.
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

    void expectValues() {
        EXPECT_TRUE(store.getBoolForKey("tutorialDone"));
        EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 41);
        EXPECT_EQ(store.getIntegerForKey("negative"), -7);
        EXPECT_EQ(store.getFloatForKey("volume"), 0.25f);
        // Exact comparison is right here, because .5 and the 0.25 above have exact binary forms.
        EXPECT_EQ(store.getDoubleForKey("analytics_installDate"), 1700000000.5);
        EXPECT_TRUE(std::isinf(store.getDoubleForKey("infinite")));
        EXPECT_EQ(store.getStringForKey("locusrid"), "170000000012345");
        EXPECT_EQ(store.getStringForKey("quoted"), "a \"b\"\n\\ ü");
    }

    ScratchDirectory data;
    SettingsStore& store = SettingsStore::getInstance();
};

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
    // Asking with a default must neither store that default nor, as the next line checks, create
    // the file.
    EXPECT_FALSE(store.hasKey("gameVersion"));
    EXPECT_FALSE(std::filesystem::exists(data.file(SettingsStore::fileName())));
}

TEST_F(SettingsStoreTest, ValuesRoundTripAndSurviveAReload) {
    writeValues();
    // The first pass reads values just set; the second, after the reset, must get them from the
    // file. No flush() is needed in between.
    expectValues();
    store.reset();
    expectValues();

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
    // The store notices the changed path by itself, without a reset. Values of the two folders
    // stay apart: 3 in the second and 41 in the first.
    EXPECT_FALSE(store.hasKey("presentLevelIndex"));
    store.setIntegerForKey("presentLevelIndex", 3);

    FileUtils::getInstance().setWritablePath(data.path());
    expectValues();
    FileUtils::getInstance().setWritablePath(other.path());
    EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 3);
}

TEST_F(SettingsStoreTest, DamagedOrWronglyTypedContentFallsBackToDefaults) {
    // A cut-off object, an array, a bare string and an empty file. The middle two are valid JSON
    // but not an object, and they are treated like damage.
    for (const char* damaged : {"{\"presentLevelIndex\": 4", "[1, 2]", "\"text\"", ""}) {
        data.write(SettingsStore::fileName(), damaged);
        store.reset();
        EXPECT_EQ(store.getIntegerForKey("presentLevelIndex", -1), -1) << damaged;
    }
    // A damaged file does not block later writes: the new value replaces it and survives a reload.
    store.setIntegerForKey("presentLevelIndex", 5);
    store.reset();
    EXPECT_EQ(store.getIntegerForKey("presentLevelIndex"), 5);

    data.write(SettingsStore::fileName(),
               R"({"text": "7", "big": 1e300, "truth": true, "half": 2.75, "obj": {}})");
    store.reset();
    // Text is not parsed as a number, even when it holds digits, so the default is returned.
    EXPECT_EQ(store.getIntegerForKey("text", -1), -1);
    EXPECT_EQ(store.getDoubleForKey("text", -1.0), -1.0);
    // Converting 1e300 straight to int is undefined in C++; the value is limited to the int range
    // instead.
    EXPECT_EQ(store.getIntegerForKey("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getIntegerForKey("truth"), 1);
    // The fraction is cut off, not rounded: 2.75 gives 2. Read as a bool, any non-zero number such
    // as this one is true.
    EXPECT_EQ(store.getIntegerForKey("half"), 2);
    EXPECT_TRUE(store.getBoolForKey("half"));
    EXPECT_EQ(store.getStringForKey("obj", "none"), "none");
    EXPECT_FALSE(store.getBoolForKey("text"));
}
