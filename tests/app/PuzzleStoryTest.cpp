/*
 * Plays one long story through the real screens, switching a single process between two players.
 * become() resets the director and swaps the data folder and Facebook identity, push() opens a
 * screen for the current player, and taps drive it. What reached the server is read by asking it
 * directly, apart from what the game believes. Network steps finish at no fixed time, so they are
 * awaited with stepUntil(), while animations get fixed advances. The steps build on each other and
 * cannot be reordered.
 */
#include "support/ClosedPromotionServer.h"
#include "support/CreatorTest.h"
#include "support/WithNavigator.h"

#include "support/StoresTest.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Creator/LevelCreateFinalScreen.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatedCell.h"
#include "Creator/LevelsCreateMy.h"
#include "Creator/LevelsCreatedFBFriends.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsFBDataModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/Stores/LevelsRequestsDataModel.h"
#include "Online/Stores/LevelsToRemoveDataModel.h"
#include "Shell/LumButton.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

#include <chrono>
#include <string>

namespace {

const FacebookUser ANNA{"5001", "Anna Berg", "Anna", "Berg"};
const FacebookUser BORIS{"5002", "Boris Lind", "Boris", "Lind"};

// Two friends, each with a data folder and a Facebook identity of their own, against the real
// lumora-server: one draws, publishes and deletes a puzzle; the other finds, plays and likes it.
class PuzzleStoryTest : public WithNavigator<CreatorTest> {
protected:
    ClosedPromotionServer promotionServer;

    void SetUp() override {
        WithNavigator::SetUp();
        online = true;
        // The server is a member and so is constructed before SetUp() runs, which is why its
        // address can be read here.
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        FacebookService::install(nullptr);
        DeploymentConfig::getInstance().load();
        WithNavigator::TearDown();
    }

    // Turns the process into another player's device. Screens obtained before this call belong to
    // the reset director and must be fetched again afterwards.
    void become(const ScratchDirectory& folder, const FacebookUser& me, const FacebookUser& mate) {
        engine::Director& director = engine::Director::getInstance();
        // Size and scale are read before reset() and set again after it, so both players have the
        // same screen and tap positions stay valid.
        const engine::Size frame = director.getFrameSize();
        const float scale = director.getContentScaleFactor();
        director.reset();
        director.setFrameSize(frame);
        director.setContentScaleFactor(scale);
        engine::FileUtils::getInstance().setWritablePath(folder.path());
        settings().setBoolForKey("tutorialDone", true);
        LevelsCreatedModel::setMyFacebookInfo(me.firstName, me.lastName);
        // The mate is the only friend in the list, which is what lets Boris's friends screen ask
        // for Anna's puzzles and the other way round.
        FacebookService::install(
            std::make_unique<FriendlyFacebook>(true, me.id, std::vector<FacebookUser>{mate}));
    }

    // Shows an empty layer first so that there is a running scene to push onto, then opens the
    // screen as the game does and gives its transition a second to end. The caller does not own
    // the returned pointer.
    template <class Screen> Screen* push(int screenTag, int transitionTag) {
        show(engine::Layer::create());
        Screen* screen = Screen::create();
        LevelCreateLayer::pushScreen(screen, screenTag, transitionTag, screen);
        driver.advance(1.0f);
        return screen;
    }

    // Gives null when there is no cell at that place or it is of another type. On the player's own
    // list item 0 is the card that opens the editor and puzzles start at 1; on the friends list
    // puzzles start at 0.
    static LevelCreatedCell* card(LevelsCreateMy* screen, int item) {
        return dynamic_cast<LevelCreatedCell*>(screen->getCollectionView()->getCellAt(0, item));
    }
    void tapPart(engine::Sprite* part) {
        // A position is given in the parent's space, so the parent, not the part itself, has to
        // convert it to the world point to tap.
        driver.tap(part->getParent()->convertToWorldSpace(part->getPosition()));
        driver.advance(0.2f);
    }
    // Looks only at the first child of the running scene, and gives null when there is no scene,
    // no child or a child of another type. During a slide the running scene may be the transition,
    // so callers advance the clock first.
    template <class T> T* running() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene != nullptr && !scene->getChildren().empty()
                   ? dynamic_cast<T*>(scene->getChildren().front())
                   : nullptr;
    }
    // Asks as the author for the author's own levels, without going through the game. A reply that
    // has no levels array gives an empty list.
    std::vector<std::string> serverLevels(const std::string& author) {
        std::vector<std::string> ids;
        rapidjson::Document reply;
        const auto answer =
            server.call("loop_get_levels", "user_id=" + author + "&user_ids=" + author);
        reply.Parse(answer.body.c_str());
        if (reply.IsObject() && reply.HasMember("levels") && reply["levels"].IsArray()) {
            for (const rapidjson::Value& level : reply["levels"].GetArray()) {
                ids.push_back(level["level_id"].GetString());
            }
        }
        return ids;
    }

    OnlineTestEnvironment environment;
    lumora_testing::LumoraServerProcess server;
    // Both folders last for the whole test, so when Anna comes back her saved puzzles are still
    // there.
    ScratchDirectory annasFolder;
    ScratchDirectory borisFolder;
};

