#include "support/OnlineScreenTest.h"
#include "support/ScreenShapes.h"
#include "support/SquareLevel.h"

#include "support/FakeAdvertisements.h"
#include "support/StoresTest.h"

#include "Community/LevelCompleteLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Community/LevelCreatorPlayLevelHUDLayer.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Requests/LevelGetRandomHttpModel.h"
#include "Online/UserInfo.h"
#include "Shell/AdvertisementService.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Shell/NativeCallbacks.h"
#include "Shell/SocialFollowLayer.h"
#include "Space/Models/SPURLImage.h"
#include "Space/Models/SPUrlEncoding.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Director;
using engine::Vec2;
using gameplugin::UserInfo;

// This id serves both as the signed-in Facebook user and as the user_id in direct server calls.
// The two must agree, or the favourites and plays looked up on the server would belong to somebody
// else.
constexpr const char* PLAYER = "fb-player-7";
constexpr const char* AUTHOR = "author-3";
constexpr const char* SOCIAL_COUNT_KEY = "game_completed_for_social";
constexpr const char* SEND_PUZZLE_KEY = "sendPuzzleCounter";

// Without seeding, the puzzle published in SetUp is the only one a random fetch can return.
lumora_testing::LumoraServerProcess::Options unseeded() {
    lumora_testing::LumoraServerProcess::Options options;
    options.seed = false;
    return options;
}

using Invites = std::vector<std::pair<std::string, std::string>>;

// A signed-in (or signed-out) player whose app invitations are written down.
class InvitingFacebook : public FriendlyFacebook {
public:
    // The list is held by reference and belongs to the fixture, so the record survives when a test
    // installs a new service by signing in again. It must outlive the service, which TearDown
    // removes before the fixture's members go.
    InvitingFacebook(bool loggedIn, Invites& invites)
        : FriendlyFacebook(loggedIn, PLAYER), invites_(invites) {}
    void inviteFriends(const std::string& link, const std::string& image) override {
        invites_.emplace_back(link, image);
    }

private:
    Invites& invites_;
};

// What a list screen hears from the player.
class RecordingLevelPlay : public FriendLevelPlayDelegate {
public:
    // Each call appends one word, so comparing the whole list checks which calls came, how often
    // and in what order.
    void didCompleteLevel(LevelCreatedItem*) override { calls.push_back("completed"); }
    void didCompleteLevelAndSelectLike(LevelCreatedItem*) override { calls.push_back("like"); }
    void didCompleteLevelAndSelectFavourite(LevelCreatedItem*) override {
        calls.push_back("favourite");
    }
    std::vector<std::string> calls;
};

// The community player on a 720 x 1280 device against a real lumora-server that holds one
// puzzle by another author, so that every random puzzle is that one; the player is signed
// in to Facebook and the network is reachable unless a test says otherwise.
class CommunityPlayerTest : public OnlineScreenTest {
protected:
    // The default is the usual device; the parameterised tests at the end pass other sizes through
    // here.
    explicit CommunityPlayerTest(int width = 720, int height = 1280)
        : OnlineScreenTest(width, height) {}
    // The addresses must be in place before anything is fetched. The empty layer shown last is the
    // screen beneath every player, and the one a failed fetch has to lead back to.
    void SetUp() override {
        OnlineScreenTest::SetUp();
        online = true;
        DeploymentConfig& config = DeploymentConfig::getInstance();
        config.set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
        config.set(DeploymentConfig::INVITATION_SITE, server.siteBase());
        config.set(DeploymentConfig::FACEBOOK_GRAPH_HOST, server.graphBase());
        signIn(true);
        levelId = publish(AUTHOR, SQUARE_LEVEL);
        ASSERT_FALSE(levelId.empty());
        show(engine::Layer::create());
    }
    void TearDown() override {
        Director::getInstance().reset();
        engine::mainThreadQueue().drain();
        FacebookService::install(nullptr);
        AdvertisementService::install(nullptr);
        DeploymentConfig::getInstance().load();
        OnlineScreenTest::TearDown();
    }

    void signIn(bool loggedIn) {
        FacebookService::install(std::make_unique<InvitingFacebook>(loggedIn, invites));
    }

