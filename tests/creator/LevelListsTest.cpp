#include "CreatorTest.h"

#include "../stores/StoresTest.h"

#include "Creator/FbShowNameTrigger.h"
#include "Creator/LevelCreateFavourites.h"
#include "Creator/LevelCreateMenu.h"
#include "Creator/LevelCreatedCell.h"
#include "Creator/LevelsCreateMy.h"
#include "Creator/PleaseLoginFb.h"
#include "Online/LevelCreatedItem.h"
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

class LevelListsTest : public CreatorTest {
protected:
    void TearDown() override {
        FacebookService::install(nullptr);
        CreatorTest::TearDown();
    }

    // The stored levels' file: one level per flag, published or not, oldest first.
    static void storeLevels(const std::vector<bool>& published) {
        std::string levels;
        for (size_t i = 0; i < published.size(); ++i) {
            levels += std::string(levels.empty() ? "" : ",") + "{" + SQUARE + R"(,"level_id":")" +
                      (published[i] ? "server" : "local") + std::to_string(i) +
                      R"(","is_published":)" + (published[i] ? "1" : "0") +
                      R"(,"is_favourited":0,"is_liked":0,"liked":0,"played":0})";
        }
        engine::FileUtils& files = engine::FileUtils::getInstance();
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

    LevelCreatedCell* card(LevelsCreateMy* screen, int item) {
        return dynamic_cast<LevelCreatedCell*>(screen->getCollectionView()->getCellAt(0, item));
    }
    void tapPart(engine::Sprite* part) {
        driver.tap(part->getParent()->convertToWorldSpace(part->getPosition()));
        driver.advance(0.2f);
    }
    engine::Node* runningScreen() {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front()
                                                                 : nullptr;
    }
};

TEST_F(LevelListsTest, TenLevelsNeedASignInBeforeTheEditorOpens) {
    const struct {
        int levels;
        bool editorOpens;
        const char* barText;
    } cases[] = {{9, true, LevelsCreateMy::LOGIN_TEXT}, {10, false, LevelsCreateMy::MORE_TEXT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        storeLevels(std::vector<bool>(static_cast<size_t>(c.levels), false));
        LevelsCreateMy* screen =
            push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
        EXPECT_EQ(screen->getPleaseLoginBar()->getTitleLabel()->getString(), c.barText);
        tapPart(card(screen, 0)->getGridBackground());
        driver.advance(1.0f);
        EXPECT_EQ(dynamic_cast<LevelCreateComposer*>(runningScreen()) != nullptr, c.editorOpens);
    }
}

TEST_F(LevelListsTest, DeletingTheNewestLevelKeepsTheCreateCardFirst) {
    storeLevels({false, false, false});
    LevelsCreateMy* screen =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    LevelCreatedCell* newest = card(screen, 1);
    ASSERT_EQ(newest->getLevelItem()->getLevelId(), "local2");
    tapPart(newest->getGridBackground());
    ASSERT_TRUE(newest->getIsActive());
    tapPart(newest->getDeleteButton());
    tapPart(newest->getYesButton());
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
    server.stop();
    DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
    storeLevels({false});
    FacebookService::install(std::make_unique<FixedFacebookIdentity>(true, ""));
    LevelsCreateMy* screen =
        push<LevelsCreateMy>(LevelsCreateMy::SCREEN_TAG, LevelsCreateMy::OPEN_TRANSITION_TAG);
    driver.advance(20.0f);
    EXPECT_EQ(screen->getDataModel()->getDataDelegate(), nullptr);
    driver.advance(20.0f);
    EXPECT_EQ(screen->getDataModel()->getDataDelegate(), screen);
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
    gameplugin::UserInfo::setFavouritedPuzzles(7);
    auto* screen = push<LevelCreateFavourites>(LevelCreateMenu::FAVOURITES_SCREEN_TAG,
                                               LevelCreateFavourites::OPEN_TRANSITION_TAG);
    driver.advance(35.0f);
    EXPECT_FALSE(screen->getNoFavouritesYet()->isVisible()) << "unknown, not none";
    EXPECT_TRUE(screen->getNoConnectionLayer()->isVisible());
    EXPECT_EQ(gameplugin::UserInfo::getFavouritedPuzzles(), 7);
    DeploymentConfig::getInstance().load();
}

// Logging out used to empty the file, losing levels that exist nowhere else.
TEST_F(LevelListsTest, LoggingOutKeepsTheLevelsNeverPublished) {
    storeLevels({true, false, true});
    FacebookService::install(std::make_unique<FriendlyFacebook>(true, "100"));
    LevelCreateMenu* lounge = LevelCreateMenu::create();
    show(lounge);
    lounge->didSelectFbLogOutButton();
    driver.advance(1.0f);
    EXPECT_FALSE(FacebookService::getInstance()->isLoggedIn());
    auto* store = new LevelsMyDataModel(LevelsMyDataModel::FILE_NAME);
    ASSERT_EQ(store->getLevelsCount(), 1);
    LevelCreatedItem* kept = store->getLevelItemAtIndex(0);
    EXPECT_EQ(kept->getLevelId(), "local1");
    kept->release();
    store->release();
}

struct ScreenSize {
    int width;
    int height;
};

class CreatorLayoutTest : public CreatorTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CreatorLayoutTest() : CreatorTest(GetParam().width, GetParam().height) {}
};

// "FRIEND PUZZLES" under its button near the edge used to run off a 720 x 1280 screen.
TEST_P(CreatorLayoutTest, TheLoungesButtonNamesStayOnTheScreen) {
    LevelCreateMenu* lounge = LevelCreateMenu::create();
    show(lounge);
    driver.advance(1.0f);
    const float screenWidth = engine::Director::getInstance().getVisibleSize().width;
    int names = 0;
    for (engine::Node* node : lounge->getButtonsLayer()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label == nullptr) {
            continue;
        }
        ++names;
        const engine::Rect box = label->getBoundingBox();
        const float left = label->getParent()->convertToWorldSpace(box.origin).x;
        EXPECT_GE(left, 0) << label->getString();
        EXPECT_LE(left + box.size.width, screenWidth) << label->getString();
    }
    EXPECT_EQ(names, 3) << "the names of the three buttons";
}

// On a 768 x 1024 screen the show-name buttons used to cover the panel's title.
TEST_P(CreatorLayoutTest, TheShowNameButtonsStayUnderTheTitle) {
    LevelsCreateMy* screen = LevelsCreateMy::create();
    show(screen);
    FbShowNameTrigger* panel = screen->getFbShowNameTrigger();
    ASSERT_NE(panel, nullptr);
    const engine::Rect title = panel->getTitle()->getBoundingBox();
    for (LumButton* answer : {panel->getYes(), panel->getNo()}) {
        const engine::Rect box = answer->getBoundingBox();
        EXPECT_LE(box.getMaxY(), title.getMinY());
        EXPECT_GE(box.getMinY(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, CreatorLayoutTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{768, 1024}),
                         [](const ::testing::TestParamInfo<ScreenSize>& shown) {
                             return std::to_string(shown.param.width) + "x" +
                                    std::to_string(shown.param.height);
                         });

} // namespace
