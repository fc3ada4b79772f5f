/*
 * Launches the whole game application without a window and checks what it did: calls to the
 * outside services, stored settings, loaded pictures and the scene on top. The services write
 * their calls to a journal, the clock stands still, textures are blank, and a headless driver
 * moves time forward. Director, settings, texture cache and clock are process-wide, so the fixture
 * puts the director, loader and clock back around each test. Tests set their settings first,
 * launch, then read the journal and the director.
 */
#include "support/GameTestEnvironment.h"
#include "support/RecordingServices.h"

#include "App/GameApplication.h"
#include "App/Loading.h"
#include "Classic/Tutorial.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/WallClock.h"

#include <gtest/gtest.h>

namespace {

class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The singletons outlive a test, so leftovers of an earlier one are dropped before the
        // frame size is set; a reset after it would lose the size.
        director().reset();
        SpaceDirector::destroyInstance();
        director().setFrameSize({720, 1280});
        // Stands in for decoding: each path is noted in `loaded` and answered with a blank 96 by
        // 96 texture.
        engine::TextureCache::getInstance().setLoader([this](const std::string& path) {
            loaded.push_back(path);
            return engine::Texture::create(96, 96, nullptr, [](void*) {});
        });
        // The fraction is there on purpose: the install date is expected as the whole number
        // 1700000000.
        engine::WallClock::set(1700000000.25);
        // Two end stubs side by side: solved when they face each other.
        const std::string level = R"({"data":[{"type":4,"column":0,"row":0},
            {"type":4,"column":1,"row":0}],"staticColor":5})";
        env.resources.write("lum_levels.json",
                            R"({"levels":[)" + level + R"(],"tutorialLevel":)" + level + "}");
    }
    void TearDown() override {
        director().reset();
        // The loader captures this fixture, so it must be gone before the fixture is destroyed.
        engine::TextureCache::getInstance().setLoader(nullptr);
        engine::WallClock::useSystemTime();
        SpaceDirector::destroyInstance();
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // Launches and runs one frame, after which the tests expect a running scene. The log of the
    // launch is returned instead of cluttering the test output.
    std::string launch() {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(application.didFinishLaunching());
        driver.step();
        return testing::internal::GetCapturedStderr();
    }

    // Looks only at the scene's first child; null when there is no scene, no child, or a child of
    // another type.
    template <class T> T* runningLayer() const {
        engine::Scene* scene = director().getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    GameTestEnvironment env;
    RecordingServices services;
    GameApplication application;
    engine::HeadlessDriver driver;
    std::vector<std::string> loaded;
};

} // namespace

TEST_F(GameApplicationTest, LaunchStartsTheServicesInOrderThenRunsTheFirstScene) {
    launch();
    const std::vector<std::string> expected = {"start google",
                                               "facebook init",
                                               "start flurry",
                                               "ads init",
                                               "ads cache gameover",
                                               "play games init",
                                               "event USER_STATS APP_INSTALL_DATE 1700000000"};
    // Compares the whole journal, so an extra, missing or reordered service call fails the test.
    EXPECT_EQ(services.journal, expected);
    EXPECT_EQ(settings().getIntegerForKey("gameVersion"), GameApplication::GAME_VERSION);
    EXPECT_DOUBLE_EQ(settings().getDoubleForKey("analytics_installDate"), 1700000000);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"HD/"});
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 768.f / 576);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    EXPECT_NE(runningLayer<Loading>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(env.data.file("levelsdirector")));
    // These paths come from the texture loader set in SetUp, so they show that the pictures were
    // really asked for.
    for (const char* picture : GameApplication::preloadedPictures()) {
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), picture), loaded.end()) << picture;
    }
    EXPECT_EQ(GameApplication::preloadedPictures().size(), 25u);
}

TEST_F(GameApplicationTest, SignsInToPlayGamesWhenConnectedBefore) {
    settings().setBoolForKey("gplayconnected", true);
    launch();
    // An ASSERT, as the indexing below would run past the end of a shorter journal.
    ASSERT_GE(services.journal.size(), 7u);
    EXPECT_EQ(services.journal[5], "play games init");
    EXPECT_EQ(services.journal[6], "play games signin");
}

TEST_F(GameApplicationTest, WithoutAViewTheScreenIsThe400By700Frame) {
    // Drops the frame size from SetUp, so the launch has to choose its own. The scale factor goes
    // from 768/576, about 1.33, to 768/320, which is 2.4.
    director().reset();
    SpaceDirector::destroyInstance();
    launch();
    EXPECT_EQ(director().getFrameSize(), engine::Size(400, 700));
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 768.f / 320);
}

