/*
 * Plays the online screens against a local server that fails in three ways: error replies, a
 * stopped process, or a port that accepts and stays silent. SetUp signs a player in, has a friend
 * publish a puzzle and marks it as a favourite; the tests then open lists or the community player,
 * break or mend the server, and check what is shown or recorded. Two clocks matter here: the
 * driver moves game time, while settle waits in real time for replies. Tests on one server thus
 * see the same game time however slowly replies arrive, provided that they settle between steps.
 */
#include "support/ClosedPromotionServer.h"
#include "support/CreatorTest.h"
#include "support/SquareLevel.h"
#include "support/WithNavigator.h"

#include "support/StoresTest.h"

#include "App/MenuLayer.h"
#include "Board/BoardLayer.h"
#include "Board/LoopTile.h"
#include "Classic/LevelSwitcher.h"
#include "Classic/LumState.h"
#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Core/LoopTypes.h"
#include "Creator/LevelCreateFavourites.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatedCell.h"
#include "Creator/LevelsCreatedFBFriends.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelFavouritesHttpModel.h"
#include "Online/Stores/LevelsFavouritesDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Space/Models/SPUrlEncoding.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TransitionScene.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using engine::Director;
using engine::Vec2;

constexpr const char* PLAYER = "fb-outage-player";
constexpr const char* AUTHOR = "outage-author";

// Each test's server starts without seeded content, so the counts checked below come from what the
// test itself published.
lumora_testing::LumoraServerProcess::Options unseeded() {
    lumora_testing::LumoraServerProcess::Options options;
    options.seed = false;
    return options;
}

// A loopback port that takes connections and never answers.
class SilentSocket {
public:
    SilentSocket() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The address is zeroed, so the port is 0 and the system picks a free one. It never has to
        // be agreed on in advance.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 16);
        // Reads back the port the system chose. No accept call is needed: the kernel completes
        // connections into the listen queue, so a client gets through, sends its request and
        // waits.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentSocket() { ::close(fd_); }
    std::string apiBase() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A signed-in player whose friend published one puzzle that the player made a favourite,
// against a real lumora-server that a test can break.
class OutageTest : public WithNavigator<CreatorTest> {
protected:
    ClosedPromotionServer promotionServer;

    // The order matters: the base is set up first, then the game is pointed at the server, and the
    // level must be published before it can be marked as a favourite, because that call needs its
    // id.
    void SetUp() override {
        WithNavigator::SetUp();
        online = true;
        pointAt(server.apiBase());
        FacebookUser author;
        author.id = AUTHOR;
        author.isInstalled = true;
        FacebookService::install(
            std::make_unique<FriendlyFacebook>(true, PLAYER, std::vector<FacebookUser>{author}));
        levelId = publish();
        ASSERT_FALSE(levelId.empty());
        // Sent straight to the server and not through the game, so the favourite exists without
        // any report having passed through the game's own queue.
        ASSERT_EQ(server
                      .call("loop_update_level",
                            "favourited=1&user_id=" + std::string(PLAYER) + "&level_id=" + levelId)
                      .status,
                  200);
    }
    void TearDown() override {
        // The scenes go first, then the callbacks still queued are run while the service and the
        // address are in place. Only after that are the service removed and the configuration
        // loaded again, which undoes pointAt.
        Director::getInstance().reset();
        engine::mainThreadQueue().drain();
        FacebookService::install(nullptr);
        DeploymentConfig::getInstance().load();
        WithNavigator::TearDown();
    }

    static void pointAt(const std::string& apiBase) {
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, apiBase);
    }

    // Returns the new level's id, or an empty string when the reply is not an object or has no id;
    // callers assert on that.
    std::string publish() {
        // The level string is percent-encoded because it travels as one field of a form body,
        // where a bare & or = would split it.
        const auto answer = server.call(
            "loop_publish_level", "user_id=" + std::string(AUTHOR) + "&level_string=" +
                                      SPUrlEncoding::component(SQUARE_LEVEL) + "&fullname=Ann");
        rapidjson::Document reply;
        reply.Parse(answer.body.c_str());
        return reply.IsObject() && reply.HasMember("level_id") ? reply["level_id"].GetString() : "";
    }

