/*
 * Checks the two sliding scene transitions by pushing them on the director and stepping time by
 * hand. Each test starts with one running scene and a second one that slides in. A recording
 * delegate stores the transition's action count at each call, which shows how many of the two
 * scene movements had ended by then. Positions are compared with an easing formula on a screen 400
 * wide.
 */
#include "support/EngineTestSupport.h"

#include "Shell/CustomTransitionSlideInL.h"
#include "Shell/CustomTransitionSlideInR.h"

#include "engine/Scene.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Notes the transition's action count at every call, as screens read it.
class RecordingDelegate : public CustomTransitionDelegate {
public:
    void customTransitionWillStart(TransitionScene* transition) override {
        starts.push_back(countOf(transition));
    }
    void customTransitionDidFinished(TransitionScene* transition) override {
        finishes.push_back(countOf(transition));
        tags.push_back(transition->getTag());
    }
    std::vector<int> starts;
    std::vector<int> finishes;
    std::vector<int> tags;

private:
    // The count is declared on the two slide classes and not on TransitionScene, so the type has
    // to be found first. The delegate may only be given one of these two kinds.
    static int countOf(TransitionScene* transition) {
        if (auto* right = dynamic_cast<CustomTransitionSlideInR*>(transition)) {
            return right->getActionCount();
        }
        return dynamic_cast<CustomTransitionSlideInL*>(transition)->getActionCount();
    }
};

class CustomTransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        first = Scene::create();
        director().runWithScene(first);
        // One frame makes the first scene the running one before a transition is pushed over it.
        driver.step();
        second = Scene::create();
    }

    // Ease-in-out of rate 2.5 at a point of the first half.
    static float easedFirstHalf(float t) { return 0.5f * std::pow(2 * t, 2.5f); }

    Scene* first = nullptr;
    Scene* second = nullptr;
    RecordingDelegate delegate;
};

TEST_F(CustomTransitionTest, SlideFromRightMovesBothScenesLeftAndCountsTheHalves) {
    auto* transition = CustomTransitionSlideInR::create(1.0f, second);
    transition->setTag(15);
    transition->setDelegate(&delegate);
    director().pushScene(transition);
    driver.step();
    // The start is reported twice, once for each scene, and both times before any movement has
    // ended.
    EXPECT_EQ(delegate.starts, (std::vector<int>{0, 0}));
    EXPECT_FALSE(transition->isIncomingOnTop());

    driver.advance(0.25f);
    float moved = 400 * easedFirstHalf(0.25f);
    // The incoming scene starts at 400 and is now near 365, the outgoing one near -35. The
    // tolerance of 8 points leaves room for frame steps.
    EXPECT_NEAR(second->getPositionX(), 400 - moved, 400 * 0.02f);
    EXPECT_NEAR(first->getPositionX(), -moved, 400 * 0.02f);
    EXPECT_TRUE(delegate.finishes.empty());

    driver.advance(0.8f);
    // The time is now 1.05 seconds, just past the duration. The count is raised before the
    // delegate is called, so it reads 1 and then 2, and a screen can wait for 2 to know that both
    // movements are over.
    EXPECT_EQ(delegate.finishes, (std::vector<int>{1, 2}));
    EXPECT_EQ(delegate.tags, (std::vector<int>{15, 15}));
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_EQ(second->getPositionX(), 0);
}

TEST_F(CustomTransitionTest, SlideFromLeftMovesRightAndDrawsTheIncomingSceneOnTop) {
    auto* transition = CustomTransitionSlideInL::create(1.0f, second);
    transition->setDelegate(&delegate);
    director().pushScene(transition);
    driver.step();
    EXPECT_TRUE(transition->isIncomingOnTop());

    driver.advance(0.25f);
    float moved = 400 * easedFirstHalf(0.25f);
    // The mirror image of the slide from the right: the incoming scene is near -365 and the
    // outgoing one near 35.
    EXPECT_NEAR(second->getPositionX(), -400 + moved, 400 * 0.02f);
    EXPECT_NEAR(first->getPositionX(), moved, 400 * 0.02f);

    driver.advance(0.8f);
    EXPECT_EQ(delegate.starts, (std::vector<int>{0, 0}));
    EXPECT_EQ(delegate.finishes, (std::vector<int>{1, 2}));
    EXPECT_EQ(director().getRunningScene(), second);
}

TEST_F(CustomTransitionTest, WorksWithoutDelegateAndWithZeroDuration) {
    auto* transition = CustomTransitionSlideInR::create(0, second);
    // The director drops the transition once the second scene runs. The extra reference keeps it
    // alive so that its count can still be read, and the release below balances it.
    transition->retain();
    director().pushScene(transition);
    driver.step(3);
    EXPECT_EQ(transition->getActionCount(), 2);
    EXPECT_EQ(director().getRunningScene(), second);
    transition->release();
}

TEST_F(CustomTransitionTest, NoSceneGivesNoTransition) {
    EXPECT_EQ(CustomTransitionSlideInR::create(0.45f, nullptr), nullptr);
    EXPECT_EQ(CustomTransitionSlideInL::create(0.45f, nullptr), nullptr);
}

} // namespace
