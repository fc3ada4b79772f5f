/*
 * Tests the desktop versions of analytics, Facebook, Play Games, advertisements, sharing and
 * connectivity against files in a scratch directory and, for connectivity, sockets on the loopback
 * address. The fixture points the file utilities at that directory, starts the shared director
 * with an empty scene and fixes the clock. Facebook, Play Games and sharing deliver results later,
 * so their tests make the calls, see that nothing has arrived, let the headless driver run a frame
 * and then compare what was recorded. Much of the state touched belongs to the whole process, so
 * teardown and some tests put it back.
 */
#include "support/ScratchDirectory.h"

#include "DesktopAnalytics.h"
#include "DesktopFacebookService.h"
#include "DesktopHostActivity.h"
#include "DesktopInterstitial.h"
#include "DesktopPlayGames.h"
#include "DesktopServices.h"
#include "InterstitialPanel.h"

#include "Online/DeploymentConfig.h"
#include "Shell/NativeCallbacks.h"
#include "Shell/PlatformManager.h"

#include "engine/Desktop.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TaskQueue.h"
#include "engine/TouchListener.h"
#include "engine/TransitionSlideIn.h"
#include "engine/WallClock.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <rapidjson/document.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A line that does not parse fails the calling test but still takes its place in the result, so an
// index matches the position of the line in the file.
std::vector<rapidjson::Document> jsonLines(const std::string& path) {
    std::vector<rapidjson::Document> lines;
    std::istringstream text(engine::FileUtils::getInstance().getStringFromFile(path));
    std::string line;
    while (std::getline(text, line)) {
        lines.emplace_back();
        lines.back().Parse(line.c_str());
        EXPECT_TRUE(lines.back().IsObject()) << line;
    }
    return lines;
}

// A fresh data directory and director with an empty running scene for every test.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setWritablePath(data.path());
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setFrameSize({400, 700});
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        driver.step();
        // The clock stands still at this time, which lets the analytics test compare a record's
        // time with an exact number.
        engine::WallClock::set(1700000000);
    }
    void TearDown() override {
        uninstallDesktopServices();
        // The sharing test's callback holds a reference to a local vector, so it must not outlive
        // that test.
        shareCallback = nullptr;
        engine::Director::getInstance().reset();
        engine::FileUtils::getInstance().setWritablePath("");
        engine::WallClock::useSystemTime();
    }

    ScratchDirectory data;
    engine::HeadlessDriver driver;
    engine::Scene* scene = nullptr;
};

// Keeps every result, in order, as text.
class RecordingListener : public FacebookListener {
public:
    void onLogin(bool ok, const std::string& error) override {
        calls.push_back(std::string("login ") + (ok ? "ok" : "failed: " + error));
    }
    void onAPI(const std::string& tag, const std::string& json) override {
        calls.push_back("api " + tag + " " + json);
    }
    void onFetchFriends(bool ok, const std::string&) override {
        calls.push_back(std::string("friends ") + (ok ? "ok" : "failed"));
    }
    void onInviteFriendsResult(bool ok, const std::string&) override {
        calls.push_back(std::string("invite ") + (ok ? "ok" : "failed"));
    }
    void onGetUserInfo(const FacebookUser& user) override { calls.push_back("user " + user.id); }
    void onPermission(bool ok, const std::string& error) override {
        calls.push_back(std::string("permission ") + (ok ? "ok" : "refused: " + error));
    }
    // The first word of an entry names the callback, so one comparison of the whole vector checks
    // which results came, with what content and in what order.
    std::vector<std::string> calls;
};

class PlayGamesRecorder : public PlayGamesListener {
public:
    void onConnectionStatusChanged(int status) override { statuses.push_back(status); }
    std::vector<int> statuses;
};

} // namespace

