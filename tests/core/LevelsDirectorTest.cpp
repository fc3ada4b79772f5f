/*
 * Tests LevelsDirector, which serves levels by position: designed ones from a file first, then
 * levels held in a cache that is saved to disk. Positions past the designed ones are generated,
 * except that each fifth position may take an entry from the after-random file. The tests write
 * their files before the first getInstance, because the director loads them when it is created;
 * destroyInstance followed by getInstance stands for a restart. Progress lives in the settings
 * store under integer keys, which the director reads, moves and clamps.
 */
#include "support/GameTestEnvironment.h"

#include "Core/LevelsDirector.h"

#include "engine/JsonText.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Levels are compared through this text, so equal strings mean the same members in the same order
// with the same values.
std::string text(const rapidjson::Value& value) {
    return engine::JsonText::compact(value);
}

// Builds a JSON array of small levels with two neighbouring tiles each: prefix "after-" with count
// 2 names them after-0 and after-1, and count 0 gives "[]".
std::string levelsNamed(const std::string& prefix, int count) {
    std::string levels;
    for (int i = 0; i < count; ++i) {
        levels += (i > 0 ? "," : "") + std::string(R"({"name":")") + prefix + std::to_string(i) +
                  R"(","data":[{"type":4,"column":0,"row":0},{"type":4,"column":1,"row":0}]})";
    }
    return "[" + levels + "]";
}

// Designed levels carry a "name" member; generated ones have none.
std::string nameOf(const Level& level) {
    const rapidjson::Value& value = level.getValue();
    // The object test has to come first, since RapidJSON's HasMember asserts on a value that is
    // not an object; a level's value can be null here.
    if (!value.IsObject() || !value.HasMember("name")) {
        return "generated";
    }
    return value["name"].GetString();
}

int setting(const char* key) {
    return engine::SettingsStore::getInstance().getIntegerForKey(key);
}

class LevelsDirectorTest : public ::testing::Test {
protected:
    // A fixed seed makes the generated levels the same from run to run.
    void SetUp() override { engine::Random::shared().seed(5); }

    void writeLevelFiles(int designed, int afterRandom) {
        writeLevelFiles(env, designed, afterRandom);
    }
    // Takes the environment as an argument for the test that creates a separate one for each case;
    // the overload above writes to the fixture's own.
    static void writeLevelFiles(GameTestEnvironment& target, int designed, int afterRandom) {
        target.resources.write("lum_levels.json",
                               R"({"levels":)" + levelsNamed("designed-", designed) +
                                   R"(,"tutorialLevel":{"name":"tutorial","data":[]},
                                "levelElements":{"name":"elements"},
                                "levelElementsNewShapes":{"name":"new shapes"},
                                "emptyLevel":{"name":"empty"}})");
        target.resources.write("afterRandom_levels.json",
                               R"({"levels":)" + levelsNamed("after-", afterRandom) + "}");
    }

    std::string cacheText() const {
        return engine::FileUtils::getInstance().getStringFromFile(env.data.file("levelsdirector"));
    }

    GameTestEnvironment env;
};

} // namespace

TEST_F(LevelsDirectorTest, ServesDesignedThenGeneratedWithAfterRandomEveryFifthPosition) {
    // With three designed and two after-random levels, positions 4 and 9 take the two entries, and
    // 14 and 19 fall back to generated levels because none are left. Generated levels are numbered
    // from the end of the designed ones, so position 13 is number 10, while after-random levels
    // keep their position as number.
    writeLevelFiles(3, 2);
    LevelsDirector& director = LevelsDirector::getInstance();
    ASSERT_EQ(director.getStaticLevelCount(), 3);
    ASSERT_EQ(director.getStaticLevelAfterRandomCount(), 2);

    struct Expected {
        int index;
        std::string name;
        int number;
        bool afterRandom;
    };
    const std::vector<Expected> table = {
        {0, "designed-0", 0, false},  {2, "designed-2", 2, false},  {3, "generated", 0, false},
        {4, "after-0", 4, true},      {5, "generated", 2, false},   {8, "generated", 5, false},
        {9, "after-1", 9, true},      {13, "generated", 10, false}, {14, "generated", 11, false},
        {19, "generated", 16, false},
    };
    size_t row = 0;
    for (int index = 0; index <= 19; ++index) {
        auto level = director.levelAtIndex(index);
        // The classic game counts a first completion of an after-random level.
        if (director.isServedStaticAfterRandom() &&
            setting("randomLevelCompletedCounter") < director.getStaticLevelAfterRandomCount()) {
            engine::SettingsStore::getInstance().setIntegerForKey(
                "randomLevelCompletedCounter", setting("randomLevelCompletedCounter") + 1);
        }
        // The table lists chosen positions in rising order and row advances on a match; the check
        // after the loop proves that no entry was passed over.
        if (row < table.size() && table[row].index == index) {
            EXPECT_EQ(nameOf(*level), table[row].name) << index;
            EXPECT_EQ(level->getNumber(), table[row].number) << index;
            EXPECT_EQ(director.isServedStaticAfterRandom(), table[row].afterRandom) << index;
            ++row;
        }
        // Designed levels are not cached. From position 3 on, each new one adds an entry,
        // after-random or generated, so position 19 leaves 17.
        EXPECT_EQ(director.getCachedLevelCount(), std::max(0, index - 2)) << index;
    }
    EXPECT_EQ(row, table.size());
}