    // Returns the new puzzle's id, or an empty string when the reply is no object or has no
    // textual level_id, so callers check for empty before using it. Each value is percent-encoded,
    // since a level string or a name can hold characters that would break the form body.
    std::string publish(const std::string& author, const std::string& levelString,
                        const std::string& fullName = "Eva Nord") {
        const auto answer = server.call(
            "loop_publish_level", "user_id=" + SPUrlEncoding::component(author) +
                                      "&level_string=" + SPUrlEncoding::component(levelString) +
                                      "&fullname=" + SPUrlEncoding::component(fullName));
        rapidjson::Document reply;
        reply.Parse(answer.body.c_str());
        return reply.IsObject() && reply.HasMember("level_id") && reply["level_id"].IsString()
                   ? reply["level_id"].GetString()
                   : "";
    }

    // The server's records of a call that answers with "levels".
    rapidjson::Document levels(const std::string& function, const std::string& body) {
        rapidjson::Document reply;
        reply.Parse(server.call(function, body).body.c_str());
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The document comes back even after a failure.
        EXPECT_TRUE(reply.IsObject() && reply.HasMember("levels") && reply["levels"].IsArray());
        return reply;
    }
    // Asks the server anew on each call, so it can serve as a condition to wait on. A reply that
    // is no object counts as 0, but levels() has then already marked the test as failed.
    size_t favouritesOfPlayer() {
        rapidjson::Document reply =
            levels("loop_get_favourite_levels", std::string("user_id=") + PLAYER);
        return reply.IsObject() && reply["levels"].IsArray() ? reply["levels"].Size() : 0;
    }

    // Looks only at the running scene itself, and gives null if that holds no player. During a
    // change of screens the running scene is the transition, which incoming() looks into.
    static LevelCreatorPlayLevel* running() {
        engine::Scene* scene = Director::getInstance().getRunningScene();
        return scene != nullptr ? dynamic_cast<LevelCreatorPlayLevel*>(
                                      scene->getChildByTag(LevelCreatorPlayLevel::CONTENT_TAG))
                                : nullptr;
    }

    // Frames run for a while of real time, long enough for a reply to a request sent now.
    void stepFor(std::chrono::milliseconds time) {
        // The limit is real time, but each round also steps a frame, so the game's clock moves on
        // as well and by an amount that depends on the machine.
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            driver.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The player being shown, or coming in, other than `previous`.
    static LevelCreatorPlayLevel* incoming(LevelCreatorPlayLevel* previous) {
        // During a transition the new player hangs below the incoming scene, so the search moves
        // there first. Getting `previous` back means that no new player has come yet, which is
        // reported as null.
        engine::Scene* scene = Director::getInstance().getRunningScene();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) {
            scene = transition->getIncomingScene();
        }
        auto* player = scene != nullptr ? dynamic_cast<LevelCreatorPlayLevel*>(scene->getChildByTag(
                                              LevelCreatorPlayLevel::CONTENT_TAG))
                                        : nullptr;
        return player != previous ? player : nullptr;
    }

    // The server's reply to the player's fetch, waited for in real time with the game's clock
    // standing, so that the waiting limit cannot run out first.
    bool awaitReply(LevelCreatorPlayLevel* player) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!player->getGetLevelModel()->getDidGetResponse()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // The replies reach the game through this queue. Draining it without stepping a frame
            // delivers them while animations and timers stand still; after 20 real seconds the
            // wait gives up.
            engine::mainThreadQueue().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The next player once its fetched board has been laid out and has come in.
    LevelCreatorPlayLevel* awaitBoard(LevelCreatorPlayLevel* previous) {
        // The first step lets a scene change requested just before take effect, so that incoming()
        // can find the new player. Next come the reply in real time, the frames until the board
        // has a level, and one second for the transition to finish. Null means that one of these
        // failed or that another screen is on top at the end.
        driver.step();
        LevelCreatorPlayLevel* player = incoming(previous);
        if (player == nullptr || !awaitReply(player) ||
            !stepUntil([player] { return player->getBoard()->getLevel() != nullptr; })) {
            return nullptr;
        }
        driver.advance(1.0f);
        return running() == player ? player : nullptr;
    }

    LevelCreatorPlayLevel* openRandom() {
        // Taken before the push, since awaitBoard needs the old player to tell the new one from
        // it.
        LevelCreatorPlayLevel* previous = running();
        LevelCreatorPlayLevel::pushInNewScene(
            LevelCreatorPlayLevel::createPlayRandomFBLevel(UserInfo::getUserId()));
        return awaitBoard(previous);
    }