TEST_F(DesktopServicesTest, AnalyticsGoToAJsonLinesFileAndTheLog) {
    DesktopAnalytics analytics;
    testing::internal::CaptureStderr();
    // The threshold belongs to the engine, not to this test: it is kept here, set to Debug while
    // the calls are made and put back before the checks.
    const engine::LogLevel threshold = engine::getLogThreshold();
    engine::setLogThreshold(engine::LogLevel::Debug);
    analytics.startSession(AnalyticsBackend::Tracker::GoogleAnalytics);
    analytics.logScreen("CLASSIC_LEVELS");
    // The quotes and the line break in the label have to be escaped in the file. A raw line break
    // would split this record in two, and the count of four lines below would fail.
    analytics.logEvent("GAME_STATS", "LEVEL_REACHED", "say \"14\"\n", 3);
    analytics.stopSession(AnalyticsBackend::Tracker::Flurry);
    engine::setLogThreshold(threshold);
    const std::string log = testing::internal::GetCapturedStderr();

    const auto lines = jsonLines(data.file(DesktopAnalytics::FILE_NAME));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_STREQ(lines[0]["kind"].GetString(), "session_start");
    EXPECT_STREQ(lines[0]["tracker"].GetString(), "google_analytics");
    EXPECT_DOUBLE_EQ(lines[0]["time"].GetDouble(), 1700000000);
    EXPECT_STREQ(lines[1]["name"].GetString(), "CLASSIC_LEVELS");
    EXPECT_STREQ(lines[2]["category"].GetString(), "GAME_STATS");
    EXPECT_STREQ(lines[2]["label"].GetString(), "say \"14\"\n");
    EXPECT_EQ(lines[2]["value"].GetInt(), 3);
    EXPECT_STREQ(lines[3]["kind"].GetString(), "session_stop");
    EXPECT_STREQ(lines[3]["tracker"].GetString(), "flurry");
    EXPECT_NE(log.find("analytics: event GAME_STATS LEVEL_REACHED"), std::string::npos) << log;
}

TEST_F(DesktopServicesTest, AnEventAfterATornLastLineStartsALineOfItsOwn) {
    // The file ends inside a record and without a line break, as after an interrupted write. A
    // record appended right behind it would be glued to the torn text and lost as well. The first
    // getline takes the torn part, and the second must give the whole new record.
    const std::string path =
        data.write(DesktopAnalytics::FILE_NAME, "{\"kind\":\"event\",\"catego");
    DesktopAnalytics analytics;
    analytics.logEvent("GAME_STATS", "CLASSSIC_LVL_COMPLETED", "", 0);
    std::istringstream text(engine::FileUtils::getInstance().getStringFromFile(path));
    std::string torn, line;
    std::getline(text, torn);
    std::getline(text, line);
    rapidjson::Document record;
    record.Parse(line.c_str());
    ASSERT_TRUE(record.IsObject()) << line;
    EXPECT_STREQ(record["action"].GetString(), "CLASSSIC_LVL_COMPLETED");
}

TEST_F(DesktopServicesTest, FacebookLoginWithoutIdentityFailsClearlyAfterTheCall) {
    // The data directory is fresh, so no identity file exists yet. The failure is still reported
    // through the listener, one frame after the call.
    DesktopFacebookService facebook;
    RecordingListener listener;
    facebook.setListener(&listener);
    facebook.login({"user_friends"});
    EXPECT_TRUE(listener.calls.empty()) << "never inside the call";
    EXPECT_FALSE(facebook.isLoggedIn());
    driver.step();
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_NE(listener.calls[0].find("login failed: No Facebook identity is configured"),
              std::string::npos);
    EXPECT_EQ(facebook.getUserID(), "");

    // In turn: text that is not JSON, an empty id, an id with a space, a number as the id, no id
    // at all, and an array where an object is needed. None of them may sign anybody in.
    for (const char* broken : {"not json", R"({"id":""})", R"({"id":"12 34"})", R"({"id":7})",
                               R"({"first_name":"Ann"})", "[]"}) {
        data.write(DesktopFacebookService::IDENTITY_FILE, broken);
        testing::internal::CaptureStderr();
        facebook.login({"user_friends"});
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(facebook.isLoggedIn()) << broken;
    }
}