TEST_F(LevelsDirectorTest, ServedLevelsKeepTheirLayoutAcrossCallsAndRestarts) {
    writeLevelFiles(1, 1);
    LevelsDirector& director = LevelsDirector::getInstance();
    std::vector<std::string> first;
    for (int index = 0; index < 7; ++index) {
        first.push_back(text(director.levelAtIndex(index)->getValue()));
    }
    // The second pass over the same positions must read from the cache, so neither the texts nor
    // this count may change.
    const int cached = director.getCachedLevelCount();
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(text(director.levelAtIndex(index)->getValue()), first[index]) << index;
    }
    EXPECT_EQ(director.getCachedLevelCount(), cached);

    // Read before the director is destroyed: the cache has to be on disk already, without waiting
    // for a shutdown.
    const std::string onDisk = cacheText();
    EXPECT_EQ(onDisk.find_first_of(" \n\t"), std::string::npos) << "cache is not compact";
    LevelsDirector::destroyInstance();
    LevelsDirector& reloaded = LevelsDirector::getInstance();
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(text(reloaded.levelAtIndex(index)->getValue()), first[index]) << index;
    }
}

TEST_F(LevelsDirectorTest, GeneratedLevelsListEveryCellRowMajorWithStartRotations) {
    // With no designed and no after-random levels, all twenty positions, the fifth ones included,
    // are generated.
    writeLevelFiles(0, 0);
    for (int index = 0; index < 20; ++index) {
        auto level = LevelsDirector::getInstance().levelAtIndex(index);
        const ColumnRow last = level->getColumnAndRowSize();
        // The size holds the last column and row, hence the + 1. Empty cells have records too, so
        // with 4 columns tile 6 must be row 1, column 2.
        ASSERT_EQ(level->getTilesCount(), (last.column + 1) * (last.row + 1));
        for (int i = 0; i < level->getTilesCount(); ++i) {
            const ColumnRow address = level->getTileAt(i)->getColumnAndRow();
            ASSERT_EQ(address.row * (last.column + 1) + address.column, i);
            ASSERT_TRUE(level->isSetCustomRotation(i));
            ASSERT_EQ(level->getTileLastRotationAngle(i) % 90, 0);
        }
        const int color = level->getLevelColor();
        // Generated levels use colours 2 to 7, a narrower range than the 0 to 9 that Level
        // accepts.
        EXPECT_TRUE(color >= 2 && color <= 7) << color;
    }
}

// A lost cache with progress kept: positions before the asked one are generated in order.
TEST_F(LevelsDirectorTest, AnIndexBeyondTheCacheFillsTheGapInOrder) {
    writeLevelFiles(2, 3);
    LevelsDirector& director = LevelsDirector::getInstance();
    auto level = director.levelAtIndex(9);
    // Positions 2 to 9 make eight entries, although a single position was asked for.
    EXPECT_EQ(director.getCachedLevelCount(), 8);
    // The counter is still 0, so after-0 goes to the position asked for. Position 4 is a fifth one
    // too, but gets a generated level.
    EXPECT_EQ(nameOf(*level), "after-0");
    EXPECT_EQ(nameOf(*director.levelAtIndex(4)), "generated");
    EXPECT_EQ(director.getCachedLevelCount(), 8);
}

