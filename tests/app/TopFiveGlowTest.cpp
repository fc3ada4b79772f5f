#include "support/ClosedPromotionServer.h"
#include "support/CreatorTest.h"
#include "support/WithNavigator.h"

#include "support/StoresTest.h"

#include "App/MenuLayer.h"
#include "Online/Stores/LevelsTopFiveDataModel.h"
#include "Online/UserInfo.h"

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using engine::Director;

// The main menu's top five button against a real lumora-server: its star glow says whether
// the day's top five is still to be played.
class TopFiveGlowTest : public WithNavigator<CreatorTest> {
protected:
    ClosedPromotionServer promotionServer;

    void SetUp() override {
        WithNavigator::SetUp();
        online = true;
        DeploymentConfig::getInstance().set(DeploymentConfig::API_BASE_ADDRESS, server.apiBase());
    }
    void TearDown() override {
        Director::getInstance().reset();
        engine::mainThreadQueue().drain();
        DeploymentConfig::getInstance().load();
        WithNavigator::TearDown();
    }

    MenuLayer* runMenu() {
        engine::Scene* scene = MenuLayer::createScene();
        Director::getInstance().runWithScene(scene);
        driver.step();
        return dynamic_cast<MenuLayer*>(scene->getChildByTag(MenuLayer::MENU_TAG));
    }

    // Requests for the day's top five id the server has answered so far.
    int infoRequests() const {
        const std::string log = server.log();
        int count = 0;
        for (size_t at = log.find("loop_get_top_level_info"); at != std::string::npos;
             at = log.find("loop_get_top_level_info", at + 1)) {
            ++count;
        }
        return count;
    }

    // Frames run until the server has answered that many requests for the day's id and the
    // game has handled every reply.
    bool stepUntilAnswered(int requests) {
        return stepUntil([&] {
            return infoRequests() >= requests &&
                   engine::HttpClient::getInstance().getUndeliveredCount() == 0;
        });
    }

    // Frames run for a while of real time, long enough for a reply to a request sent now.
    void stepFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            driver.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string todaysTopId() {
        rapidjson::Document reply;
        reply.Parse(server.call("loop_get_top_level_info", "user_id=").body.c_str());
        return reply.IsObject() && reply.HasMember("top_id") && reply["top_id"].IsString()
                   ? reply["top_id"].GetString()
                   : "";
    }

    lumora_testing::LumoraServerProcess server;
};

TEST_F(TopFiveGlowTest, TheGlowLightsForADayNotPlayedYetAndStaysAsItWasOffline) {
    const std::string topId = todaysTopId();
    ASSERT_FALSE(topId.empty());
    // The server logs a request once it has answered it: wait for this one's line.
    ASSERT_TRUE(stepUntil([&] { return infoRequests() >= 1; }));
    const int asked = infoRequests();
    ASSERT_EQ(asked, 1);

    // Offline a new menu asks nothing and shows no glow.
    online = false;
    MenuLayer* menu = runMenu();
    ASSERT_NE(menu, nullptr);
    stepFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(menu->getStarGlow()->isVisible());
    // A dark glow does not pulse: the menu has nothing to animate at rest.
    EXPECT_EQ(menu->getStarGlow()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(infoRequests(), asked);

    // Online the answer lights it: the store holds nothing of that day.
    online = true;
    menu = runMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(stepUntilAnswered(asked + 1));
    EXPECT_EQ(infoRequests(), asked + 1);
    EXPECT_TRUE(menu->getStarGlow()->isVisible());
    EXPECT_EQ(menu->getStarGlow()->getNumberOfRunningActions(), 1u);

    // Coming back to the menu without a connection keeps it lit and asks nothing.
    online = false;
    Director::getInstance().pushScene(engine::Scene::create());
    driver.step();
    Director::getInstance().popScene();
    driver.step();
    stepFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(menu->getStarGlow()->isVisible());
    EXPECT_EQ(infoRequests(), asked + 1);

    // Once a puzzle of the day is played, the next menu leaves it dark.
    auto* store = new LevelsTopFiveDataModel(LevelsTopFiveDataModel::TOP_FIVE_FILE);
    store->setTodayDayId(topId);
    store->savePlayedToday("1", gameplugin::UserInfo::getUserId());
    store->release();
    online = true;
    menu = runMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(stepUntilAnswered(asked + 2));
    EXPECT_EQ(infoRequests(), asked + 2);
    EXPECT_FALSE(menu->getStarGlow()->isVisible());
}

} // namespace