    // The server's record of the level as the player sees it.
    rapidjson::Document record() {
        rapidjson::Document reply;
        reply.Parse(server.call("loop_get_specific_level", "level_id=" + levelId).body.c_str());
        return reply;
    }
    // A missing record gives -1, which cannot be mistaken for a counter that stands at 0.
    int count(const char* counter) {
        rapidjson::Document reply = record();
        if (!reply.IsObject() || !reply.HasMember("levels") || !reply["levels"].IsArray() ||
            reply["levels"].Empty()) {
            return -1;
        }
        return reply["levels"][0][counter].GetInt();
    }

    size_t favouritesOfPlayer() {
        rapidjson::Document reply;
        reply.Parse(server.call("loop_get_favourite_levels", std::string("user_id=") + PLAYER)
                        .body.c_str());
        // An unreadable reply gives 99, which matches neither the 0 nor the 1 that the tests
        // expect.
        return reply.IsObject() && reply.HasMember("levels") ? reply["levels"].Size() : 99;
    }

    // Every reply is waited for in real time with the game's clock standing, as the
    // host's `settle` does, so that no waiting limit of the game runs out first.
    static void settle() {
        // Gives up after 20 s of real time, so a reply that does not come cannot hang the test. A
        // callback that sends another request keeps the loop going, since the count is read anew
        // each round.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::HttpClient::getInstance().getUndeliveredCount() > 0 &&
               std::chrono::steady_clock::now() < end) {
            engine::mainThreadQueue().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Catches callbacks that were queued after the last drain inside the loop.
        engine::mainThreadQueue().drain();
    }
    // Game time passes in steps, every reply handled before the next.
    void playFor(float seconds) {
        // Time is rounded up to whole half seconds: playFor(0.75f) makes two steps and lets 1.0 s
        // pass.
        for (float passed = 0; passed < seconds; passed += 0.5f) {
            driver.advance(0.5f);
            settle();
        }
    }

    // A list screen pushed as the lounge does, its opening slide over.
    template <class Screen> Screen* open(int screenTag, int transitionTag) {
        // An empty layer is shown first, so the list is pushed over a neutral scene whatever an
        // earlier step left running.
        show(engine::Layer::create());
        Screen* screen = Screen::create();
        LevelCreateLayer::pushScreen(screen, screenTag, transitionTag, screen);
        driver.advance(1.0f);
        return screen;
    }

    // Null when the first place holds no cell or one of another kind, so tests check the item
    // before they read its id.
    static LevelCreatedItem* firstItem(LevelsCreateMy* screen) {
        auto* cell = dynamic_cast<LevelCreatedCell*>(screen->getCollectionView()->getCellAt(0, 0));
        return cell != nullptr ? cell->getLevelItem() : nullptr;
    }

    // Built with the fixture, so it is already there when SetUp asks for its address, and it is
    // destroyed only after TearDown.
    lumora_testing::LumoraServerProcess server{unseeded()};
    std::string levelId;
};