// Entry c of the after-random file moves into the cache; asking again before c advances must
// not store an empty level.
TEST_F(LevelsDirectorTest, AnAfterRandomEntryAlreadyTakenIsReplacedByAGeneratedLevel) {
    writeLevelFiles(0, 1);
    LevelsDirector& director = LevelsDirector::getInstance();
    EXPECT_EQ(nameOf(*director.levelAtIndex(4)), "after-0");
    // The counter has not moved since position 4, so this asks for an entry that is no longer
    // there.
    auto level = director.levelAtIndex(9);
    EXPECT_EQ(nameOf(*level), "generated");
    EXPECT_GT(level->getTilesCount(), 0);
}

TEST_F(LevelsDirectorTest, NegativeIndexOrCounterNeverCrashes) {
    writeLevelFiles(2, 1);
    // Used unchecked, this would index the after-random array below its start. Position 4 must
    // then get a generated level, and a negative position the first designed one.
    engine::SettingsStore::getInstance().setIntegerForKey("randomLevelCompletedCounter", -4);
    LevelsDirector& director = LevelsDirector::getInstance();
    EXPECT_EQ(nameOf(*director.levelAtIndex(-3)), "designed-0");
    EXPECT_EQ(nameOf(*director.levelAtIndex(2)), "generated");
    EXPECT_EQ(nameOf(*director.levelAtIndex(4)), "generated");
}

TEST_F(LevelsDirectorTest, CacheFilesAreCreatedRepairedOrReplaced) {
    struct Case {
        const char* name;
        const char* content; // null: no file
        bool keepsUnreadableCopy;
        int cachedLevels;
    };
    // A cache with content that cannot be used is copied aside before it is replaced; a missing
    // file, an empty file and a bare object simply start afresh. The last number equals 1e310,
    // above the largest double of about 1.8e308, and RapidJSON rejects it as a parse error.
    const std::vector<Case> cases = {
        {"missing", nullptr, false, 0},
        {"empty object", "{}", false, 0},
        {"not JSON", "{\"ramdomlevels\":[", true, 0},
        {"an array", "[1,2,3]", true, 0},
        {"empty file", "", false, 0},
        {"member of the wrong kind", R"({"ramdomlevels":5,"devFinalCreatedLevels":{}})", true, 0},
        {"kept levels", R"({"ramdomlevels":[{"data":[]},{"data":[]}]})", false, 2},
        {"number beyond a double", R"({"ramdomlevels":[{"data":[{"zz":1000000000E301}]}]})", true,
         0},
    };
    for (const Case& c : cases) {
        // Each case has its own environment, so the director made below starts from this case's
        // files and nothing left by the case before.
        GameTestEnvironment local;
        local.resources.write("lum_levels.json", R"({"levels":[{"name":"designed-0"}]})");
        if (c.content != nullptr) {
            local.data.write("levelsdirector", c.content);
        }
        // Captured around getInstance because the cache is loaded, and a copy reported, at that
        // moment.
        testing::internal::CaptureStderr();
        LevelsDirector& director = LevelsDirector::getInstance();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(director.getStaticLevelCount(), 1) << c.name;
        EXPECT_EQ(director.getCachedLevelCount(), c.cachedLevels) << c.name;
        EXPECT_EQ(std::filesystem::exists(local.data.file("levelsdirector.unreadable")),
                  c.keepsUnreadableCopy)
            << c.name;
        if (c.keepsUnreadableCopy) {
            EXPECT_NE(log.find("levelsdirector.unreadable"), std::string::npos) << c.name;
        }
        rapidjson::Document saved;
        saved.Parse(engine::FileUtils::getInstance()
                        .getStringFromFile(local.data.file("levelsdirector"))
                        .c_str());
        ASSERT_TRUE(saved.IsObject()) << c.name;
        // Whatever was found at the start, the saved file must hold all four arrays. The keys are
        // matched letter by letter, so their spelling is part of the file format.
        for (const char* array : {"ramdomlevels", "devStaticCreatedLevels", "devFinalCreatedLevels",
                                  "devRandomCreatedLevels"}) {
            EXPECT_TRUE(saved.HasMember(array) && saved[array].IsArray()) << c.name << array;
        }
        EXPECT_NE(director.levelAtIndex(1), nullptr) << c.name;
        // There is one designed level, so position 1 is the first cache entry. It is added where
        // the cache was empty and found where two levels were kept.
        EXPECT_EQ(director.getCachedLevelCount(), std::max(1, c.cachedLevels)) << c.name;
    }
}

