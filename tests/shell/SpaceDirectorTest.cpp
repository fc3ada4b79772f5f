/*
 * Checks how SpaceDirector derives the device class, resource folder and scale factors from the
 * frame size held by the engine's Director. Both are singletons, and SpaceDirector remembers the
 * first real size it reads. A test therefore sets the frame size first, and a new size counts only
 * once the old instance is destroyed. The last test covers the time before a view exists, and the
 * session counters.
 */
#include "Space/SpaceDirector.h"
#include "Shell/WorldConfig.h"

#include "engine/Director.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SpaceDirectorTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Runs before and after each test, because a remembered size or a session count would
    // otherwise carry over into the next one.
    static void reset() {
        engine::Director::getInstance().reset();
        SpaceDirector::destroyInstance();
    }
};

} // namespace

// The rows sit on both sides of the width limits: 320 is class 1, 321 and 768 are class 2, 769 is
// class 3. In class 3 the content scale is 1536 / width. In class 2 it is 768 / (0.8 * width), so
// a width of 720 gives 768 / 576, about 1.333.
TEST_F(SpaceDirectorTest, DeviceClassesFollowTheWidth) {
    struct Case {
        float width, height;
        int type;
        const char* folder;
        float contentScale, fontScale, aspect;
        bool fourToThree;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 3, "HDR", 1536.f / 1080, 2.25f, 1080.f / 1920, false},
        {720, 1280, 2, "HD", 768.f / 576, 1.125f, 720.f / 1280, false},
        {320, 480, 1, "SD", 1.25f, 0.565f, 320.f / 480, false},
        {768, 1024, 2, "HD", 768.f / (0.8f * 768), 1.125f, 0.75f, true},
        {400, 700, 2, "HD", 768.f / 320, 1.125f, 400.f / 700, false},
        {1536, 2048, 3, "HDR", 1, 2.25f, 0.75f, true},
        {321, 480, 2, "HD", 768.f / (0.8f * 321), 1.125f, 321.f / 480, false},
        {769, 1024, 3, "HDR", 1536.f / 769, 2.25f, 769.f / 1024, true},
    };
    for (const Case& c : cases) {
        engine::Director::getInstance().setFrameSize({c.width, c.height});
        // Without this the instance would keep the size of the previous row.
        SpaceDirector::destroyInstance();
        std::shared_ptr<SpaceDirector> space = SpaceDirector::getInstance();
        const std::string name = std::to_string(static_cast<int>(c.width)) + "x" +
                                 std::to_string(static_cast<int>(c.height));
        EXPECT_EQ(space->getDeviceSizeType(), c.type) << name;
        EXPECT_EQ(space->getResourceSearchPaths(), std::vector<std::string>{c.folder}) << name;
        EXPECT_FLOAT_EQ(space->getContentScaleFactor(), c.contentScale) << name;
        EXPECT_FLOAT_EQ(space->getFontScaleFactor(), c.fontScale) << name;
        EXPECT_FLOAT_EQ(space->getAspectRatio(), c.aspect) << name;
        EXPECT_EQ(space->isAspectRatio4to3(), c.fourToThree) << name;
    }
}

TEST_F(SpaceDirectorTest, FontSizesFollowFontAndContentScale) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize({720, 1280});
    director.setContentScaleFactor(SpaceDirector::getInstance()->getContentScaleFactor());
    // With numbers: 40 * 1.125 is 45, and divided by a content scale of 1.333 that gives 33.75.
    EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getScaledFontSize(40),
                    40 * 1.125f / (768.f / 576));
    EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getPhysicsParserPtmFactor(), 2 * (768.f / 576));
    EXPECT_EQ(SpaceDirector::platform(), 2);
}

TEST_F(SpaceDirectorTest, DeviceSizeIsReadOnceAViewExists) {
    std::shared_ptr<SpaceDirector> space = SpaceDirector::getInstance();
    // Captures stderr around the one call that should warn, so the log can be searched for the
    // message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(space->getDeviceSize(), engine::Size());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("WARNING. SPACE DIRECTOR GLVIEW is NULL"), std::string::npos);
    // A size of zero would otherwise end up as the divisor in the scale.
    EXPECT_FLOAT_EQ(space->getContentScaleFactor(), 1) << "no view, no infinite scale";

    engine::Director::getInstance().setFrameSize({320, 480});
    // The empty size returned earlier was not remembered, so the same instance picks up the real
    // one as soon as it is there.
    EXPECT_EQ(space->getDeviceSize(), engine::Size(320, 480));
    engine::Director::getInstance().setFrameSize({1080, 1920});
    EXPECT_EQ(space->getDeviceSize(), engine::Size(320, 480)) << "cached after the first read";
    EXPECT_EQ(SpaceDirector::getInstance(), space);

    space->setCompletedLevelsInSession(space->getCompletedLevelsInSession() + 1);
    // The count was raised by one from its current value, so reading 1 also shows that a new
    // instance starts at 0.
    EXPECT_EQ(SpaceDirector::getInstance()->getCompletedLevelsInSession(), 1);
    WorldConfig::getInstance().setPuzzlesSinceInterstitial(4);
    EXPECT_EQ(WorldConfig::getInstance().getPuzzlesSinceInterstitial(), 4);
    // The fixture does not reset WorldConfig, so the test puts the counter back itself.
    WorldConfig::getInstance().setPuzzlesSinceInterstitial(0);
}