    // As the list screens open one of their levels.
    LevelCreatorPlayLevel* openFromList(LevelCreatedItem* item, FriendLevelPlayDelegate* receiver,
                                        bool friends) {
        // Everything the player needs is set before it is pushed. Loading is put off until the
        // transition is over, so the 1.5 s has to cover both the transition and the laying out of
        // the board.
        LevelCreatorPlayLevel* player = LevelCreatorPlayLevel::create();
        player->setIsPlayingFriendLevel(friends);
        player->setCurrentLevel(item);
        player->setLoadAfterTransition(true);
        player->setLevelPlayDelegate(receiver);
        LevelCreatorPlayLevel::pushInNewScene(player);
        driver.advance(1.5f);
        return player;
    }
    // The player's own published puzzle, opened from the my-puzzles list.
    LevelCreatorPlayLevel* openOwnPuzzle(const std::string& id, FriendLevelPlayDelegate* receiver) {
        LevelCreatedItem* own = item(PLAYER, true);
        // item() fills in the id of the other author's puzzle, which must be replaced here by the
        // player's own.
        own->setLevelId(id);
        return openFromList(own, receiver, false);
    }
    // Builds the record a list screen would hold, without asking the server. It is autoreleased,
    // so callers own no reference to it.
    LevelCreatedItem* item(const std::string& author, bool mine) {
        auto* level = new LevelCreatedItem();
        level->setLevelString(SQUARE_LEVEL);
        level->setLevelId(levelId);
        level->setUserId(author);
        level->setIsMyLevel(mine ? 1 : 0);
        level->setIsPublished(1);
        level->autorelease();
        return level;
    }

    // The 1.5 s after the last tap gives the overlay time to appear; the result is null if it has
    // not.
    LevelCompleteLayer* complete(LevelCreatorPlayLevel* player) {
        solveByTaps(player->getBoard());
        driver.advance(1.5f);
        return player->getCompleteLayer();
    }

    Invites invites;
    lumora_testing::LumoraServerProcess server{unseeded()};
    std::string levelId;
};

std::vector<std::string> shownButtons(LevelCompleteLayer* overlay) {
    std::vector<std::string> shown;
    // The names come out in this fixed order, so expected lists must be written the same way.
    const std::pair<bool, const char*> buttons[] = {{overlay->showsShare(), "share"},
                                                    {overlay->showsLike(), "like"},
                                                    {overlay->showsInvite(), "invite"},
                                                    {overlay->showsFavourite(), "favourite"}};
    for (const auto& [on, name] : buttons) {
        if (on) {
            shown.push_back(name);
        }
    }
    return shown;
}

// A photo of the author, or a "PUZZLE BY" label, on the screen.
bool authorShown(LevelCreatorPlayLevel* player) {
    // Only direct children of the player are searched. Hidden nodes and empty labels do not count,
    // and rfind from position 0 makes the text check a prefix match.
    for (engine::Node* child : player->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (child->isVisible() && (dynamic_cast<SPURLImage*>(child) != nullptr ||
                                   (label != nullptr && !label->getString().empty() &&
                                    label->getString().rfind("PUZZLE BY", 0) == 0))) {
            return true;
        }
    }
    return false;
}