TEST_F(LevelsDirectorTest, MissingLevelFilesServeGeneratedLevelsAndNullSpecialLevels) {
    LevelsDirector& director = LevelsDirector::getInstance();
    EXPECT_EQ(director.getStaticLevelCount(), 0);
    EXPECT_EQ(director.getStaticLevelAfterRandomCount(), 0);
    EXPECT_GT(director.levelAtIndex(0)->getTilesCount(), 0);
    // The level object itself exists even without a file; its JSON value is null, so callers may
    // use the pointer but must expect no tiles.
    EXPECT_TRUE(director.getTutorialLevel()->getValue().IsNull());
    EXPECT_EQ(director.getEmptyLevel()->getTilesCount(), 0);
}

TEST_F(LevelsDirectorTest, SpecialLevelsComeFromTheLevelFile) {
    writeLevelFiles(1, 0);
    LevelsDirector& director = LevelsDirector::getInstance();
    EXPECT_EQ(nameOf(*director.getTutorialLevel()), "tutorial");
    EXPECT_EQ(director.getTutorialLevel()->getNumber(), 0);
    EXPECT_EQ(nameOf(*director.getLevelItems()), "elements");
    EXPECT_EQ(director.getLevelItems()->getNumber(), -1);
    EXPECT_EQ(nameOf(*director.getLevelItemsWitNewShapes()), "new shapes");
    EXPECT_EQ(nameOf(*director.getEmptyLevel()), "empty");
}

TEST_F(LevelsDirectorTest, ACachedLevelThatIsNoObjectIsReportedAndStillServed) {
    std::vector<std::string> events;
    LevelsDirector::setEventReporter(
        [&](const std::string& category, const std::string& action, const std::string& label) {
            events.push_back(category + " " + action + " " + label);
        });
    // Without a level file there are no designed levels, so position 0 reads the first cache
    // entry, the bare number 5.
    env.data.write("levelsdirector", R"({"ramdomlevels":[5,{"data":[]}]})");
    LevelsDirector& director = LevelsDirector::getInstance();
    auto level = director.levelAtIndex(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getTilesCount(), 0);
    director.levelAtIndex(1);
    // Cleared before events goes out of scope, because the static reporter still refers to it.
    // Position 1 holds a proper object and has added no event.
    LevelsDirector::setEventReporter(nullptr);
    EXPECT_EQ(events,
              std::vector<std::string>{"LEVEL_GENERATOR_ERROR LEVEL_DATA_IS_NULL LEVEL ID: 0"});
}

TEST_F(LevelsDirectorTest, ServedLevelsOutliveLaterCallsAndTheDirector) {
    writeLevelFiles(1, 1);
    LevelsDirector& director = LevelsDirector::getInstance();
    // Held across the calls below: a level must keep its data alive by itself, not point into the
    // cache array, which moves as it grows, nor into the director.
    auto firstGenerated = director.levelAtIndex(1);
    const std::string generatedText = text(firstGenerated->getValue());
    auto parsed = director.levelFromString(R"({"data":[{"type":3,"column":1,"row":0}]})");
    // Enough later levels to move the cache array's storage several times.
    for (int index = 2; index < 40; ++index) {
        director.levelAtIndex(index);
    }
    // Parses a second text while the first result is still held; that result must not change with
    // it.
    director.levelFromString(R"({"data":[]})");
    LevelsDirector::destroyInstance();
    EXPECT_EQ(text(firstGenerated->getValue()), generatedText);
    EXPECT_GT(firstGenerated->getTilesCount(), 0);
    ASSERT_NE(parsed->getTileFor({1, 0}), nullptr);
    EXPECT_EQ(parsed->getTileFor({1, 0})->getType(), LOOP_TILE_TEE);
}

TEST_F(LevelsDirectorTest, LevelFromStringParsesAndReplacesTheLastOne) {
    LevelsDirector& director = LevelsDirector::getInstance();
    auto level = director.levelFromString(
        R"({"data":[{"type":1,"column":2,"row":1,"lastRotation":180}],"staticColor":4})");
    EXPECT_EQ(level->getTilesCount(), 1);
    EXPECT_EQ(level->getColumnAndRowSize(), (ColumnRow{2, 1}));
    EXPECT_EQ(level->getTileLastRotationAngle(0), 180);
    EXPECT_EQ(level->getLevelColor(), 4);
    EXPECT_EQ(level->getNumber(), 0);
    // Text that does not parse and an array at the root both give a level without tiles, not a
    // null pointer. The log is captured just to keep it out of the test output.
    for (const char* bad : {"", "{\"data\":[", "not json", "[]"}) {
        testing::internal::CaptureStderr();
        auto broken = director.levelFromString(bad);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(broken->getTilesCount(), 0) << bad;
    }
}