TEST_F(DesktopServicesTest, FacebookIdentityGivesLoginMeAndFriends) {
    // Of the four friends only 2002 may come through: 3003 has not installed the game, "bad id"
    // has a space in its id, and 5 is not an object.
    data.write(DesktopFacebookService::IDENTITY_FILE,
               R"({"id":"1001","first_name":"Ann","last_name":"Lee","friends":[
                   {"id":"2002","name":"Bo Ray","installed":true},
                   {"id":"3003","name":"Cy Dee","installed":false},
                   {"id":"bad id","name":"Nobody","installed":true}, 5]})");
    DesktopFacebookService facebook;
    facebook.init();
    RecordingListener listener;
    facebook.setListener(&listener);
    facebook.login({"user_friends"});
    facebook.api("/me", "GET", {{"fields", "first_name,last_name"}}, "meInfo");
    facebook.fetchFriends();
    // The state answers at once, while the callbacks wait for the frame. Code that calls login can
    // therefore see a signed-in service before onLogin has arrived.
    EXPECT_TRUE(facebook.isLoggedIn());
    EXPECT_EQ(facebook.getUserID(), "1001");
    EXPECT_TRUE(listener.calls.empty());
    driver.step();
    // Three calls give four entries, because a login reports both its success and the user. The
    // results keep the order of the calls, and the api answer carries the tag given with the
    // request.
    EXPECT_EQ(
        listener.calls,
        (std::vector<std::string>{
            "login ok", "user 1001",
            R"(api meInfo {"id":"1001","first_name":"Ann","last_name":"Lee"})", "friends ok"}));
    const std::vector<FacebookUser> friends = facebook.getFriends();
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].id, "2002");
    EXPECT_EQ(friends[0].name, "Bo Ray");
    EXPECT_TRUE(friends[0].isInstalled);

    facebook.inviteFriends("https://lumoraloop.example/view/index.php?levelid=77",
                           "https://lumoraloop.example/view/invitehd.png");
    facebook.api("/me/friends", "GET", {}, "other");
    driver.step();
    // The first frame left entries 0 to 3, so the invitation is entry 4 and the api answer entry
    // 5. A path the service does not answer, here /me/friends, yields an error object under the
    // request's own tag instead of silence.
    EXPECT_EQ(listener.calls[4], "invite ok");
    EXPECT_NE(listener.calls[5].find("api other {\"error\""), std::string::npos);
    const auto invitations = jsonLines(data.file(DesktopFacebookService::INVITATIONS_FILE));
    ASSERT_EQ(invitations.size(), 1u);
    EXPECT_STREQ(invitations[0]["appLink"].GetString(),
                 "https://lumoraloop.example/view/index.php?levelid=77");

    facebook.logout();
    EXPECT_FALSE(facebook.isLoggedIn());
    EXPECT_EQ(facebook.getUserID(), "");
    EXPECT_TRUE(facebook.getFriends().empty());
    listener.calls.clear();
    // Signed out, each of the three requests still gets its one answer, a failure, so a caller
    // that waits for a result is not left hanging.
    facebook.api("/me", "GET", {}, "meInfo");
    facebook.fetchFriends();
    facebook.inviteFriends("a", "b");
    driver.step();
    EXPECT_EQ(listener.calls.size(), 3u);
    EXPECT_NE(listener.calls[0].find("not signed in"), std::string::npos);
    EXPECT_EQ(listener.calls[1], "friends failed");
    EXPECT_EQ(listener.calls[2], "invite failed");
}

// A sign-in lasts across launches until LOG OUT, for the identity it was made with.
TEST_F(DesktopServicesTest, FacebookSignInIsKeptBetweenLaunches) {
    data.write(DesktopFacebookService::IDENTITY_FILE,
               R"({"id":"1001","first_name":"Ann","friends":[{"id":"2002","installed":true}]})");
    // Imitates a new start of the program: the settings store is reset before a new service is
    // made, so a sign-in found by init has to come from what an earlier service saved.
    auto launch = [] {
        engine::SettingsStore::getInstance().reset();
        auto facebook = std::make_unique<DesktopFacebookService>();
        facebook->init();
        return facebook;
    };
    std::unique_ptr<DesktopFacebookService> first = launch();
    EXPECT_FALSE(first->isLoggedIn());
    first->login({"user_friends"});
    // Destroying the service is not a logout, so the sign-in has to survive this.
    first.reset();

    std::unique_ptr<DesktopFacebookService> second = launch();
    EXPECT_TRUE(second->isLoggedIn());
    EXPECT_EQ(second->getUserID(), "1001");
    RecordingListener listener;
    second->setListener(&listener);
    second->fetchFriends();
    driver.step();
    // No login was called on this service, so there is no login entry. That the friends arrive
    // shows that the granted user_friends permission was saved together with the sign-in.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"friends ok"}) << "permissions kept too";
    second->setListener(nullptr);
    second->logout();
    second.reset();
    EXPECT_FALSE(launch()->isLoggedIn());

    // The temporary service signs in as 1001 and is gone at the end of the statement. The identity
    // file then names 4004, and the saved sign-in of 1001 must not be taken over for it.
    launch()->login({});
    data.write(DesktopFacebookService::IDENTITY_FILE, R"({"id":"4004"})");
    EXPECT_FALSE(launch()->isLoggedIn()) << "another identity signs in for itself";
}