TEST_F(GameApplicationTest, LaterLaunchesKeepVersionAndInstallDate) {
    settings().setIntegerForKey("gameVersion", GameApplication::GAME_VERSION);
    settings().setDoubleForKey("analytics_installDate", 1600000000);
    launch();
    // The event would carry the current clock time; with a date already stored it must be neither
    // sent nor written over.
    EXPECT_FALSE(services.has("event USER_STATS APP_INSTALL_DATE 1700000000"));
    EXPECT_DOUBLE_EQ(settings().getDoubleForKey("analytics_installDate"), 1600000000);
}

TEST_F(GameApplicationTest, FirstSessionIsMarkedAtLaunchOnceALevelWasCompleted) {
    struct Case {
        int best;
        bool notFirstBefore;
        bool notFirstAfter;
    };
    // With no level completed the flag stays false; with level 3 completed a launch sets it, and a
    // flag already set stays. Both settings are written in each round because they survive from
    // the one before.
    for (const Case& c : {Case{0, false, false}, Case{3, false, true}, Case{3, true, true}}) {
        settings().setIntegerForKey("bestCompletedLevel", c.best);
        settings().setBoolForKey("analytics_notFirstSession", c.notFirstBefore);
        launch();
        EXPECT_EQ(settings().getBoolForKey("analytics_notFirstSession"), c.notFirstAfter)
            << c.best << " " << c.notFirstBefore;
        // Each round needs a fresh director for its launch, and the reset takes the frame size
        // with it.
        director().reset();
        director().setFrameSize({720, 1280});
    }
}

TEST_F(GameApplicationTest, BackgroundReportsTheFirstSessionOnceAndStopsTheSession) {
    // The event is expected to report 1 with a best completed level of 0.
    settings().setIntegerForKey("bestCompletedLevel", 0);
    launch();
    services.journal.clear();
    testing::internal::CaptureStderr();
    application.didEnterBackground();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ANDROID: DID ENTER BACKGROUND"),
              std::string::npos);
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(services.journal, (std::vector<std::string>{"event FIRST_SESSION LEVELS_COMPLETED 1",
                                                          "stop google", "stop flurry"}));
    EXPECT_TRUE(settings().getBoolForKey("analytics_notFirstSession"));
    rapidjson::Document stored;
    // Reads the settings file itself: the flag must have reached the disk by the time the
    // application is in the background, not just the store in memory.
    stored.Parse(engine::FileUtils::getInstance()
                     .getStringFromFile(env.data.file(engine::SettingsStore::fileName()))
                     .c_str());
    EXPECT_TRUE(stored.IsObject() && stored.HasMember("analytics_notFirstSession"));

    services.journal.clear();
    testing::internal::CaptureStderr();
    application.willEnterForeground();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ANDROID: DID ENTER FOREGROUND"),
              std::string::npos);
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(services.journal, std::vector<std::string>{"start flurry"});

    services.journal.clear();
    // The flag set by the first trip to the background holds the event back now; only the two stop
    // calls remain.
    application.didEnterBackground();
    EXPECT_EQ(services.journal, (std::vector<std::string>{"stop google", "stop flurry"}));
}

// The link is forgotten only once its level has arrived, and one player fetches it at a time.
TEST_F(GameApplicationTest, ForegroundOpensAPendingAppLinkLevelOnce) {
    launch();
    settings().setStringForKey("FB_app_link_level_id", "5021");
    application.didEnterBackground();
    // Counted before the return to the foreground, so that the growth of the stack shows how many
    // players were opened.
    const size_t scenes = director().getSceneStack().size();
    testing::internal::CaptureStderr();
    application.willEnterForeground();
    driver.advance(0.6f);
    application.didEnterBackground();
    application.willEnterForeground();
    driver.step();
    testing::internal::GetCapturedStderr();
    // The level has not arrived, so the id is still stored when the second return comes. The stack
    // has nevertheless grown by one scene, not two.
    EXPECT_EQ(settings().getStringForKey("FB_app_link_level_id"), "5021");
    EXPECT_EQ(director().getSceneStack().size(), scenes + 1);
    EXPECT_NE(runningLayer<LevelCreatorPlayLevel>(), nullptr);
}

TEST_F(GameApplicationTest, TheLoadingScreenLeadsAFirstStartToTheTutorial) {
    launch();
    ASSERT_NE(runningLayer<Loading>(), nullptr);
    // Steps the driver through 4.2 seconds of game time, by which the loading scene must have
    // handed over.
    driver.advance(4.2f);
    EXPECT_NE(runningLayer<Tutorial>(), nullptr);
}
