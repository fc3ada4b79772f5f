/*
 * Drives the level list screens, My Puzzles, the favourites and the lounge that leads to them,
 * through taps, simulated time and direct calls. A test first prepares what the screen will find,
 * such as the stored levels' file, the Facebook identity or the slot count, and only then creates
 * the screen. The first tests check behaviour at one screen size: sign-in limits, deletion,
 * unanswered requests and logging out. The later ones check layout and run once for each screen
 * shape.
 */
#include "support/CreatorTest.h"
#include "support/ScreenShapes.h"

#include "support/StoresTest.h"

#include "Creator/FbShowNameTrigger.h"
#include "Creator/LevelCreateFavourites.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatedCell.h"
#include "Creator/LevelsCreateMy.h"
#include "Creator/PleaseLoginFb.h"
#include "Online/LevelCreatedItem.h"
#include "Online/Stores/LevelsCreatedModel.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Online/UserInfo.h"
#include "Shell/CheckInternetLayer.h"
#include "Shell/LumButton.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

#include <string>

namespace {

// A closed 2 x 2 square of corners.
constexpr const char* SQUARE =
    R"("data":[{"type":1,"column":0,"row":0,"lastRotation":90},)"
    R"({"type":1,"column":1,"row":0,"lastRotation":180},)"
    R"({"type":1,"column":0,"row":1},{"type":1,"column":1,"row":1,"lastRotation":270}],)"
    R"("staticColor":3)";

// Fixture for both groups of tests. It supplies the stored levels, a pushed screen and access to
// its cards.
class LevelListsTest : public CreatorTest {
protected:
    // The default size serves the plain tests; the parameters let a derived fixture choose another
    // one.
    explicit LevelListsTest(int width = 720, int height = 1280) : CreatorTest(width, height) {}
    void TearDown() override {
        // Removes the Facebook service a test may have installed, so that the next test does not
        // start signed in.
        FacebookService::install(nullptr);
        CreatorTest::TearDown();
    }

    // The stored levels' file: one level per flag, published or not, oldest first.
    static void storeLevels(const std::vector<bool>& published) {
        // Ids combine the kind and the position in the list: {true, false, true} gives server0,
        // local1 and server2. Tests rely on these names to tell which levels are left.
        std::string levels;
        for (size_t i = 0; i < published.size(); ++i) {
            levels += std::string(levels.empty() ? "" : ",") + "{" + SQUARE + R"(,"level_id":")" +
                      (published[i] ? "server" : "local") + std::to_string(i) +
                      R"(","is_published":)" + (published[i] ? "1" : "0") +
                      R"(,"is_favourited":0,"is_liked":0,"liked":0,"played":0})";
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // A failed write ends only this function, not the test that called it.
        ASSERT_TRUE(
            files.writeStringToFile(R"({"levels":[)" + levels + "]}",
                                    files.getWritablePath() + LevelsMyDataModel::FILE_NAME));
    }

    // A screen pushed over a plain scene the way the lounge does, its slide ended.
    template <class Screen> Screen* push(int screenTag, int transitionTag) {
        show(engine::Layer::create());
        Screen* screen = Screen::create();
        LevelCreateLayer::pushScreen(screen, screenTag, transitionTag, screen);
        driver.advance(1.0f);
        return screen;
    }

    // On My Puzzles item 0 is the create card, so the levels start at item 1, newest first. The
    // result is null when there is no such cell at that index.
    LevelCreatedCell* card(LevelsCreateMy* screen, int item) {
        return dynamic_cast<LevelCreatedCell*>(screen->getCollectionView()->getCellAt(0, item));
    }
    // A part's position is in its parent's space, so the parent converts it. The wait afterwards
    // gives the tap time to take effect before a test taps the next part.
    void tapPart(engine::Sprite* part) {
        driver.tap(part->getParent()->convertToWorldSpace(part->getPosition()));
        driver.advance(0.2f);
    }
    // The first child of the running scene, or null when there is no scene or it is empty. Tests
    // cast it to find out which screen is open.
    engine::Node* runningScreen() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front()
                                                                 : nullptr;
    }
};