TEST_F(CommunityPlayerTest, FullFavouriteSlotsOnlyToggleTheBubbleButATakeBackGoesThrough) {
    // Fills the slots only in the local count. The server still holds no favourite for this
    // player, which is why its count is expected to be 0 further down.
    settings().setIntegerForKey(UserInfo::FAVOURITED_PUZZLES_KEY, UserInfo::maxFavouritePuzzles());
    LevelCreatorPlayLevel* player = openRandom();
    ASSERT_NE(player, nullptr);
    LevelCompleteLayer* overlay = complete(player);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->showsFavourite());
    LumButton* favourite = overlay->getFavouriteButton();
    // The same button opens the bubble and closes it again, and the overlay changes its drawing
    // order along with it. The third tap reopens the bubble for the tap elsewhere on the screen.
    tap(favourite);
    driver.advance(0.5f);
    EXPECT_TRUE(favourite->containsFullSlotsBubble());
    // The bubble is drawn over the raised solved board, which goes back on top afterwards.
    EXPECT_GT(overlay->getLocalZOrder(), player->getBoard()->getLocalZOrder());
    tap(favourite);
    driver.advance(0.5f);
    EXPECT_FALSE(favourite->containsFullSlotsBubble());
    EXPECT_LT(overlay->getLocalZOrder(), player->getBoard()->getLocalZOrder());
    tap(favourite);
    driver.advance(0.5f);
    // A tap over the screen closes the bubble rather than moving on.
    driver.tap(Vec2(0.5f * width(), 0.7f * height()));
    driver.advance(0.5f);
    EXPECT_FALSE(favourite->containsFullSlotsBubble());
    EXPECT_EQ(running(), player);
    EXPECT_EQ(favourite->getTag(), LUM_TAG_FAVOURITE);
    EXPECT_FALSE(player->getCurrentLevel()->isFavourited());
    EXPECT_EQ(UserInfo::getFavouritedPuzzles(), UserInfo::maxFavouritePuzzles());
    // Gives a request that should not have been sent the time to arrive before the server is
    // asked.
    stepFor(std::chrono::milliseconds(300));
    EXPECT_EQ(favouritesOfPlayer(), 0u);

    // A puzzle favourited before still comes back from the full slots.
    server.call("loop_update_level",
                std::string("favourited=1&user_id=") + PLAYER + "&level_id=" + levelId);
    ASSERT_EQ(favouritesOfPlayer(), 1u);
    // Opened anew so that the fetched puzzle carries the favourite just set on the server. The
    // local count is still at its maximum, which must not stop the button from taking a favourite
    // back.
    player = openRandom();
    ASSERT_NE(player, nullptr);
    overlay = complete(player);
    ASSERT_NE(overlay, nullptr);
    favourite = overlay->getFavouriteButton();
    ASSERT_EQ(favourite->getTag(), LUM_TAG_FAVOURITE_PRESSED);
    tap(favourite);
    EXPECT_FALSE(favourite->containsFullSlotsBubble());
    EXPECT_EQ(favourite->getTag(), LUM_TAG_FAVOURITE);
    EXPECT_EQ(UserInfo::getFavouritedPuzzles(), UserInfo::maxFavouritePuzzles() - 1);
    // The button and the local count change at once, the server only when the request gets there,
    // hence the wait.
    EXPECT_TRUE(stepUntil([this] { return favouritesOfPlayer() == 0; }));
}

// The count of puzzles since the last advertisement rises with each completion; a tap on the
// overlay shows one when more than three passed and one is ready.
TEST_F(CommunityPlayerTest, ATapOnTheOverlayShowsAnInterstitialAfterMoreThanThreePuzzles) {
    // Completion adds one before the tap is judged. From 3 the count becomes 4, which is more than
    // three, so the advertisement shows and the count returns to 0; from 2 it becomes 3 and
    // nothing shows; with none ready the 4 is kept.
    const struct {
        int before;
        bool available;
        bool shown;
        int after;
    } cases[] = {{3, true, true, 0}, {2, true, false, 3}, {3, false, false, 4}};
    RecordingLevelPlay receiver;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.available);
        // The service takes ownership, and this plain pointer is kept to read what was shown. It
        // is valid until the next round installs another.
        auto* ads = new FakeAdvertisements();
        ads->available = c.available;
        AdvertisementService::install(std::unique_ptr<AdvertisementService>(ads));
        WorldConfig::getInstance().setPuzzlesSinceInterstitial(c.before);
        LevelCreatorPlayLevel* player = openFromList(item(AUTHOR, false), &receiver, true);
        ASSERT_NE(complete(player), nullptr);
        // In the buttons' strip, so the tap does not move on.
        driver.tap(Vec2(10, 10));
        EXPECT_EQ(ads->shown,
                  c.shown ? std::vector<std::string>{"gameover"} : std::vector<std::string>{});
        EXPECT_EQ(WorldConfig::getInstance().getPuzzlesSinceInterstitial(), c.after);
        EXPECT_EQ(running(), player);
    }
}