// A list that cannot be fetched says so and shows the last list fetched, never "none yet".
TEST_F(OutageTest, AFailedListFetchShowsTheNoticeAndTheLastList) {
    enum class Fault { ErrorReplies, Stopped, Silent };
    const struct {
        const char* name;
        Fault fault;
        // Seconds of game time until the notice must be up. A silent server brings no error to
        // react to, so that case has to outlast the game's own waiting limit and gets 35 s.
        float wait;
    } faults[] = {{"503 to everything", Fault::ErrorReplies, 2.0f},
                  {"server stopped", Fault::Stopped, 2.0f},
                  {"no answer", Fault::Silent, 35.0f}};
    for (bool favourites : {true, false}) {
        for (const auto& c : faults) {
            SCOPED_TRACE(std::string(favourites ? "MY FAVORITES, " : "FRIEND PUZZLES, ") + c.name);
            // Returns the common base of both lists, so that one set of checks serves the two
            // screens.
            auto openList = [&]() -> LevelsCreateMy* {
                if (favourites) {
                    return open<LevelCreateFavourites>(LevelCreateMenu::FAVOURITES_SCREEN_TAG,
                                                       LevelCreateMenu::FAVOURITES_TRANSITION_TAG);
                }
                return open<LevelsCreatedFBFriends>(LevelCreateMenu::FRIENDS_SCREEN_TAG,
                                                    LevelCreateMenu::FRIENDS_TRANSITION_TAG);
            };
            // Put back to 0 for each case, so the 1/100 expected further down cannot be left over
            // from the case before.
            gameplugin::UserInfo::setFavouritedPuzzles(0);
            // A fetch that succeeds comes first, because the failed one can only show a last list
            // if there has been one.
            LevelsCreateMy* fetched = openList();
            playFor(1.0f);
            ASSERT_NE(firstItem(fetched), nullptr);
            EXPECT_EQ(firstItem(fetched)->getLevelId(), levelId);

            // Made in each round though only the silent case uses it. It stays open until the end
            // of the round, when the address points at the real server again.
            SilentSocket silent;
            if (c.fault == Fault::ErrorReplies) {
                server.setDropFraction(1.0);
            } else if (c.fault == Fault::Stopped) {
                server.stop();
            } else {
                pointAt(silent.apiBase());
            }
            LevelsCreateMy* failed = openList();
            // No settling here: the reply stays outstanding, so each of the 70 half-second steps
            // of playFor could wait the full 20 s of real time.
            if (c.fault == Fault::Silent) {
                driver.advance(c.wait);
            } else {
                playFor(c.wait);
            }
            EXPECT_TRUE(failed->getNoConnectionLayer()->isVisible());
            ASSERT_NE(firstItem(failed), nullptr);
            EXPECT_EQ(firstItem(failed)->getLevelId(), levelId);
            if (auto* list = dynamic_cast<LevelCreateFavourites*>(failed)) {
                // The empty-list message must stay hidden, since a failed fetch says nothing about
                // how many favourites there are.
                EXPECT_FALSE(list->getNoFavouritesYet()->isVisible());
                EXPECT_EQ(list->getSlotsLabel()->getString(), "1/100");
            } else {
                EXPECT_FALSE(
                    dynamic_cast<LevelsCreatedFBFriends*>(failed)->getEmptyLabel()->isVisible());
            }
            // All three faults are undone whichever was set, so the next case starts with a server
            // that runs, answers and is the one addressed.
            if (!server.running()) {
                server.start();
            }
            server.setDropFraction(0);
            pointAt(server.apiBase());
        }
    }
}

// Reports queued during an outage reach the server while MY FAVORITES is open.
TEST_F(OutageTest, MyFavoritesSendsTheQueuedReports) {
    // While offline the report can only be queued, so the server's counter has not moved when the
    // list opens.
    online = false;
    auto* queue = new LevelsRequestsDataModel();
    queue->addRequestLevelUpdate(PLAYER, levelId, LEVEL_UPDATE::LIKED, 1);
    // The test gives up its own hold on the queue before the list opens, so it is the screen that
    // has to find the report and send it.
    queue->release();
    online = true;
    open<LevelCreateFavourites>(LevelCreateMenu::FAVOURITES_SCREEN_TAG,
                                LevelCreateMenu::FAVOURITES_TRANSITION_TAG);
    playFor(4.0f);
    EXPECT_EQ(count("liked"), 1);
}

// A favourite taken back while the server fails is sent again on the queue's timer.
TEST_F(OutageTest, AReportMadeDuringAnOutageIsRetried) {
    show(engine::Layer::create());
    LevelCreatorPlayLevel::pushInNewScene(
        LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
    driver.step();
    settle();
    // Lets the opening slide end and the board get its level before the test solves it.
    playFor(2.5f);
    engine::Scene* scene = Director::getInstance().getRunningScene();
    auto* player = dynamic_cast<LevelCreatorPlayLevel*>(
        scene->getChildByTag(LevelCreatorPlayLevel::CONTENT_TAG));
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->getBoard()->getLevel(), nullptr);
    solveByTaps(player->getBoard());
    playFor(2.0f);
    ASSERT_NE(player->getCompleteLayer(), nullptr);
    // Broken only now, because the puzzle had to be fetched first and the favourite button appears
    // on the layer shown after solving.
    server.setDropFraction(1.0);
    tap(player->getCompleteLayer()->getFavouriteButton());
    playFor(1.0f);
    // Mended before the server is asked, because the question goes to the same server and would
    // itself get an error.
    server.setDropFraction(0);
    // SetUp left one favourite. It is still there, so the first report to take it back did not
    // arrive.
    ASSERT_EQ(favouritesOfPlayer(), 1u) << "the first send got an error";
    playFor(4.0f);
    EXPECT_EQ(favouritesOfPlayer(), 0u);
}

