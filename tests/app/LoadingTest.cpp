/*
 * Plays the opening screen under a driven clock and checks its timeline: the logo appears, plays,
 * fades, and the scene gives way to the tutorial or the menu. The fixture runs the scene, steps
 * one frame and returns the layer. The timed tests then advance the clock and ask which layer the
 * running scene holds, a null answer meaning that another screen is up.
 */
#include "support/ClosedPromotionServer.h"
#include "support/ScreenTest.h"

#include "App/Loading.h"
#include "App/MenuLayer.h"
#include "Classic/Tutorial.h"
#include "Shell/SoundDirector.h"

#include "engine/SkeletonNode.h"
#include "engine/Sprite.h"

namespace {

template <class T> T* layerOf(engine::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

class LoadingTest : public ScreenTest {
protected:
    explicit LoadingTest(int width = 720, int height = 1280) : ScreenTest(width, height) {}

    Loading* start() {
        engine::Scene* scene = Loading::createScene();
        engine::Director::getInstance().runWithScene(scene);
        driver.step();
        return layerOf<Loading>(scene);
    }
    engine::Scene* running() { return driver.getRunningScene(); }

    ClosedPromotionServer promotionServer;
};

TEST_F(LoadingTest, LogoPlaysOnTheBlueAndFadesOut) {
    Loading* loading = start();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getBackground()->getColor(), engine::Color3B(60, 109, 213));
    EXPECT_EQ(loading->getBackground()->getContentSize(), engine::Size(720, 1280));
    engine::SkeletonNode* logo = loading->getAnimation();
    ASSERT_NE(logo, nullptr);
    // On a 720 wide screen this is 180 / 1180, about 0.153.
    EXPECT_FLOAT_EQ(logo->getSkeletonScale(), 720 * 0.25f / 1180);
    EXPECT_NEAR(logo->getPositionX(), 360, 0.01f);
    EXPECT_EQ(logo->getAnimator().getAnimation(0), nullptr);

    driver.advance(0.5f);
    ASSERT_NE(logo->getAnimator().getAnimation(0), nullptr);
    EXPECT_EQ(logo->getAnimator().getAnimation(0)->name, "START");
    // 0.5 + 3.1 s finds the logo still opaque; 0.25 s later it is about half faded, with 12 levels
    // to spare for where the frames fall.
    driver.advance(3.1f);
    EXPECT_EQ(logo->getOpacity(), 255);
    driver.advance(0.25f);
    EXPECT_NEAR(logo->getOpacity(), 128, 12);
    EXPECT_EQ(layerOf<Loading>(running()), loading);
}

TEST_F(LoadingTest, FirstStartLeadsToTheTutorial) {
    start();
    driver.advance(4.0f);
    EXPECT_NE(layerOf<Loading>(running()), nullptr);
    // Still loading at 4.0 s and gone by 4.2 s, so the change of scene falls between the two.
    driver.advance(0.2f);
    EXPECT_EQ(layerOf<Loading>(running()), nullptr);
    EXPECT_NE(layerOf<Tutorial>(running()), nullptr);
}

TEST_F(LoadingTest, LaterStartsLeadToTheMenu) {
    // Written before the screen starts, so that the setting is there whenever it is read.
    engine::SettingsStore::getInstance().setBoolForKey("tutorialDone", true);
    start();
    driver.advance(4.2f);
    EXPECT_NE(layerOf<MenuLayer>(running()), nullptr);
    EXPECT_EQ(layerOf<Tutorial>(running()), nullptr);
}

TEST_F(LoadingTest, LogoEventsPlayTheirSounds) {
    struct Case {
        const char* name;
        int sound;
    } cases[] = {
        {"1", SOUND_ROTATE}, {"2", SOUND_ROTATE}, {"3", SOUND_LOGO}, {"4", 0}, {"", 0}, {"x", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Loading::soundForEvent(c.name), c.sound) << c.name;
    }
}

class TabletLoadingTest : public LoadingTest {
protected:
    TabletLoadingTest() : LoadingTest(768, 1024) {}
};

TEST_F(TabletLoadingTest, LogoWidensOnFourToThreeScreens) {
    Loading* loading = start();
    ASSERT_NE(loading->getAnimation(), nullptr);
    // The 4:3 screen takes a further factor of 0.75: about 0.122 instead of 0.163.
    EXPECT_FLOAT_EQ(loading->getAnimation()->getSkeletonScale(), 768 * 0.25f / 1180 * 0.75f);
}

} // namespace