TEST_F(LevelsDirectorTest, ProgressRules) {
    LevelsDirector& director = LevelsDirector::getInstance();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();

    // The argument is a number of steps, not a position. From position 0, zero steps back are
    // possible and one is not; a switch that is not possible leaves the setting alone.
    EXPECT_TRUE(director.canSwitchToPreviousLevel(0));
    EXPECT_FALSE(director.canSwitchToPreviousLevel(1));
    director.switchToPreviousLevel(1);
    EXPECT_EQ(setting("presentLevelIndex"), 0);

    EXPECT_FALSE(director.canSwitchToNextLevel(1));
    director.switchToNextLevel(1);
    EXPECT_EQ(setting("presentLevelIndex"), 0);
    director.unlockNextLevel();
    EXPECT_EQ(setting("lastUnlockedLevel"), 1);
    // Unlocking goes one past the present level. As the present level is still 0, a second call
    // changes nothing.
    director.unlockNextLevel();
    EXPECT_EQ(setting("lastUnlockedLevel"), 1);
    director.switchToNextLevel(1);
    EXPECT_EQ(setting("presentLevelIndex"), 1);

    store.setIntegerForKey("lastUnlockedLevel", 9);
    // The present level is 1 and 9 is unlocked: eight steps reach 9 exactly, nine would go beyond
    // it.
    EXPECT_TRUE(director.canSwitchToNextLevel(8));
    EXPECT_FALSE(director.canSwitchToNextLevel(9));
    director.switchToNextLevel(5);
    EXPECT_EQ(setting("presentLevelIndex"), 6);
    director.unlockNextLevel();
    // The present level is 6, so its next is 7; the higher value already stored is not lowered.
    EXPECT_EQ(setting("lastUnlockedLevel"), 9);
    EXPECT_TRUE(director.canSwitchToPreviousLevel(6));
    // Seven steps back from 6 would end below 0, so nothing moves; the six steps below land on 0.
    director.switchToPreviousLevel(7);
    EXPECT_EQ(setting("presentLevelIndex"), 6);
    director.switchToPreviousLevel(6);
    EXPECT_EQ(setting("presentLevelIndex"), 0);
}

TEST_F(LevelsDirectorTest, AReturningPlayerWhoseCacheWasLostGetsTheLevelAtOnce) {
    writeLevelFiles(150, 3);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // The three keys agree with one another, so the asked level is served without being pulled
    // back.
    store.setIntegerForKey("presentLevelIndex", 1000);
    store.setIntegerForKey("lastUnlockedLevel", 1000);
    store.setIntegerForKey("bestCompletedLevel", 999);
    const std::string served = text(LevelsDirector::getInstance().presentLevel()->getValue());
    // The cache reaches from position 150 to 1000, which is 1000 - 150 + 1 entries. The count
    // covers entries, built or not.
    EXPECT_EQ(LevelsDirector::getInstance().getCachedLevelCount(), 851);

    LevelsDirector::destroyInstance();
    EXPECT_EQ(text(LevelsDirector::getInstance().levelAtIndex(1000)->getValue()), served);
    EXPECT_EQ(LevelsDirector::getInstance().getCachedLevelCount(), 851);
}

// A start builds the player's level only; the positions before it are built when asked for
// and then kept, as the one served at once is.
TEST_F(LevelsDirectorTest, FarProgressWithoutACacheBuildsOnlyTheLevelsAskedFor) {
    writeLevelFiles(150, 3);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setIntegerForKey("presentLevelIndex", 100000);
    store.setIntegerForKey("lastUnlockedLevel", 100000);
    const std::string served = text(LevelsDirector::getInstance().presentLevel()->getValue());
    const std::string earlier = text(LevelsDirector::getInstance().levelAtIndex(99990)->getValue());
    EXPECT_EQ(setting("presentLevelIndex"), 100000);

    rapidjson::Document cache;
    cache.Parse(engine::FileUtils::getInstance()
                    .getStringFromFile(env.data.file("levelsdirector"))
                    .c_str());
    // A cache entry's index is the position less the 150 designed levels. Null entries keep later
    // levels at their right index: 99990 is entry 99840 and 100000 is entry 99850.
    const rapidjson::Value& levels = cache["ramdomlevels"];
    ASSERT_EQ(levels.Size(), 100000u - 150u + 1u);
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        const bool built = i == 99990 - 150 || i == 100000 - 150;
        ASSERT_EQ(levels[i].IsObject(), built) << i;
        ASSERT_EQ(levels[i].IsNull(), !built) << i;
    }
    LevelsDirector::destroyInstance();
    EXPECT_EQ(text(LevelsDirector::getInstance().levelAtIndex(100000)->getValue()), served);
    EXPECT_EQ(text(LevelsDirector::getInstance().levelAtIndex(99990)->getValue()), earlier);
    // Entry 50 is still null after the reload; asking for its position must build a level there
    // instead of serving the empty entry.
    EXPECT_NE(LevelsDirector::getInstance().levelAtIndex(200)->getTilesCount(), 0);
}