// Checks both sides of the limit: nine stored levels still let the editor open, ten do not, and
// the bar's text changes at the same point.
TEST_F(LevelListsTest, TenLevelsNeedASignInBeforeTheEditorOpens) {
    const struct {
        int levels;
        bool editorOpens;
        const char* barText;
    } cases[] = {{9, true, LevelsCreateMy::LOGIN_TEXT}, {10, false, LevelsCreateMy::MORE_TEXT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        // Flags of false make all the levels local ones that were never published.
        storeLevels(std::vector<bool>(static_cast<size_t>(c.levels), false));
        LevelsCreateMy* screen =
            push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
        EXPECT_EQ(screen->getPleaseLoginBar()->getTitleLabel()->getString(), c.barText);
        // Item 0 is the create card, and a tap on its background asks for the editor.
        tapPart(card(screen, 0)->getGridBackground());
        // Time for the change of screen, so that the check sees the editor and not the list being
        // left.
        driver.advance(1.0f);
        EXPECT_EQ(dynamic_cast<LevelCreateComposer*>(runningScreen()) != nullptr, c.editorOpens);
    }
}

// Of local0, local1 and local2 the last is the newest and comes right after the create card.
// Deleting it must move local1 up to item 1 and leave the create card at item 0.
TEST_F(LevelListsTest, DeletingTheNewestLevelKeepsTheCreateCardFirst) {
    storeLevels({false, false, false});
    LevelsCreateMy* screen =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    LevelCreatedCell* newest = card(screen, 1);
    ASSERT_EQ(newest->getLevelItem()->getLevelId(), "local2");
    // The card has to be selected first, since delete and then the yes answer only come up on a
    // selected card.
    tapPart(newest->getGridBackground());
    ASSERT_TRUE(newest->getIsActive());
    tapPart(newest->getDeleteButton());
    tapPart(newest->getYesButton());
    // Gives the list time to close the gap. The cards are looked up again below, because the old
    // pointer may no longer stand for the same item.
    driver.advance(1.0f);
    EXPECT_EQ(screen->getDataModel()->getLevelsCount(), 2);
    EXPECT_NE(card(screen, 0)->getLevelItem()->getIsCreateLevel(), 0);
    EXPECT_EQ(card(screen, 1)->getLevelItem()->getLevelId(), "local1");
}

// With an empty Facebook id the levels request never goes out; the list used to wait for it
// for ever.
TEST_F(LevelListsTest, AnUnansweredLevelsRequestEndsTheWaitAfterTwentyRounds) {
    online = true;
    lumora_testing::LumoraServerProcess server;
    // Stopped straight away, so the address is well formed but nobody answers there.
    server.stop();
    DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
    storeLevels({false});
    FacebookService::install(std::make_unique<FixedFacebookIdentity>(true, ""));
    LevelsCreateMy* screen =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    // push has already let one second pass, so this is 21 seconds after opening and the model must
    // still have no delegate. After 20 more, 41 in all, the wait must be over.
    driver.advance(20.0f);
    EXPECT_EQ(screen->getDataModel()->getDataDelegate(), nullptr);
    driver.advance(20.0f);
    // The screen becoming the model's delegate marks the end of the wait; from then on the stored
    // level must be in the list.
    EXPECT_EQ(screen->getDataModel()->getDataDelegate(), screen);
    // A missing card stops the test here, as the next line reads through the pointer.
    ASSERT_NE(card(screen, 1), nullptr);
    EXPECT_EQ(card(screen, 1)->getLevelItem()->getLevelId(), "local0");
    DeploymentConfig::getInstance().load();
}

// A favourites list that got no reply used to set the used slots to 0, so the limit of 100
// could be passed.
TEST_F(LevelListsTest, FavouriteSlotsChangeOnlyWithAReply) {
    online = true;
    lumora_testing::LumoraServerProcess server;
    server.stop();
    DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
    // A value other than 0, set before the screen opens, so that a reset by the unanswered request
    // would be noticed.
    gameplugin::UserInfo::setFavouritedPuzzles(7);
    auto* screen = push<LevelCreateFavourites>(LevelCreateMenu::FAVOURITES_SCREEN_TAG,
                                               LevelCreateFavourites::OPEN_TRANSITION_TAG);
    // Long enough for the screen to give up on the reply. It must then report the missing
    // connection and leave the "no favourites yet" note hidden.
    driver.advance(35.0f);
    EXPECT_FALSE(screen->getNoFavouritesYet()->isVisible()) << "unknown, not none";
    EXPECT_TRUE(screen->getNoConnectionLayer()->isVisible());
    EXPECT_EQ(gameplugin::UserInfo::getFavouritedPuzzles(), 7);
    DeploymentConfig::getInstance().load();
}

// Logging out used to empty the file, losing levels that exist nowhere else.
TEST_F(LevelListsTest, LoggingOutKeepsTheLevelsNeverPublished) {
    // Gives server0, local1 and server2; only the unpublished local1 should outlive the logout.
    storeLevels({true, false, true});
    FacebookService::install(std::make_unique<FriendlyFacebook>(true, "100"));
    LevelCreateMenu* lounge = LevelCreateMenu::create();
    show(lounge);
    lounge->didSelectFbLogOutButton();
    driver.advance(1.0f);
    EXPECT_FALSE(FacebookService::getInstance()->isLoggedIn());
    // A new model reads the file from scratch, so the check covers what was saved and not what the
    // lounge still holds in memory.
    auto* store = new LevelsMyDataModel(LevelsMyDataModel::FILE_NAME);
    ASSERT_EQ(store->getLevelsCount(), 1);
    LevelCreatedItem* kept = store->getLevelItemAtIndex(0);
    EXPECT_EQ(kept->getLevelId(), "local1");
    // The item handed out above is released by the caller, and so is the model made with new.
    kept->release();
    store->release();
}

using CreatorLayoutTest = AtEveryShape<LevelListsTest>;

// "FRIEND PUZZLES" under its button near the edge used to run off a 720 x 1280 screen.
TEST_P(CreatorLayoutTest, TheLoungesButtonNamesStayOnTheScreen) {
    LevelCreateMenu* lounge = LevelCreateMenu::create();
    show(lounge);
    driver.advance(1.0f);
    const float screenWidth = engine::Director::getInstance().getVisibleSize().width;
    int names = 0;
    // The layer holds the buttons as well as their names, so the cast picks out the labels.
    for (engine::Node* node : lounge->getButtonsLayer()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label == nullptr) {
            continue;
        }
        ++names;
        const engine::Rect box = label->getBoundingBox();
        // The box is in the parent's space, so its origin is converted. The width is added
        // unconverted, which is right as long as the layer is not scaled.
        const float left = label->getParent()->convertToWorldSpace(box.origin).x;
        EXPECT_GE(left, 0) << label->getString();
        EXPECT_LE(left + box.size.width, screenWidth) << label->getString();
    }
    // Without the count the test would pass with no label found, as the loop would check nothing.
    EXPECT_EQ(names, 3) << "the names of the three buttons";
}

