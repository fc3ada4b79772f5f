/*
 * Checks the easing curves first as plain functions and then through the actions that use them.
 * One table of sample points serves two tests: the first compares values along each curve, the
 * second its two ends. The remaining tests run eased moves in a scene, where a node's position
 * shows which curve value reached the inner action.
 */
#include "support/EngineTestSupport.h"

#include "engine/Actions.h"
#include "engine/Easing.h"
#include "engine/Scene.h"

#include <functional>

using namespace engine;

namespace {

// One sample of a curve: the function with its rate or period already bound, the time t from 0 to
// 1, and the value expected there.
struct EaseCase {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected; // from the published equation
};

// The power rows can be worked out by hand: 0.3 to the power 2.5 is 0.049295, and easing out uses
// the inverse exponent, so 0.1 to the power 0.4 is 0.398107. Elastic values may leave the range
// from 0 to 1. The four bounce samples fall in the four separate arcs of that curve, so each
// branch is covered.
const EaseCase EASE_CASES[] = {
    {"in 2.5", [](float t) { return easing::powerIn(t, 2.5f); }, 0.3f, 0.049295f},
    {"in 2.5", [](float t) { return easing::powerIn(t, 2.5f); }, 0.8f, 0.572433f},
    {"out 2.5", [](float t) { return easing::powerOut(t, 2.5f); }, 0.1f, 0.398107f},
    {"out 2.5", [](float t) { return easing::powerOut(t, 2.5f); }, 0.5f, 0.757858f},
    {"in-out 2.5", [](float t) { return easing::powerInOut(t, 2.5f); }, 0.3f, 0.139427f},
    {"in-out 2.5", [](float t) { return easing::powerInOut(t, 2.5f); }, 0.5f, 0.5f},
    {"in-out 2.5", [](float t) { return easing::powerInOut(t, 2.5f); }, 0.8f, 0.949404f},
    {"elastic in 0.3", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
    {"elastic in 0.3", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.9f, -0.25f},
    {"elastic out 0.9", [](float t) { return easing::elasticOut(t, 0.9f); }, 0.1f, 0.616978f},
    {"elastic out 0.9", [](float t) { return easing::elasticOut(t, 0.9f); }, 0.3f, 1.0625f},
    {"elastic out 0.9", [](float t) { return easing::elasticOut(t, 0.9f); }, 0.8f, 0.997008f},
    {"elastic in-out 0.45", [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.3f,
     0.023939f},
    {"elastic in-out 0.45", [](float t) { return easing::elasticInOut(t, 0.45f); }, 0.8f,
     1.003906f},
    {"bounce out", [](float t) { return easing::bounceOut(t); }, 0.2f, 0.3025f},
    {"bounce out", [](float t) { return easing::bounceOut(t); }, 0.5f, 0.765625f},
    {"bounce out", [](float t) { return easing::bounceOut(t); }, 0.8f, 0.94f},
    {"bounce out", [](float t) { return easing::bounceOut(t); }, 0.95f, 0.984531f},
};

} // namespace

TEST(Easing, CurvesMatchTheirEquations) {
    for (const EaseCase& c : EASE_CASES) {
        // The expected values are rounded to six decimals and the curves work in float, so the
        // tolerance leaves room for both.
        EXPECT_NEAR(c.curve(c.t), c.expected, 2e-5) << c.name << " at " << c.t;
    }
}

// An action must end exactly on its target whatever its easing. The elastic formula alone would
// miss it, because its swing has only shrunk to 2^-10, about 0.001, at the end. The tolerance of
// 1e-6 therefore demands exact end values.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseCase& c : EASE_CASES) {
        EXPECT_NEAR(c.curve(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(1), 1, 1e-6) << c.name;
    }
}

TEST_F(EngineTest, EaseActionsPassTheirCurveToTheInnerAction) {
    // Pairs an ease action with the curve it should apply. The elastic in-out row passes no period
    // to the action and compares with 0.3, which pins that default.
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        std::function<float(float)> curve;
    };
    const Case cases[] = {
        {"in", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); },
         [](float t) { return easing::powerIn(t, 2.5f); }},
        {"out", [](ActionInterval* a) { return EaseOut::create(a, 2); },
         [](float t) { return easing::powerOut(t, 2); }},
        {"in-out", [](ActionInterval* a) { return EaseInOut::create(a, 2); },
         [](float t) { return easing::powerInOut(t, 2); }},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.4f); },
         [](float t) { return easing::elasticIn(t, 0.4f); }},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.6f); },
         [](float t) { return easing::elasticOut(t, 0.6f); }},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return easing::elasticInOut(t, 0.3f); }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); },
         [](float t) { return easing::bounceOut(t); }},
    };
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    driver.step();
    for (const Case& c : cases) {
        Node* node = Node::create();
        scene->addChild(node);
        // A distance of 1000 magnifies the curve: the tolerance of 0.05 units below means 0.00005
        // in curve value. Easing out with rate 2, for example, must put the node at 500 after a
        // quarter of the time, as the square root of 0.25 is 0.5.
        node->runAction(c.wrap(MoveBy::create(1, {1000, 0})));
        driver.step(15);
        EXPECT_NEAR(node->getPositionX(), 1000 * c.curve(0.25f), 0.05f) << c.name;
        // Completes the 60 frames of the 1 s move, where each curve has to land on the full
        // distance.
        driver.step(45);
        EXPECT_FLOAT_EQ(node->getPositionX(), 1000) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(EngineTest, ReversedEaseRetracesTheOriginalPath) {
    Scene* scene = Scene::create();
    Node* forward = Node::create();
    Node* back = Node::create();
    back->setPosition(100, 0);
    scene->addChild(forward);
    scene->addChild(back);
    director().runWithScene(scene);
    driver.step();

    EaseAction* ease = EaseIn::create(MoveBy::create(1, {100, 0}), 3);
    forward->runAction(ease);
    // Reversing must turn round both the move and the curve. With rate 3 the way back stands at
    // 100 * 0.8^3 = 51.2 after 0.2 s; reversing only the move would leave it at 99.2.
    back->runAction(ease->reverse());
    driver.step(12); // forward at 0.2 s; back at 0.2 s of the way back = forward's 0.8 s
    float backAt02 = back->getPositionX();
    // Brings the forward node to 48 frames, or 0.8 s, the moment that mirrors the saved position.
    driver.step(36);
    EXPECT_NEAR(forward->getPositionX(), backAt02, 0.01f);
}