// A list waits for its reply, not for the end of a round of the waiting dots.
TEST_F(OutageTest, AListShowsOnTheFrameAfterItsReply) {
    auto* screen = open<LevelCreateFavourites>(LevelCreateMenu::FAVOURITES_SCREEN_TAG,
                                               LevelCreateMenu::FAVOURITES_TRANSITION_TAG);
    auto* request = screen->getDataFavouritesModel()->getLevelsHttpRequestModel();
    // Delivers the reply without a frame passing, so the count read below marks the moment the
    // reply was handled.
    settle();
    ASSERT_TRUE(request->getDidGetResponse());
    const uint64_t replied = Director::getInstance().getFrameCount();
    ASSERT_TRUE(stepUntil([screen] { return firstItem(screen) != nullptr; }));
    EXPECT_LE(Director::getInstance().getFrameCount() - replied, 1u);
}

// What the player sees of the community player being shown.
LevelCreatorPlayLevel* shownPlayer() {
    engine::Scene* scene = Director::getInstance().getRunningScene();
    // A slide in progress counts as nothing shown, so loops that poll this wait for its end, and
    // tests that call it once have to let the slide finish first.
    if (scene == nullptr || dynamic_cast<engine::TransitionScene*>(scene) != nullptr) {
        return nullptr;
    }
    return dynamic_cast<LevelCreatorPlayLevel*>(
        scene->getChildByTag(LevelCreatorPlayLevel::CONTENT_TAG));
}

// Empty tiles are skipped, as a tap on one could not show that the board takes input. Null means
// that the board has no other kind.
LoopTile* firstTurnableTile(BoardLayer* board) {
    for (LoopTile* tile : board->getTiles()) {
        if (tile->getType() != LOOP_TILE_EMPTY) {
            return tile;
        }
    }
    return nullptr;
}

// From the tap on GLOBAL PUZZLES to a board that turns a tapped tile, replies handled as
// soon as they come: under half a second of game time against a local server.
TEST_F(OutageTest, TapToPlayableBoardTakesUnderHalfASecond) {
    engine::Scene* menuScene = MenuLayer::createScene();
    Director::getInstance().runWithScene(menuScene);
    driver.step();
    driver.advance(1.5f);
    auto* menu = dynamic_cast<MenuLayer*>(menuScene->getChildByTag(MenuLayer::MENU_TAG));
    ASSERT_NE(menu, nullptr);
    tap(menu->getGlobalPuzzleButton());
    int frames = 0;
    LevelCreatorPlayLevel* player = nullptr;
    // One frame, then every reply that is due: the server's real response time costs no frames,
    // and only the game's own delays are measured. The limit of 600 frames ends the loop if the
    // board never gets ready.
    for (; frames < 600; ++frames) {
        driver.step();
        settle();
        player = shownPlayer();
        // A loaded level is not enough: input must also be open again, or the tap below would be
        // lost.
        if (player != nullptr && player->getBoard()->getLevel() != nullptr &&
            !Director::getInstance().getInputDispatcher().isSuspended()) {
            break;
        }
    }
    ASSERT_NE(player, nullptr);
    LoopTile* tile = firstTurnableTile(player->getBoard());
    ASSERT_NE(tile, nullptr);
    const int turnsBefore = tile->getSettledQuarterTurns();
    tap(tile);
    driver.advance(0.2f);
    EXPECT_NE(tile->getSettledQuarterTurns(), turnsBefore) << "the board takes the tap";
    // The break skips the increment, so the frame just stepped has to be added. With frames at 23,
    // 24 steps were made, which is 0.4 s at 60 frames a second.
    const float seconds = static_cast<float>(frames + 1) * driver.getFrameSeconds();
    RecordProperty("tap_to_board_frames", frames + 1);
    std::printf("tap to playable board: %d frames, %.3f s\n", frames + 1, seconds);
    EXPECT_LT(seconds, 0.5f);
}