// On a 768 x 1024 screen the show-name buttons used to cover the panel's title.
TEST_P(CreatorLayoutTest, TheShowNameButtonsStayUnderTheTitle) {
    LevelsCreateMy* screen = LevelsCreateMy::create();
    show(screen);
    FbShowNameTrigger* panel = screen->getFbShowNameTrigger();
    ASSERT_NE(panel, nullptr);
    // Bounding boxes are in their parent's coordinates, and these are compared without conversion.
    // With y pointing up, a button below the title has its top at or under the title's bottom
    // edge.
    const engine::Rect title = panel->getTitle()->getBoundingBox();
    for (LumButton* answer : {panel->getYes(), panel->getNo()}) {
        const engine::Rect box = answer->getBoundingBox();
        EXPECT_LE(box.getMaxY(), title.getMinY());
        // Keeps the buttons from leaving at the bottom while they make room for the title.
        EXPECT_GE(box.getMinY(), 0);
    }
}

// The three names share one size and none runs under a button (on a 320 x 480 screen
// "MY PUZZLES" ran under both side buttons, and each name was shrunk on its own).
TEST_P(CreatorLayoutTest, TheLoungesButtonNamesShareOneSizeClearOfTheButtons) {
    LevelCreateMenu* lounge = LevelCreateMenu::create();
    show(lounge);
    driver.advance(1.0f);
    std::vector<engine::Label*> names;
    for (engine::Node* node : lounge->getButtonsLayer()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) {
            names.push_back(label);
        }
    }
    // An empty list would make the loop check nothing.
    ASSERT_FALSE(names.empty());
    for (engine::Label* name : names) {
        EXPECT_FLOAT_EQ(name->getFontSize(), names.front()->getFontSize()) << name->getString();
        // The font size alone must do the fitting: a label scaled down would look smaller than its
        // neighbours while reporting the same size.
        EXPECT_FLOAT_EQ(name->getScale(), 1) << name->getString();
        // Each name is held against all three buttons and not just its own, since a wide name can
        // reach under a neighbour.
        for (LumButton* button : {lounge->getMyLevelsButton(), lounge->getFriendLevelsButton(),
                                  lounge->getFavouritesButton()}) {
            EXPECT_FALSE(overlap(screenBox(name), screenBox(button)))
                << name->getString() << " " << screenBox(name) << " under " << screenBox(button);
        }
    }
}

// A long name in the signed-in bar ends in an ellipsis before LOG OUT, cut between
// characters.
TEST_P(CreatorLayoutTest, ALongNameInTheBarEndsBeforeLogOut) {
    FacebookService::install(std::make_unique<FriendlyFacebook>(true, "100"));
    // The accented letters take two bytes each in UTF-8, so a cut made by bytes could split one.
    // The name is set before the lounge is created.
    LevelsCreatedModel::setMyFacebookInfo("Maximiliano Zoë", "Fernández de la Cruz Ñúñez");
    LevelCreateMenu* lounge = LevelCreateMenu::create();
    show(lounge);
    driver.advance(1.0f);
    engine::Label* name = lounge->getUserNameLabel();
    const std::string shown = name->getString();
    // rfind with position 0 tests for a prefix. The bar shows capitals, and the whole first name
    // must survive on every shape.
    EXPECT_EQ(shown.rfind("MAXIMILIANO", 0), 0u) << shown;
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
    EXPECT_LT(screenBox(name).getMaxX(), drawnScreenBox(lounge->getLogOutButton()).getMinX())
        << screenBox(name);
}

