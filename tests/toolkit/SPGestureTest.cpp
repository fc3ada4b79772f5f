/*
 * Drives SPGesture with synthetic touches and checks which callbacks fire, in what number and with
 * what values. The fixture hangs one gesture on a layer in the scene and collects swipes, taps and
 * ends, which the tests compare after each touch. Touches travel from the topmost node down until
 * a gesture claims them, and a gesture without a begin callback claims its touch. The later tests
 * add further gestures above the fixture's own to show this order.
 */
#include "support/ToolkitTestSupport.h"

#include "Space/SPGesture.h"

#include "engine/Layer.h"

#include <memory>
#include <vector>

using engine::Vec2;

namespace {

// A full-screen node with a gesture that records what it reports.
class GestureTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        node = engine::Layer::create();
        scene->addChild(node);
        gesture = std::make_unique<SPGesture>(node);
        gesture->setSwipeCallBack([this](SPGesture::direction d) { swipes.push_back(d); });
        gesture->setTouchDownCallback([this](Vec2 at) { taps.push_back(at); });
        gesture->setEndCallback([this](engine::Touch*, engine::Event*) { ++ends; });
    }
    // The gesture goes first because it was built on a node that belongs to the scene the base
    // class tears down.
    void TearDown() override {
        gesture.reset();
        ToolkitTest::TearDown();
    }

    engine::Node* node = nullptr;
    std::unique_ptr<SPGesture> gesture;
    std::vector<SPGesture::direction> swipes;
    std::vector<Vec2> taps;
    int ends = 0;
};

} // namespace

// The test screen is 720 points wide, so the threshold is 720 / 10 = 72.
TEST_F(GestureTest, MaxSwipeDistanceIsATenthOfTheScreenWidth) {
    EXPECT_FLOAT_EQ(gesture->getMaxSwipeDistance(), 72);
}

TEST_F(GestureTest, EachDirectionIsReportedOncePerTouchAndStopsTheTap) {
    const Vec2 start(360, 640);
    struct Case {
        Vec2 move;
        SPGesture::direction expected;
    };
    // A move of 80 is past the threshold of 72 and its half, 40, is not. Up is positive y. In the
    // last case both 100 and 90 are past it, and the horizontal part wins.
    const Case cases[] = {
        {{80, 0}, SPGesture::DIRECTION_RIGHT},
        {{-80, 0}, SPGesture::DIRECTION_LEFT},
        {{0, 80}, SPGesture::DIRECTION_UP},
        {{0, -80}, SPGesture::DIRECTION_DOWN},
        // Across is tested before along.
        {{-100, -90}, SPGesture::DIRECTION_LEFT},
    };
    for (const Case& c : cases) {
        swipes.clear();
        taps.clear();
        driver.touchBegan(start);
        driver.touchMoved(start + c.move * 0.5f);
        EXPECT_TRUE(swipes.empty()) << "not yet past the threshold";
        driver.touchMoved(start + c.move);
        // Once a swipe is reported, neither going further nor turning back past the start may
        // report another during the same touch.
        driver.touchMoved(start + c.move * 2);
        driver.touchMoved(start - c.move * 2);
        driver.touchEnded(start - c.move * 2);
        ASSERT_EQ(swipes.size(), 1u);
        EXPECT_EQ(swipes[0], c.expected);
        EXPECT_TRUE(taps.empty());
    }
    // The end callback runs for swiped touches too, once for each of the five cases; this counter
    // is not cleared between them.
    EXPECT_EQ(ends, 5);
}

TEST_F(GestureTest, ATouchWithoutSwipeTapsAtItsEndAndMeasuresTheMove) {
    driver.touchBegan({100, 100});
    driver.touchMoved({130, 140});
    // The move is (30, 40), so the distance is sqrt(900 + 1600) = 50, which stays below 72 and
    // leaves the touch a tap.
    EXPECT_FLOAT_EQ(gesture->getDidMoveFromBeginDistance(), 50);
    driver.touchEnded({130, 140});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], Vec2(130, 140));
    EXPECT_TRUE(swipes.empty());

    driver.touchBegan({100, 100});
    EXPECT_FLOAT_EQ(gesture->getDidMoveFromBeginDistance(), 0) << "a new touch starts again";
    driver.touchCancelled({100, 100});
    EXPECT_EQ(taps.size(), 2u) << "a cancel ends the touch like a release";
}

TEST_F(GestureTest, TheBeginCallbackDecidesAndAClaimedTouchIsSwallowed) {
    // A second gesture on a node drawn above the first is asked first.
    engine::Node* above = engine::Layer::create();
    // Z-order 1 puts this node above the fixture's, which has the default order 0.
    scene->addChild(above, 1);
    SPGesture top(above);
    bool claim = true;
    int topBegins = 0;
    top.setBeginCallback([&](engine::Touch*, engine::Event*) {
        ++topBegins;
        return claim;
    });

    driver.tap({10, 10});
    EXPECT_EQ(topBegins, 1);
    EXPECT_TRUE(taps.empty()) << "the touch claimed above reaches nothing below";

    claim = false;
    driver.tap({10, 10});
    EXPECT_EQ(topBegins, 2);
    EXPECT_EQ(taps.size(), 1u) << "a refused touch goes on to the node below";
}

TEST_F(GestureTest, ACallbackMayRemoveTheNodeItBelongsTo) {
    // The node owns a gesture whose end callback drops the node.
    struct Owner : engine::Layer {
        std::unique_ptr<SPGesture> gesture;
    };
    auto* owner = new Owner();
    owner->init();
    owner->autorelease();
    owner->gesture = std::make_unique<SPGesture>(owner);
    bool tapped = false;
    // The end callback takes the node, and with it the owner of the running gesture, out of the
    // scene in the middle of the release.
    owner->gesture->setEndCallback(
        [owner](engine::Touch*, engine::Event*) { owner->removeFromParent(); });
    owner->gesture->setTouchDownCallback([&](Vec2) { tapped = true; });
    scene->addChild(owner, 2);
    driver.step();

    driver.tap({20, 20});
    EXPECT_TRUE(tapped) << "the rest of the release still runs";
    // Reads the node after its removal, so it has to stay alive past the tap that removed it.
    EXPECT_EQ(owner->getParent(), nullptr);
    driver.step();
}