// An error reply or a refused connection says so within 2 s, and the tap that closes the
// notice tries again.
TEST_F(OutageTest, AFailedPuzzleFetchShowsTheNoticeAndATapTriesAgain) {
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "server stopped" : "503 to everything");
        if (stopped) {
            server.stop();
        } else {
            server.setDropFraction(1.0);
        }
        show(engine::Layer::create());
        LevelCreatorPlayLevel::pushInNewScene(
            LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
        engine::Node* notice = nullptr;
        // 120 frames are 2 s at 60 frames a second. Settling after each one keeps real network
        // time out of that count.
        for (int frame = 0; frame < 120 && notice == nullptr; ++frame) {
            driver.step();
            settle();
            LevelCreatorPlayLevel* player = shownPlayer();
            notice = player != nullptr
                         ? player->getChildByTag(LevelCreatorPlayLevel::NO_CONNECTION_TAG)
                         : nullptr;
        }
        ASSERT_NE(notice, nullptr);
        // Kept so that the end of the test can tell whether the second try happens on this same
        // screen.
        LevelCreatorPlayLevel* player = shownPlayer();
        driver.advance(0.5f);
        // Mended before the tap, because the tap itself starts the new fetch.
        if (stopped) {
            server.start();
        } else {
            server.setDropFraction(0);
        }
        driver.tap(Vec2(width() / 2, height() / 4));
        playFor(1.0f);
        EXPECT_EQ(player->getChildByTag(LevelCreatorPlayLevel::NO_CONNECTION_TAG), nullptr);
        EXPECT_EQ(shownPlayer(), player);
        EXPECT_NE(player->getBoard()->getLevel(), nullptr) << "the second fetch got the puzzle";
    }
}

// A server that answers nothing still ends the wait after its twenty rounds.
TEST_F(OutageTest, AServerThatAnswersNothingEndsTheWaitAfterTwentyRounds) {
    SilentSocket silent;
    pointAt(silent.apiBase());
    show(engine::Layer::create());
    LevelCreatorPlayLevel::pushInNewScene(
        LevelCreatorPlayLevel::createPlayRandomFBLevel(gameplugin::UserInfo::getUserId()));
    // Gets past the opening slide, during which shownPlayer returns null. Time is advanced without
    // settling throughout this test, since the silent port leaves the request outstanding.
    driver.advance(1.0f);
    LevelCreatorPlayLevel* waiting = shownPlayer();
    ASSERT_NE(waiting, nullptr);
    // 21 s in, the screen is still waiting and shows no notice. At 36 s it must be gone, so the
    // wait ends somewhere between the two.
    driver.advance(20.0f);
    EXPECT_EQ(shownPlayer(), waiting);
    EXPECT_EQ(waiting->getChildByTag(LevelCreatorPlayLevel::NO_CONNECTION_TAG), nullptr);
    driver.advance(15.0f);
    // Only the pointer is compared; the layer is not touched again, as it may no longer exist.
    EXPECT_NE(shownPlayer(), waiting);
}

// The top five's arrows with the menu open lay the new board out as the open menu does.
TEST_F(OutageTest, ABoardSwitchedToWithTheMenuOpenStaysRaisedAndDimmed) {
    // Together with the one from SetUp this makes three levels, so there is something to switch
    // between.
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(publish().empty());
    }
    show(engine::Layer::create());
    LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel::createTop5Levels(),
                                          LevelCreatorPlayLevel::TOP_FIVE_TRANSITION_TAG);
    driver.step();
    settle();
    playFor(4.0f);
    LevelCreatorPlayLevel* player = shownPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->getBoard()->getLevel(), nullptr);
    solveByTaps(player->getBoard());
    playFor(2.0f);
    ASSERT_NE(player->getCompleteLayer(), nullptr);
    // A tap in the middle closes the completion layer and play goes on, which leaves a level to go
    // back to: the previous arrow checked below has to be visible.
    driver.tap(Vec2(width() / 2, height() / 2));
    playFor(4.0f);
    ASSERT_EQ(player->getCompleteLayer(), nullptr);
    // The board's height with the menu closed, taken as the baseline for the raised board further
    // down.
    const float closedY = player->getBoard()->getCarpet()->getPositionY();

    tap(player->getHud()->getPauseButton());
    playFor(1.5f);
    ASSERT_EQ(player->getMenuState(), LUM_STATE_MENU_OPEN);
    LevelSwitcher* switcher = player->getHud()->getLevelSwitcher();
    ASSERT_TRUE(switcher->getPreviousArrow()->isVisible());
    LevelCreatedItem* before = player->getCurrentLevel();
    tap(switcher->getPreviousArrow());
    playFor(1.5f);
    ASSERT_NE(player->getCurrentLevel(), before);
    // The board is asked for again after the switch, so the checks apply to what the player holds
    // now and not to an earlier board.
    BoardLayer* board = player->getBoard();
    EXPECT_GT(board->getCarpet()->getPositionY(), closedY + 1) << "raised for the open menu";
    for (LoopTile* tile : board->getTiles()) {
        EXPECT_LT(tile->getTex()->getOpacity(), 255) << "dimmed for the open menu";
    }
}