TEST_F(DesktopServicesTest, FacebookFriendsNeedTheFriendsPermission) {
    data.write(DesktopFacebookService::IDENTITY_FILE,
               R"({"id":"1001","friends":[{"id":"2002","name":"Bo Ray","installed":true}]})");
    DesktopFacebookService facebook;
    RecordingListener listener;
    facebook.setListener(&listener);
    facebook.login({"public_profile", "publish_actions"});
    facebook.fetchFriends();
    driver.step();
    // A refused permission does not spoil the login: it succeeds and reports the user first, then
    // the refusal names publish_actions alone. The friends fail because user_friends was not among
    // the permissions asked for.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"login ok", "user 1001",
                                        "permission refused: not granted on the desktop: "
                                        "publish_actions",
                                        "friends failed"}));
    EXPECT_TRUE(facebook.getFriends().empty());
    listener.calls.clear();
    // A second login on the same service adds the missing permission, and the same request for
    // friends now succeeds without a logout in between.
    facebook.login({"user_friends"});
    facebook.fetchFriends();
    driver.step();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"login ok", "user 1001", "friends ok"}));
    EXPECT_EQ(facebook.getFriends().size(), 1u);
}

TEST_F(DesktopServicesTest, FacebookIdentityGivenByARelativePathIsReadFromTheCurrentFolder) {
    const std::string identity = data.write("elsewhere/me.json", R"({"id":"42"})");
    // The path is made relative to the current folder, not to the data directory the fixture set.
    // The service must turn it back into the path the file was written to, or it would look in the
    // wrong folder.
    DesktopFacebookService facebook(std::filesystem::relative(identity).string());
    EXPECT_EQ(facebook.identityPath(), identity);
    facebook.login({});
    EXPECT_TRUE(facebook.isLoggedIn());
    EXPECT_EQ(facebook.getUserID(), "42");
}

TEST_F(DesktopServicesTest, FacebookResultsGoToTheListenerOfTheMomentOrNowhere) {
    const std::string identity = data.write("elsewhere/me.json", R"({"id":"42"})");
    RecordingListener first;
    RecordingListener second;
    {
        DesktopFacebookService facebook(identity);
        facebook.setListener(&first);
        facebook.login({});
        // The listener changes between the call and the frame that delivers. The result must go to
        // the one set at delivery, so the first listener hears nothing.
        facebook.setListener(&second);
        driver.step();
        EXPECT_TRUE(first.calls.empty());
        EXPECT_EQ(second.calls, (std::vector<std::string>{"login ok", "user 42"}));
        // This result is still waiting when the service is destroyed at the end of the block. The
        // next frame must drop it without touching the dead service, so the second listener stays
        // at two calls.
        facebook.login({});
    }
    driver.step();
    EXPECT_EQ(second.calls.size(), 2u) << "a service gone before delivery delivers nothing";
}