TEST_F(PuzzleStoryTest, DrawPublishFindPlayLikeAndDeleteWhileTheServerIsAway) {
    // Anna draws a closed square in the editor, saves it and sees the saved screen.
    become(annasFolder, ANNA, BORIS);
    auto* mine =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    // The list is usable only once its data model reports to this screen, which happens some
    // frames after the push.
    ASSERT_TRUE(stepUntil([mine] { return mine->getDataModel()->getDataDelegate() == mine; }));
    driver.advance(1.0f);
    tapPart(card(mine, 0)->getGridBackground());
    driver.advance(1.0f);
    auto* composer = running<LevelCreateComposer>();
    ASSERT_NE(composer, nullptr);
    drawSquare(composer);
    ASSERT_TRUE(composer->getSaveState());
    tap(composer->getNextButton());
    driver.advance(1.0f);
    auto* saved = running<LevelCreateFinalScreen>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->getTitleLabel()->getString(), "PUZZLE SAVED!");
    EXPECT_TRUE(saved->getInviteButton()->isVisible());
    driver.advance(0.5f);
    // A tap on the saved screen leaves it, and her list, the same object as before, runs again.
    driver.tap(engine::Vec2(360, 900));
    driver.advance(1.0f);
    ASSERT_EQ(running<LevelsCreateMy>(), mine);

    // Back on her list the level goes to the server.
    LevelsMyDataModel* store = mine->getDataModel();
    // Two waits, because the server holds the level before its reply has marked the local item as
    // published. The id is taken only after both.
    ASSERT_TRUE(stepUntil([this] { return serverLevels(ANNA.id).size() == 1; }));
    ASSERT_TRUE(stepUntil([store] {
        LevelCreatedItem* item = store->getLevelItemAtIndex(0);
        bool published = item != nullptr && item->isPublished();
        // The item comes with a reference for the caller, so every poll has to release it, and
        // only after isPublished() has been read.
        if (item != nullptr) {
            item->release();
        }
        return published;
    }));
    const std::string levelId = serverLevels(ANNA.id).front();

    // Boris finds it among his friend's puzzles with her name, plays it and likes it.
    become(borisFolder, BORIS, ANNA);
    auto* friends = push<LevelsCreatedFBFriends>(LevelCreateMenu::FRIENDS_SCREEN_TAG,
                                                 LevelsCreatedFBFriends::OPEN_TRANSITION_TAG);
    // Every reply first: one coming later may fill the list anew under the taps.
    ASSERT_TRUE(stepUntil([friends] {
        return card(friends, 0) != nullptr &&
               engine::HttpClient::getInstance().getUndeliveredCount() == 0;
    }));
    driver.advance(1.0f);
    LevelCreatedCell* annas = card(friends, 0);
    EXPECT_EQ(annas->getLevelItem()->getLevelId(), levelId);
    EXPECT_EQ(annas->getLevelItem()->getUserNameSurnameUppercase(), "ANNA BERG");
    tapPart(annas->getGridBackground());
    tapPart(annas->getLikeButton());
    // This is the count on Boris's own card, which changes at once; the server's count is awaited
    // further down.
    EXPECT_EQ(annas->getLevelItem()->getLikedCount(), 1);
    tapPart(annas->getPlayButton());
    driver.advance(1.5f);
    auto* player = running<LevelCreatorPlayLevel>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->getBoard()->getLevel(), nullptr);
    // The square has one tile in each corner, hence four.
    EXPECT_EQ(player->getBoard()->getTiles().size(), 4u);
    solveByTaps(player->getBoard());
    EXPECT_TRUE(player->getBoard()->isSchemeCorrect());
    // Sets the queued requests going, then polls until the server itself reports one like for the
    // level.
    friends->getDataFriendsFBModel()->getLevelsRequestsDataModel()->checkForRequestQueue(0);
    ASSERT_TRUE(stepUntil([this, levelId] {
        rapidjson::Document reply;
        const auto answer =
            server.call("loop_get_levels", "user_id=" + ANNA.id + "&user_ids=" + ANNA.id);
        reply.Parse(answer.body.c_str());
        return reply.IsObject() && reply["levels"].IsArray() && !reply["levels"].Empty() &&
               reply["levels"][0]["liked"].IsInt() && reply["levels"][0]["liked"].GetInt() == 1;
    }));

    // Anna opens her puzzles again and sees the like.
    become(annasFolder, ANNA, BORIS);
    // A new screen is needed, since become() has reset the director that ran the earlier one.
    mine = push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    ASSERT_TRUE(stepUntil([mine] { return mine->getDataModel()->getDataDelegate() == mine; }));
    driver.advance(1.0f);
    LevelCreatedCell* hers = card(mine, 1);
    ASSERT_NE(hers, nullptr);
    EXPECT_EQ(hers->getLevelItem()->getLikedCount(), 1);

    // She deletes it while the server is away; the deletion waits and reaches it later.
    server.stop();
    tapPart(hers->getGridBackground());
    tapPart(hers->getDeleteButton());
    tapPart(hers->getYesButton());
    auto* removals = mine->getDataModel()->getLevelsToRemoveModel();
    // With no server to answer, the deletion must be noted locally under author and level id.
    // Waiting for that note makes sure it exists before the server returns.
    ASSERT_TRUE(stepUntil([removals, levelId] { return removals->levelExists(ANNA.id, levelId); }));
    server.start();
    // The level is still there after the restart: the server kept its data, and the deletion has
    // not reached it yet.
    ASSERT_EQ(serverLevels(ANNA.id).size(), 1u);
    // Opening the list anew is what gets the waiting deletion sent; the story ends when the server
    // has no level of hers.
    mine = push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    ASSERT_TRUE(stepUntil([this] { return serverLevels(ANNA.id).empty(); }));
}

} // namespace