// Play never moves the present level past the last unlocked one, nor the best one past it.
TEST_F(LevelsDirectorTest, ProgressOutOfReachIsClampedToWhatTheOtherKeysAllow) {
    struct Case {
        // Doubles, because 1e300 does not fit an int and the settings must be able to hold such a
        // value.
        double present, unlocked, best;
        int servedBefore;
        int expectedPresent, expectedUnlocked, expectedBest;
    };
    // Present is cut to the unlocked level, so 100000 becomes 40, and is raised to 0 from below.
    // Where the unlocked value itself is out of reach, the expected limit equals the two designed
    // levels plus those served before: 2 + 5 gives 7, 2 + 4 gives 6 and 2 + 0 gives 2. Best is
    // then held to that limit as well.
    const Case cases[] = {
        {3, 5, 4, 0, 3, 5, 4},          {100000, 40, 39, 0, 40, 40, 39},
        {1e300, 12, 11, 0, 12, 12, 11}, {-4, 3, 2, 0, 0, 3, 2},
        {7, 1e300, 1e300, 5, 7, 7, 7},  {1e300, 1e300, 1e300, 4, 6, 6, 6},
        {2, 200000, 3, 0, 2, 2, 2},
    };
    for (const Case& c : cases) {
        GameTestEnvironment fresh;
        writeLevelFiles(fresh, 2, 0);
        LevelsDirector& director = LevelsDirector::getInstance();
        // Starts at 2, just after the designed levels, so the cache gains exactly servedBefore
        // entries.
        for (int index = 2; index < 2 + c.servedBefore; ++index) {
            director.levelAtIndex(index);
        }
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setDoubleForKey("presentLevelIndex", c.present);
        store.setDoubleForKey("lastUnlockedLevel", c.unlocked);
        store.setDoubleForKey("bestCompletedLevel", c.best);
        // The correction happens in this call and is written back, which is why the settings are
        // read after it.
        ASSERT_NE(director.presentLevel(), nullptr);
        EXPECT_EQ(setting("presentLevelIndex"), c.expectedPresent) << c.present;
        EXPECT_EQ(setting("lastUnlockedLevel"), c.expectedUnlocked) << c.unlocked;
        EXPECT_EQ(setting("bestCompletedLevel"), c.expectedBest) << c.best;
    }
}

TEST_F(LevelsDirectorTest,
       ACompletionMovesTheProgressAndOnlyTheClassicOneCountsForTheSocialPrompt) {
    struct Case {
        LevelsDirector::CompletionOf kind;
        int best, expectedBest, expectedSocial;
    };
    // Completing position 3 raises best from 2 to 3 but leaves a best of 7 alone. Quick play moves
    // the progress in the same way and leaves the social counter at 4.
    const Case cases[] = {{LevelsDirector::CompletionOf::CLASSIC, 2, 3, 5},
                          {LevelsDirector::CompletionOf::QUICK_PLAY, 2, 3, 4},
                          {LevelsDirector::CompletionOf::CLASSIC, 7, 7, 5}};
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (const Case& c : cases) {
        // A completion changes these settings and the store is shared between the cases, so each
        // case sets them again.
        store.setIntegerForKey("presentLevelIndex", 3);
        store.setIntegerForKey("lastUnlockedLevel", 3);
        store.setIntegerForKey("bestCompletedLevel", c.best);
        store.setIntegerForKey("game_completed_for_social", 4);
        const LevelsDirector::Completion done =
            LevelsDirector::getInstance().completePresentLevel(c.kind);
        // The returned record holds the values from before the completion, while the settings
        // checked below already hold the new ones.
        EXPECT_EQ(done.present, 3);
        EXPECT_EQ(done.best, c.best);
        EXPECT_EQ(setting("presentLevelIndex"), 4);
        EXPECT_EQ(setting("lastUnlockedLevel"), 4);
        EXPECT_EQ(setting("bestCompletedLevel"), c.expectedBest);
        EXPECT_EQ(setting("game_completed_for_social"), c.expectedSocial);
    }
}