// The time challenge plays the server's day: a set stored on an earlier day is replaced,
// and serves only while the server cannot be reached.
TEST_F(OutageTest, ATimeChallengeOnANewDayFetchesTheDaysSet) {
    // Reads the day's id from the file the game writes, so the test sees what was really stored. A
    // file that is missing, unreadable or without an id gives an empty string.
    auto storedDay = [] {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        rapidjson::Document file;
        file.Parse(files
                       .getStringFromFile(files.getWritablePath() +
                                          LevelsTopFiveDataModel::TIME_CHALLENGE_FILE)
                       .c_str());
        // Members may be looked up only in an object, so any other content gets a default
        // iterator. The return below tests IsObject first and so never compares that one.
        const auto stored = file.IsObject() ? file.FindMember("timeChallengeResponse")
                                            : rapidjson::Value::MemberIterator();
        return file.IsObject() && stored != file.MemberEnd() && stored->value.IsObject() &&
                       stored->value.HasMember("top_id")
                   ? std::string(stored->value["top_id"].GetString())
                   : std::string();
    };
    // Each run pushes a new player over an empty layer, so the set it plays comes from a fetch or
    // from the file, not from the player before.
    auto run = [this] {
        show(engine::Layer::create());
        LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel::createTimeChallengeLevels());
        driver.step();
        settle();
        playFor(1.0f);
        return shownPlayer();
    };
    // The offset is in seconds: 86400 is one day, so the server first hands out yesterday's set.
    server.setClockOffset(-86400);
    ASSERT_NE(run(), nullptr);
    const std::string yesterday = storedDay();
    ASSERT_FALSE(yesterday.empty());

    server.setClockOffset(0);
    ASSERT_NE(run(), nullptr);
    const std::string today = storedDay();
    EXPECT_NE(today, yesterday);

    server.stop();
    LevelCreatorPlayLevel* offline = run();
    ASSERT_NE(offline, nullptr);
    // No notice may show although the server is down, because the stored set takes the place of
    // the reply.
    EXPECT_EQ(offline->getChildByTag(LevelCreatorPlayLevel::NO_CONNECTION_TAG), nullptr);
    EXPECT_NE(offline->getCurrentLevel(), nullptr) << "the stored set, offline";
    // The offline run must leave the stored set as it was.
    EXPECT_EQ(storedDay(), today);
}

// The follow-us prompt takes its turn between global puzzles, never in a timed run.
TEST_F(OutageTest, TheFollowPromptStaysOutOfTheTimeChallenge) {
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "time challenge" : "global puzzles");
        // Both modes start from the same count, at which the prompt is due in the global puzzles,
        // so the mode alone makes the difference.
        engine::SettingsStore::getInstance().setIntegerForKey("game_completed_for_social", 10);
        show(engine::Layer::create());
        LevelCreatorPlayLevel::pushInNewScene(
            timed ? LevelCreatorPlayLevel::createTimeChallengeLevels()
                  : LevelCreatorPlayLevel::createPlayRandomFBLevel(
                        gameplugin::UserInfo::getUserId()));
        driver.step();
        settle();
        playFor(1.0f);
        LevelCreatorPlayLevel* player = shownPlayer();
        ASSERT_NE(player, nullptr);
        // Called directly, without solving the board, as the choice between the prompt and the
        // next puzzle is made here.
        player->didSelectNextButton();
        EXPECT_EQ(player->getChildByTag(LevelCreatorPlayLevel::SOCIAL_FOLLOW_TAG) != nullptr,
                  !timed);
        // Lets whatever the button started finish before the next round replaces the screen.
        playFor(1.0f);
    }
}

} // namespace