TEST_F(DesktopServicesTest, PlayGamesSignsInOnTheNextFrameAndKeepsBestScores) {
    DesktopPlayGames playGames;
    PlayGamesRecorder listener;
    playGames.setListener(&listener);
    testing::internal::CaptureStderr();
    playGames.submitScore("main", 9);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(playGames.bestScore("main"), 0) << "dropped while signed out";
    // Signing in takes effect with a frame too: no status has arrived right after the call, and
    // scores count from the step on.
    playGames.signin();
    EXPECT_TRUE(listener.statuses.empty());
    driver.step();
    EXPECT_EQ(listener.statuses, std::vector<int>{1000});
    EXPECT_TRUE(playGames.isSignedIn());
    playGames.submitScore("main", 14);
    // The lower score must not replace the 14, and the 5 for "other" must not touch "main", since
    // each leaderboard keeps its own best.
    playGames.submitScore("main", 3);
    playGames.submitScore("other", 5);
    EXPECT_EQ(playGames.bestScore("main"), 14);
    EXPECT_EQ(DesktopPlayGames().bestScore("main"), 14) << "kept in the file";
    EXPECT_EQ(playGames.bestScore("other"), 5);
    // The file is overwritten behind the service's back with text that is cut off and has a word
    // for a score. The same object then answers 0, so it goes by the file and not by a remembered
    // 14. The next score, 2, becomes the best although it is lower than the lost one, and the file
    // is usable again.
    data.write(DesktopPlayGames::SCORES_FILE, "{\"main\":\"lots\"");
    EXPECT_EQ(playGames.bestScore("main"), 0);
    playGames.submitScore("main", 2);
    EXPECT_EQ(playGames.bestScore("main"), 2);
    // In headless mode the leaderboard's text goes to standard error, where it can be captured.
    // The mode holds for the whole process, so detectHeadless settles it anew at the end.
    engine::Desktop::setHeadless(true);
    testing::internal::CaptureStderr();
    playGames.showLeaderboard("main");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Your best: 2"), std::string::npos);
    engine::Desktop::detectHeadless();
}