TEST_F(CommunityPlayerTest, TheEleventhNextOffersTheFirstNetworkNotFollowedBeforeMovingOn) {
    // With the first network already followed, the prompt has to skip it and offer the second.
    settings().setBoolForKey("follow_social_1", true);
    LevelCreatorPlayLevel* player = openRandom();
    ASSERT_NE(player, nullptr);
    // The first ten moves go straight to another puzzle, each raising the stored count by one.
    // Each round waits for the new board, because the next move has to be made on the player that
    // is then running.
    for (int next = 1; next <= 10; ++next) {
        player->didSelectNextButton();
        LevelCreatorPlayLevel* following = awaitBoard(player);
        ASSERT_NE(following, nullptr) << next;
        EXPECT_EQ(intFor(SOCIAL_COUNT_KEY), next);
        player = following;
    }
    // The eleventh move is held back: the same player stays, its pause button is hidden and the
    // count starts again from 0.
    player->didSelectNextButton();
    driver.advance(1.0f);
    auto* prompt = dynamic_cast<SocialFollowLayer*>(
        player->getChildByTag(LevelCreatorPlayLevel::SOCIAL_FOLLOW_TAG));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getType(), SOCIAL_TWITTER);
    EXPECT_EQ(intFor(SOCIAL_COUNT_KEY), 0);
    EXPECT_FALSE(player->getHud()->getPauseButton()->isVisible());
    EXPECT_EQ(running(), player);

    // Declining takes the prompt away at once and carries out the move that was held back. That
    // move is counted too, so the count is 1 afterwards.
    tap(prompt->getNoThanksButton());
    EXPECT_EQ(player->getChildByTag(LevelCreatorPlayLevel::SOCIAL_FOLLOW_TAG), nullptr);
    EXPECT_NE(awaitBoard(player), nullptr);
    EXPECT_EQ(intFor(SOCIAL_COUNT_KEY), 1);

    // Following every network, the counter stays and no prompt comes.
    settings().setBoolForKey("follow_social_2", true);
    settings().setBoolForKey("follow_social_3", true);
    // At 10 the next move would bring the prompt if a network were left to follow.
    settings().setIntegerForKey(SOCIAL_COUNT_KEY, 10);
    player = running();
    player->didSelectNextButton();
    EXPECT_EQ(player->getChildByTag(LevelCreatorPlayLevel::SOCIAL_FOLLOW_TAG), nullptr);
    EXPECT_NE(awaitBoard(player), nullptr);
    EXPECT_EQ(intFor(SOCIAL_COUNT_KEY), 10);
}