// With two lines the bar's button used to end below the screen, and on a 320 x 480 screen
// the title ran from edge to edge.
TEST_P(CreatorLayoutTest, TheLoginBarsTitleAndButtonStayOnTheScreen) {
    // Ten levels bring up the longer text, the harder one to fit; the assertion below makes sure
    // that it is the one measured.
    storeLevels(std::vector<bool>(10, false));
    LevelsCreateMy* screen =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    PleaseLoginFb* bar = screen->getPleaseLoginBar();
    ASSERT_EQ(bar->getTitleLabel()->getString(), LevelsCreateMy::MORE_TEXT);
    driver.advance(1.0f);
    // Leaves a margin of 2% at either side and none above or below. On a screen 320 wide the title
    // and button must lie between 6.4 and 313.6.
    const engine::Rect screenArea(0.02f * width(), 0, 0.96f * width(), height());
    const engine::Rect title = screenBox(bar->getTitleLabel());
    const engine::Rect button = screenBox(bar->getFbLoginButton());
    EXPECT_TRUE(inside(screenArea, title)) << title;
    EXPECT_TRUE(inside(screenArea, button)) << button;
    EXPECT_TRUE(inside(screenBox(bar), title)) << title << " on " << screenBox(bar);
    EXPECT_FALSE(overlap(title, button)) << title << " " << button;
}

// Scrolling through the list leaves the bar at the bottom; only a pull past either end
// moves it (a fifth of the pull past the end, all of a pull past the top).
TEST_P(CreatorLayoutTest, TheLoginBarFollowsOnlyAPullPastTheEnds) {
    // Nine levels and the create card make a list longer than the screen, which is asserted below;
    // without that there would be no halfway position to test.
    storeLevels(std::vector<bool>(9, false));
    LevelsCreateMy* screen =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    PleaseLoginFb* bar = screen->getPleaseLoginBar();
    ASSERT_TRUE(bar->isShown());
    SPCollectionView* view = screen->getCollectionView();
    ASSERT_GT(view->getMaxBottom(), view->getMaxTop()) << "the list is longer than the screen";
    // The bar's resting height, from which the expected positions are counted.
    const float shown = bar->getShowPoint().y;
    // Within the list the bar rests. A pull of 100 past the end lifts it by 100 / 5 = 20, and one
    // of 50 past the top lowers it by the full 50.
    const struct {
        const char* name;
        float containerY;
        float barY;
    } cases[] = {{"at the top", view->getMaxTop(), shown},
                 {"halfway", 0.5f * (view->getMaxTop() + view->getMaxBottom()), shown},
                 {"at the end", view->getMaxBottom(), shown},
                 {"pulled past the end", view->getMaxBottom() + 100, shown + 20},
                 {"pulled past the top", view->getMaxTop() - 50, shown - 50}};
    for (const auto& c : cases) {
        // Calls the scroll callback directly with a container position, so any pull can be tested
        // without simulating a drag.
        screen->didScrollViewContainerSetPosition(view, {0, c.containerY});
        EXPECT_NEAR(bar->getPositionY(), c.barY, 0.01f) << c.name;
    }
}

// On a 320 x 480 screen the favourites' title ran into its slot count.
TEST_P(CreatorLayoutTest, TheFavouritesTitleEndsBeforeItsSlotCount) {
    // All slots used, so the count is shown at its largest and leaves the title the least room.
    gameplugin::UserInfo::setFavouritedPuzzles(gameplugin::UserInfo::maxFavouritePuzzles());
    auto* screen = push<LevelCreateFavourites>(LevelCreateMenu::FAVOURITES_SCREEN_TAG,
                                               LevelCreateFavourites::OPEN_TRANSITION_TAG);
    // Writes the slot count into the label again before it is measured.
    screen->updateSlotsLabel();
    const engine::Rect title = screenBox(screen->getTitleLabel());
    const engine::Rect slots = screenBox(screen->getSlotsLabel());
    EXPECT_FALSE(overlap(title, slots)) << title << " " << slots;
    EXPECT_TRUE(inside(engine::Rect(0, 0, width(), height()), slots)) << slots;
}

// Runs the TEST_P tests above once for each entry of SCREEN_SHAPES; the TEST_F tests keep to the
// fixture's default size.
INSTANTIATE_TEST_SUITE_P(Shapes, CreatorLayoutTest, ::testing::ValuesIn(SCREEN_SHAPES), shapeName);

} // namespace