TEST_F(DesktopServicesTest, InterstitialPanelTakesTouchesUntilATapClosesIt) {
    int touchesBelow = 0;
    engine::TouchListener* below = engine::TouchListener::create();
    // Claims and counts the touches that get past the panel. It sits on the scene itself, so the
    // count stays at 0 only while something above takes the touch.
    below->onTouchBegan = [&touchesBelow](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    engine::Director::getInstance().getInputDispatcher().addTouchListener(below, scene);

    // Built with false, the service offers nothing even after cache, and a call to show is not
    // counted.
    DesktopInterstitial off(false);
    off.init();
    off.cache("gameover");
    EXPECT_FALSE(off.isAvailable("gameover"));
    testing::internal::CaptureStderr();
    off.show("gameover");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(off.getShownCount(), 0);

    DesktopInterstitial on(true);
    EXPECT_FALSE(on.isAvailable("gameover")) << "not cached yet";
    on.cache("gameover");
    EXPECT_TRUE(on.isAvailable("gameover"));
    on.show("gameover");
    EXPECT_TRUE(on.isShowing());
    // While the panel is up, the same place is not offered again, which keeps a second panel from
    // being laid over the first.
    EXPECT_FALSE(on.isAvailable("gameover"));
    driver.step();
    bool panelShown = false;
    for (engine::Node* child : scene->getChildren()) {
        panelShown = panelShown || dynamic_cast<InterstitialPanel*>(child) != nullptr;
    }
    EXPECT_TRUE(panelShown);
    driver.tap({200, 350});
    driver.step();
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_FALSE(on.isShowing());
    // Closing makes the advertisement available again without another call to cache.
    EXPECT_TRUE(on.isAvailable("gameover"));
    EXPECT_EQ(on.getShownCount(), 1);
    // The same tap at the same point now reaches the listener below. This shows that the first tap
    // was held back by the panel and did not simply miss the listener.
    driver.tap({200, 350});
    EXPECT_EQ(touchesBelow, 1);
}

// Shown as the player leaves a screen, the advertisement comes along to the next one, and
// the next one is offered again once it is closed.
TEST_F(DesktopServicesTest, InterstitialPanelFollowsTheScreenThePlayerLandsOn) {
    // Looks at the direct children only, so a panel hanging on a transition or on the old scene
    // does not count as being on this one.
    auto panelOn = [](engine::Scene* shown) {
        for (engine::Node* child : shown->getChildren()) {
            if (dynamic_cast<InterstitialPanel*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    };
    DesktopInterstitial ads(true);
    ads.cache("gameover");
    // The scene is changed once through a sliding transition and once directly, because the panel
    // has to find the next scene in both cases. The second round also relies on the advertisement
    // being available again after the first was closed.
    for (bool slide : {true, false}) {
        SCOPED_TRACE(slide ? "slide" : "cut");
        ASSERT_TRUE(ads.isAvailable("gameover"));
        ads.show("gameover");
        engine::Scene* next = engine::Scene::create();
        engine::Director::getInstance().replaceScene(
            slide ? static_cast<engine::Scene*>(
                        engine::TransitionSlideInFromRight::create(0.45f, next))
                  : next);
        // A few frames into the change the panel must already be on the next scene, even while the
        // slide of 0.45 seconds may still be running.
        driver.step(3);
        EXPECT_TRUE(panelOn(next));
        // 0.6 seconds outlast the slide of 0.45, so the transition is over and the next scene
        // itself is the running one. The panel must still be on it after that handover.
        driver.advance(0.6f);
        ASSERT_EQ(engine::Director::getInstance().getRunningScene(), next);
        EXPECT_TRUE(panelOn(next));
        driver.tap({200, 350});
        driver.step();
        EXPECT_FALSE(panelOn(next));
        EXPECT_FALSE(ads.isShowing());
    }
    EXPECT_EQ(ads.getShownCount(), 2);
}

TEST_F(DesktopServicesTest, SharingWritesPictureAndTextAndReportsOnTheNextFrame) {
    DesktopHostActivity::install("http://127.0.0.1:1/");
    std::vector<bool> reports;
    PlatformManager::setShareDidFinishCallBack([&reports](bool done) { reports.push_back(done); });
    const std::string picture = data.write("snapshot.png", "PNG bytes");
    PlatformManager::share(picture.c_str(), "I solved level 14!");
    // The same picture shared again gets the next number, so share_2 stands beside share_1 instead
    // of overwriting it. Both reports arrive with the one frame that follows.
    PlatformManager::share(picture.c_str(), "again");
    EXPECT_TRUE(reports.empty());
    driver.step();
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile(data.file("shared/share_1.png")), "PNG bytes");
    EXPECT_EQ(files.getStringFromFile(data.file("shared/share_1.txt")), "I solved level 14!");
    EXPECT_EQ(files.getStringFromFile(data.file("shared/share_2.txt")), "again");

    testing::internal::CaptureStderr();
    // A picture that does not exist and a null path both count as failed shares. Each still
    // reports on the next frame, so the list grows by two false entries behind the two true ones.
    PlatformManager::share(data.file("missing.png").c_str(), "text");
    PlatformManager::share(nullptr, "text");
    testing::internal::GetCapturedStderr();
    driver.step();
    EXPECT_EQ(reports, (std::vector<bool>{true, true, false, false}));
}

TEST_F(DesktopServicesTest, SocialPagesOpenTheConfiguredAddresses) {
    DesktopHostActivity::install("http://127.0.0.1:1/");
    DeploymentConfig& config = DeploymentConfig::getInstance();
    config.set(DeploymentConfig::FACEBOOK_PAGE, "https://facebook.example/lumora");
    config.set(DeploymentConfig::TWITTER_PAGE, "https://twitter.example/lumora");
    config.set(DeploymentConfig::INSTAGRAM_PAGE, "https://instagram.example/lumora");
    // In headless mode the addresses of the pages can be read from standard error, which is where
    // the checks below look for them.
    engine::Desktop::setHeadless(true);
    testing::internal::CaptureStderr();
    PlatformManager::open_facebook();
    PlatformManager::open_twitter();
    PlatformManager::open_instagram();
    const std::string log = testing::internal::GetCapturedStderr();
    engine::Desktop::detectHeadless();
    // The example addresses went into a configuration shared by the whole process, so it is loaded
    // again once the log has been captured.
    config.load();
    for (const char* address : {"https://facebook.example/lumora", "https://twitter.example/lumora",
                                "https://instagram.example/lumora"}) {
        EXPECT_NE(log.find(address), std::string::npos) << log;
    }
}

TEST_F(DesktopServicesTest, ConnectivityIsProbedAfreshWhenOldAndFailedRequestsAreNews) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the system picks a free one. getsockname reads it back below,
    // and ntohs puts it into the byte order the address text needs.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Nothing ever accepts a connection here. The system completes the handshake for a listening
    // socket by itself, so a probe that only connects succeeds.
    ASSERT_EQ(::listen(server, 4), 0);
    socklen_t length = sizeof(address);
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string open = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/api";

    // The probe reads its time through a reference to this variable, so the test ages an answer by
    // adding to it instead of waiting. An answer 4 old is reused and one 6 old is asked for again,
    // so the limit lies between the two.
    double now = 100;
    ConnectivityProbe probe(open, [&now] { return now; });
    EXPECT_TRUE(probe.isConnected()) << "the first question waits a moment for its probe";
    now += 4;
    EXPECT_TRUE(probe.isConnected());
    EXPECT_EQ(probe.getProbeCount(), 1) << "a fresh answer is reused";
    // Reports a failed request from outside. The answer turns to false without a new probe, and
    // the count stays at 1; at 110 the report is 6 old, and the second probe finds the server
    // still listening.
    probe.markUnreachable();
    EXPECT_FALSE(probe.isConnected()) << "a request that got no reply is news";
    EXPECT_EQ(probe.getProbeCount(), 1);
    now += 6;
    EXPECT_TRUE(probe.isConnected()) << "asked afresh once the news is old";
    EXPECT_EQ(probe.getProbeCount(), 2);
    ::close(server);
    now += 6;
    EXPECT_FALSE(probe.isConnected()) << "a stopped server is news at the first question";
    EXPECT_EQ(probe.getProbeCount(), 3);
    // An address belongs to the probe only if it leads to the same server; port 1 on the same host
    // is a different one.
    EXPECT_TRUE(probe.probes(open));
    EXPECT_FALSE(probe.probes("http://127.0.0.1:1/api"));

    // An address that cannot be read must still let the probe come to an end, within the 5000
    // given here, and count as not connected.
    ConnectivityProbe nowhere("not an address");
    nowhere.probe();
    ASSERT_TRUE(nowhere.waitUntilIdle(5000));
    EXPECT_FALSE(nowhere.isConnected());
}

// The host's connectivity answer turns at once when a request to the server got no reply,
// though the answer before was still fresh.
TEST_F(DesktopServicesTest, ARequestWithoutAReplyIsConnectivityNewsForTheHost) {
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    socklen_t length = sizeof(address);
    ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string api = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    DesktopHostActivity::install(api);
    EXPECT_TRUE(PlatformManager::isInternetConnection());
    ::close(listening);
    // The listening socket is closed by now, yet the earlier answer still holds. This sets up the
    // last check: the change there must come from the failed request.
    EXPECT_TRUE(PlatformManager::isInternetConnection()) << "the answer is still fresh";

    bool answered = false;
    auto request = engine::HttpRequest::create();
    request->setUrl(api + "androidv2_loop_get_random_level");
    // The callback is called for a request that got no reply as well, which is what ends the wait
    // below.
    request->setResponseCallback([&answered](const engine::HttpResponse&) { answered = true; });
    engine::HttpClient::getInstance().send(request);
    // No driver runs frames in this loop, so the queue of the main thread is drained by hand to
    // let the answer through. The limit of 10 seconds turns a missing answer into a failed test
    // instead of an endless wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < end) {
        engine::mainThreadQueue().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(answered);
    EXPECT_FALSE(PlatformManager::isInternetConnection());
}

TEST(ConnectivityProbeAddress, HostAndPortOfAnAddress) {
    struct Case {
        const char* address;
        bool ok;
        const char* host;
        const char* port;
    };
    // Without a port, https stands for 443. A user name before the @ and the brackets around an
    // IPv6 address are not part of the host. Refused are a port that is not a number, a scheme
    // other than the two web ones, and an empty host.
    const std::vector<Case> cases = {
        {"https://api.lumoraloop.example/", true, "api.lumoraloop.example", "443"},
        {"http://127.0.0.1:8080/x?y", true, "127.0.0.1", "8080"},
        {"http://user@host.example:81", true, "host.example", "81"},
        {"https://[::1]:9000/", true, "::1", "9000"},
        {"https://host.example:http/", false, "", ""},
        {"ftp://host.example/", false, "", ""},
        {"https:///path", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string host;
        std::string port;
        EXPECT_EQ(ConnectivityProbe::hostAndPortOf(c.address, host, port), c.ok) << c.address;
        // The empty host and port of the refused cases only fill the fields; what the call leaves
        // in its outputs after a refusal is not checked.
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.address;
            EXPECT_EQ(port, c.port) << c.address;
        }
    }
}