// The my puzzles screen opens the player's own puzzle and hears of its completion; the
// player itself reports nothing.
TEST_F(CommunityPlayerTest, OwnPuzzlesOfferShareAndInviteButNeitherLikeNorFavouriteAndNoPlay) {
    const std::string mine = publish(PLAYER, SQUARE_LEVEL);
    ASSERT_FALSE(mine.empty());
    // Signing out takes away the invite button, and with it the bubble and the rise of the send
    // counter. Sharing stays in both cases.
    const struct {
        bool signedIn;
        std::vector<std::string> buttons;
    } cases[] = {{true, {"share", "invite"}}, {false, {"share"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
        signIn(c.signedIn);
        // Both rounds share the settings, so the counter starts from 0 each time and the value
        // checked comes from this completion alone.
        settings().setIntegerForKey(SEND_PUZZLE_KEY, 0);
        RecordingLevelPlay receiver;
        LevelCreatorPlayLevel* player = openOwnPuzzle(mine, &receiver);
        LevelCompleteLayer* overlay = complete(player);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(shownButtons(overlay), c.buttons);
        EXPECT_FALSE(authorShown(player));
        EXPECT_EQ(receiver.calls, std::vector<std::string>{"completed"});
        EXPECT_EQ(intFor(SEND_PUZZLE_KEY), c.signedIn ? 1 : 0);
        if (c.signedIn) {
            EXPECT_TRUE(overlay->getInviteButton()->inviteButtonContainsBubble());
        }
    }
    // A play reported by mistake would travel in the background, so it gets time to arrive before
    // the count is read from the server.
    stepFor(std::chrono::milliseconds(300));
    rapidjson::Document own =
        levels("loop_get_levels", std::string("user_id=") + PLAYER + "&user_ids=" + PLAYER);
    ASSERT_EQ(own["levels"].Size(), 1u);
    EXPECT_EQ(own["levels"][0]["played"].GetInt(), 0);
}

// The share picture is the screen as it is, with the game's logo and the hashtag in place of
// the buttons and the author.
TEST_F(CommunityPlayerTest, TheSharePictureCarriesTheLogoAndHashtagInPlaceOfButtonsAndAuthor) {
    std::vector<std::string> shared;
    // Takes the place of the native share call and keeps its arguments: first the text, then the
    // path of the saved picture.
    NativeHelper::registerMethod(
        "showShareImageWithText",
        [&shared](const std::vector<std::string>& arguments) { shared = arguments; });
    LevelCreatorPlayLevel* player = openRandom();
    ASSERT_NE(player, nullptr);
    LevelCompleteLayer* overlay = complete(player);
    ASSERT_NE(overlay, nullptr);
    // Lets the overlay's animations come to rest, as any movement between the two pictures would
    // count as changed pixels.
    driver.advance(2.0f);
    engine::Scene* scene = player->getScene();
    // Draws the whole scene into a texture of the screen's size, giving a picture that can be
    // compared pixel by pixel with the saved one.
    auto drawScreen = [this, scene] {
        engine::RenderTexture* frame = engine::RenderTexture::create(720, 1280);
        frame->render(scene);
        return frame->readImage();
    };
    std::unique_ptr<engine::Image> before = drawScreen();
    // The logo stands where the author's label may reach; it is compared without the author.
    player->getAuthorPhoto()->setVisible(false);
    player->getAuthorLabel()->setVisible(false);
    std::unique_ptr<engine::Image> withoutAuthor = drawScreen();
    player->getAuthorPhoto()->setVisible(true);
    player->getAuthorLabel()->setVisible(true);

    tap(overlay->getShareButton());
    // Touches are off from the tap until the native side reports the end of sharing. That report
    // is made by hand at the end of the test.
    EXPECT_FALSE(Director::getInstance().isTouchEnabled());
    driver.advance(0.7f);
    const std::string path =
        engine::FileUtils::getInstance().getWritablePath() + LevelCreatorPlayLevel::SNAPSHOT_FILE;
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1], path);
    EXPECT_NE(shared[0].find("#LumoraLoop"), std::string::npos);
    std::unique_ptr<engine::Image> picture = engine::Image::fromFile(path);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 720);
    ASSERT_EQ(picture->getHeight(), 1280);

    // Share of the pixels in a node's box (on the screen) that the picture shows otherwise.
    auto changedFrom = [&picture, this](const engine::Image& screen, engine::Node* node) {
        // The box is in the parent's coordinates. Its corner is converted to the screen but its
        // size is used unchanged, so this suits nodes whose ancestors are not scaled.
        engine::Rect box = node->getBoundingBox();
        engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        int differ = 0;
        int all = 0;
        for (int x = static_cast<int>(low.x); x < static_cast<int>(low.x + box.size.width); ++x) {
            for (int y = static_cast<int>(low.y); y < static_cast<int>(low.y + box.size.height);
                 ++y) {
                // Image rows count from the top while y counts from the bottom: at a height of
                // 1280, y = 0 is row 1279 and y = 1279 is row 0.
                const int row = static_cast<int>(height()) - 1 - y;
                differ += picture->getPixel(x, row) == screen.getPixel(x, row) ? 0 : 1;
                ++all;
            }
        }
        // An empty box gives 0, which fails the checks that expect a change.
        return all > 0 ? static_cast<float>(differ) / static_cast<float>(all) : 0.0f;
    };
    auto changed = [&changedFrom, &before](engine::Node* node) {
        return changedFrom(*before, node);
    };
    // Replaced parts must differ in more than 5% of their box, as a logo or a text covers only
    // some of its pixels. The board tile may differ in less than 1%, which shows that the rest of
    // the screen was kept.
    EXPECT_GT(changedFrom(*withoutAuthor, overlay->getLogo()), 0.05f) << "the logo";
    EXPECT_GT(changed(player->getSiteURLLabel()), 0.05f) << "the hashtag";
    EXPECT_GT(changed(overlay->getShareButton()), 0.05f) << "the share button";
    EXPECT_GT(changed(player->getAuthorPhoto()), 0.05f) << "the author";
    EXPECT_LT(changed(player->getBoard()->getTiles().front()), 0.01f) << "the board";

    // On the screen everything is as it was, and touches come back when sharing ends.
    EXPECT_FALSE(overlay->getLogo()->isVisible());
    EXPECT_FALSE(player->getSiteURLLabel()->isVisible());
    EXPECT_TRUE(overlay->getShareButton()->isVisible());
    EXPECT_TRUE(player->getAuthorPhoto()->isVisible());
    onShareDidFinish(true);
    EXPECT_TRUE(Director::getInstance().isTouchEnabled());
}

// The invitation leads to the invitation site's page of the puzzle, which the server serves.
TEST_F(CommunityPlayerTest, InvitingSendsTheLinkOfThePuzzlesPageOrAsksForTheConnection) {
    const std::string mine = publish(PLAYER, SQUARE_LEVEL);
    ASSERT_FALSE(mine.empty());
    // Offline comes first and must send nothing, so exactly one invitation is on record after both
    // rounds.
    for (bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "online" : "offline");
        online = reachable;
        settings().setIntegerForKey(SEND_PUZZLE_KEY, 0);
        RecordingLevelPlay receiver;
        LevelCreatorPlayLevel* player = openOwnPuzzle(mine, &receiver);
        LevelCompleteLayer* overlay = complete(player);
        ASSERT_NE(overlay, nullptr);
        LumButton* invite = overlay->getInviteButton();
        ASSERT_TRUE(invite->inviteButtonContainsBubble());
        tap(invite);
        driver.advance(0.5f);
        bool notice = false;
        for (engine::Node* child : player->getChildren()) {
            notice = notice || dynamic_cast<CheckInternetLayer*>(child) != nullptr;
        }
        EXPECT_EQ(notice, !reachable);
        // The bubble stays a child of the button after a successful invitation and is only hidden,
        // so it is its visibility that is checked.
        engine::Node* bubble =
            invite->getContentSprite()->getChildByTag(LUM_TAG_SEND_PUZZLE_BUBBLE);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->isVisible(), !reachable);
        // Completion brings the counter to 1. Offline it stays there, so the bubble remains; a
        // sent invitation moves it to 3.
        EXPECT_EQ(intFor(SEND_PUZZLE_KEY), reachable ? 3 : 1);
    }
    ASSERT_EQ(invites.size(), 1u);
    const std::string page = "/view/index.php?levelid=" + mine;
    EXPECT_EQ(invites[0].first, server.siteBase() + page);
    EXPECT_EQ(invites[0].second, server.siteBase() + "/view/invitehd.png");
    // Fetching the link shows that it leads to a working page for this puzzle: the page has to
    // contain the full name that publish() sends by default.
    const lumora_testing::ServerReply shown = server.get(page);
    EXPECT_EQ(shown.status, 200);
    EXPECT_NE(shown.body.find("Eva Nord"), std::string::npos);
    EXPECT_EQ(server.get("/view/invitehd.png").status, 200);
}

// The server checks what it is given, so a level string gone bad in its storage is written
// there directly.
void corruptLevelString(const std::string& databaseUrl, const std::string& id,
                        const std::string& levelString) {
    // The URL is the file path behind a "sqlite:" prefix, which is cut off: "sqlite:/tmp/a.db"
    // opens "/tmp/a.db". A failed ASSERT leaves only this helper, and the calling test runs on.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(databaseUrl.substr(std::string("sqlite:").size()).c_str(), &database),
              SQLITE_OK);
    // The server process uses the same file, so a lock it holds is waited out for up to five
    // seconds instead of failing at once.
    sqlite3_busy_timeout(database, 5000);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "UPDATE levels SET level_string = ?1 WHERE id = ?2", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    // Binding stores the text exactly as given, quotes and broken JSON included. The id is bound
    // as a number, so it must be numeric text, or stoll throws.
    sqlite3_bind_text(statement, 1, levelString.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, std::stoll(id));
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

// A puzzle without a board to play ends like a fetch without a level: after the waiting
// limit the player is back on the previous screen.
TEST_F(CommunityPlayerTest, ARandomPuzzleWithABrokenBoardLeadsBackAfterTheWaitingLimit) {
    // The cases run from text that does not parse to a well-formed list with nothing to play. Only
    // the last is accepted by the server through publishing; the others are written over the
    // stored puzzle.
    const struct {
        const char* what;
        const char* levelString;
        bool stored; // taken by the server as it is
    } cases[] = {
        {"not JSON", R"({"data":[{"type":1,)", false},
        {"no tile array", R"({"data":{"type":1,"column":0,"row":0}})", false},
        {"no tiles", R"({"data":[]})", false},
        {"tiles without places", R"({"data":[{"type":1},{"type":2,"row":1}]})", false},
        {"tiles that are no objects", R"({"data":[1,"corner",null]})", false},
        {"only empty cells", R"({"data":[{"type":5,"column":0,"row":0}]})", true},
    };
    // The scene below the player. Being back on this very scene is how each case is seen to have
    // ended.
    engine::Scene* before = Director::getInstance().getRunningScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored) {
            const std::string broken = publish(AUTHOR, c.levelString);
            ASSERT_FALSE(broken.empty());
            // The earlier puzzle is deleted so that the random fetch can return only the broken
            // one, and levelId then follows the puzzle that is left.
            server.call("loop_delete_level",
                        std::string("user_id=") + AUTHOR + "&level_id=" + levelId);
            levelId = broken;
        } else {
            corruptLevelString(server.databaseUrl(), levelId, c.levelString);
        }
        // Opened by hand rather than through openRandom, which waits for a laid out board and
        // would report a failure here.
        auto* player = LevelCreatorPlayLevel::createPlayRandomFBLevel(UserInfo::getUserId());
        // Going back removes the player's scene, yet the player is still asked for its overlay
        // afterwards, so the test holds a reference of its own.
        player->retain();
        LevelCreatorPlayLevel::pushInNewScene(player);
        driver.step();
        ASSERT_NE(Director::getInstance().getRunningScene(), before);
        // The reply is awaited with the game's clock standing, so the way back is caused by the
        // unusable board and not by a reply that came too late.
        ASSERT_TRUE(awaitReply(player));
        EXPECT_TRUE(
            stepUntil([before] { return Director::getInstance().getRunningScene() == before; }));
        EXPECT_EQ(player->getCompleteLayer(), nullptr);
        player->release();
    }
}

using CommunityPlayerShapes = AtEveryShape<CommunityPlayerTest>;

// A long author's name ends in an ellipsis before the pause button (it ran under the button
// and off the screen), and the place number stays inside its star.
TEST_P(CommunityPlayerShapes, TheAuthorAndThePlaceFitTheirRoom) {
    // The name is long enough to need cutting at each shape, and its spaces and accented letters
    // also pass through the encoding in publish().
    const std::string id =
        publish("author-long", SQUARE_LEVEL, "Maximiliano Fernández de la Cruz y Ñúñez Quintana");
    ASSERT_FALSE(id.empty());
    // Opened by id, because the fixture's own puzzle is on the server too and a random fetch could
    // return that one.
    LevelCreatorPlayLevel::pushInNewScene(LevelCreatorPlayLevel::createPlayAppLinkLevel(id));
    LevelCreatorPlayLevel* player = awaitBoard(nullptr);
    ASSERT_NE(player, nullptr);
    engine::Label* author = player->getAuthorLabel();
    const std::string text = author->getString();
    EXPECT_EQ(text.rfind("PUZZLE BY\nMAXIMILIANO", 0), 0u) << text;
    // Lengths are in bytes here, and the ellipsis takes three bytes in UTF-8, so the last three
    // bytes are that one character.
    EXPECT_EQ(text.substr(text.size() - 3), "\u2026") << text;
    // The label and the button hang under different parents, so both boxes are taken in screen
    // coordinates before they are compared.
    const engine::Rect pause = screenBox(player->getHud()->getPauseButton());
    EXPECT_LT(screenBox(author).getMaxX(), pause.getMinX()) << screenBox(author) << pause;

    for (int place : {1, 5}) {
        // The star is placed directly, without earning the place, so that one player can serve for
        // both numbers.
        player->placeStar(place);
        const engine::Rect star = screenBox(player->getPlaceStar());
        const engine::Rect number = screenBox(player->getStarPlaceLabel());
        EXPECT_TRUE(inside(star, number)) << place << " " << number << " on " << star;
    }
}

// Runs the test above once for each entry of SCREEN_SHAPES, with shapeName supplying the readable
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Shapes, CommunityPlayerShapes, ::testing::ValuesIn(SCREEN_SHAPES),
                         shapeName);

} // namespace
