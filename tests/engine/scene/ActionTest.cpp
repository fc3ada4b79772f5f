/*
 * Runs actions on nodes of a live scene and checks what they leave behind. A test adds a node,
 * starts one or more actions on it, lets the driver feed frames to the director, and then reads
 * the node's state and its count of running actions. The fixture's driver moves time by 1/60 s per
 * step, so a number of steps stands for an exact time. Two tests bring a coarser driver of their
 * own, so that a single frame spans several actions. Callbacks inside sequences write to local
 * counters, which shows when and in what order the parts run.
 */
#include "support/EngineTestSupport.h"

#include "engine/Actions.h"
#include "engine/Scene.h"

#include <functional>

using namespace engine;

namespace {

class ActionTest : public RunningSceneTest {
protected:
    // The scene holds the node once it is added, so the returned pointer is good for as long as
    // the node stays a child. Tests that set no position rely on a new node standing at the
    // origin.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

// Counts live instances, so a test can tell that a node was really destroyed and not just detached
// from its parent.
struct Counted : Node {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// One row of the table below. make is a factory rather than a ready action, so each action is
// built just before its own node runs it, and check then reads that node.
struct EndStateCase {
    const char* name;
    std::function<Action*()> make;
    std::function<void(Node*)> check;
};

} // namespace

// Every row starts from the same non-default state, so relative and absolute actions give
// different results: scaling by 4 from 0.5 ends at 2, and turning by 450 from 30 ends at 480
// without being wrapped. Turning to 300 from 30 goes the short way, 90 degrees back, and therefore
// ends at -60.
TEST_F(ActionTest, EachActionEndsInItsTargetState) {
    const EndStateCase cases[] = {
        {"move to",
         [] {
             return MoveTo::create(0.5f, {30, 40});
         },
         [](Node* n) {
             EXPECT_TRUE(n->getPosition().equals({30, 40}));
         }},
        {"move by",
         [] {
             return MoveBy::create(0.5f, {30, 40});
         },
         [](Node* n) {
             EXPECT_TRUE(n->getPosition().equals({40, 50}));
         }},
        {"jump by",
         [] {
             return JumpBy::create(0.5f, {20, 0}, 50, 3);
         },
         [](Node* n) {
             // The jump height is gone again at the end: only the offset (20, 0) is added to the
             // start (10, 10).
             EXPECT_TRUE(n->getPosition().equals({30, 10}));
         }},
        {"jump to",
         [] {
             return JumpTo::create(0.5f, {-5, 7}, 50, 2);
         },
         [](Node* n) {
             EXPECT_TRUE(n->getPosition().equals({-5, 7}));
         }},
        {"bezier to",
         [] {
             return BezierTo::create(0.5f, {{0, 100}, {100, 100}, {50, 60}});
         },
         [](Node* n) {
             // The third point given is where the curve ends; the first two only bend the path.
             EXPECT_TRUE(n->getPosition().equals({50, 60}));
         }},
        {"scale to", [] { return ScaleTo::create(0.5f, 2, 3); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3);
         }},
        {"scale by", [] { return ScaleBy::create(0.5f, 4); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleY(), 2); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 450); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 480); }},
        {"rotate to", [] { return RotateTo::create(0.5f, 300); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -60); }},
        {"fade to", [] { return FadeTo::create(0.5f, 100); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"fade out", [] { return FadeOut::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade in", [] { return FadeIn::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"tint to",
         [] {
             return TintTo::create(0.5f, {10, 20, 30});
         },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"show",
         [] {
             // A new node is already visible, so it is hidden first; otherwise the check would
             // hold even if Show did nothing.
             return Sequence::create({Hide::create(), Show::create()});
         },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"delay", [] { return Delay::create(0.5f); },
         [](Node* n) {
             EXPECT_TRUE(n->getPosition().equals({10, 10}));
         }},
    };
    for (const EndStateCase& c : cases) {
        Node* node = addNode();
        node->setPosition(10, 10);
        node->setScale(0.5f);
        node->setRotation(30);
        node->setOpacity(50);
        node->runAction(c.make());
        // Matches the duration of the timed rows. The instant ones are long over by then, so the
        // same check for no running actions fits them all.
        driver.advance(0.5f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        c.check(node);
    }
}

TEST_F(ActionTest, RotateToTakesTheShortWayFromAnyStoredAngle) {
    Node* node = addNode();
    node->setRotation(360);
    // A stored 360 counts as 0, so the turn is +90 over 9 frames and 5 frames give 50. The raw
    // difference of -270 would give 210 at that point.
    node->runAction(RotateTo::create(0.15f, 90));
    driver.step(5);
    EXPECT_NEAR(node->getRotation(), 50, 1e-3); // clockwise, not back through 270
    driver.step(4);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionTest, ByActionsReverseBackToTheStart) {
    Node* node = addNode();
    node->setPosition(5, 5);
    // The turn lasts only half as long as the moves beside it, so reversing also has to cope with
    // children of unequal length.
    auto* out = Spawn::create({MoveBy::create(0.2f, {40, -20}), RotateBy::create(0.1f, 45),
                               JumpBy::create(0.2f, {10, 0}, 30, 2),
                               BezierBy::create(0.2f, {{0, 50}, {20, 50}, {20, 0}})});
    // The reverse is built before anything has run, so it can depend only on the offsets given to
    // the actions and not on a recorded start position.
    node->runAction(Sequence::create({out, out->reverse()}));
    driver.advance(0.4f);
    EXPECT_TRUE(node->getPosition().equals({5, 5}, 1e-3f));
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    // An absolute move doesn't know where it will start from, so it has no reverse and returns
    // null; callers must check before putting the result in a sequence.
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
}

TEST_F(ActionTest, SequenceCallbackFiresOnTheFrameItsTimeIsReached) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        Sequence::create({RotateTo::create(0.15f, 90), CallFunction::create([&] { ++calls; }),
                          Delay::create(0.5f), CallFunction::create([&] { ++calls; })}));
    driver.step(8);
    EXPECT_EQ(calls, 0);
    driver.step(); // 9 frames of 1/60 s make 0.15 s
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    // The delay of 0.5 s takes 30 frames, counted from the frame that ended the turn. After 29 of
    // them the second callback must still wait.
    driver.step(29);
    EXPECT_EQ(calls, 1);
    driver.step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsAfterALongFrameAllTakeEffectInOrder) {
    Node* node = addNode();
    std::vector<int> order;
    node->runAction(Sequence::create(
        {MoveTo::create(0.1f, {10, 0}), CallFunction::create([&] { order.push_back(1); }),
         MoveBy::create(0.1f, {5, 0}), CallFunction::create([&] { order.push_back(2); })}));
    // One frame of 1 s covers the whole 0.2 s sequence. MoveTo has to reach x = 10 before MoveBy
    // reads its start, or the end would not be 15.
    HeadlessDriver slow(1.0f);
    slow.step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(node->getPosition().equals({15, 0}));
}

// A tile turned twice quickly: the running turn is stopped by tag and the next one starts
// from the stored target, so no quarter turn is lost.
TEST_F(ActionTest, StoppingATaggedActionAndRestartingFromTheStoredTarget) {
    Node* tile = addNode();
    float target = 0;
    int ended = 0;
    auto turn = [&] {
        // The running action has to be looked up before it is stopped. At the second call the tile
        // stands at 30 degrees, and using that as the base would aim at 120 instead of 180.
        float base = tile->getActionByTag(1) != nullptr ? target : tile->getRotation();
        tile->stopActionByTag(1);
        target = base + 90;
        Action* action = Sequence::create(
            {RotateTo::create(0.15f, target), CallFunction::create([&] { ++ended; })});
        // The tag sits on the sequence and not on the turn, so the lookup finds it until the
        // callback has run as well.
        action->setTag(1);
        tile->runAction(action);
    };
    turn();
    driver.step(3);
    ASSERT_NE(tile->getActionByTag(1), nullptr);
    turn();
    driver.step(9);
    EXPECT_FLOAT_EQ(tile->getRotation(), 180);
    // The first sequence was stopped before its callback, so only the second one counts.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tile->getActionByTag(1), nullptr);
}

TEST_F(ActionTest, StoppingByTagLeavesOtherActionsRunning) {
    Node* node = addNode();
    Action* fade = FadeOut::create(1);
    fade->setTag(7);
    node->runAction(fade);
    node->runAction(MoveBy::create(1, {60, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), fade);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver.step(30);
    // The fade was stopped before its first frame, so the opacity is untouched, while the move has
    // done half of its 60 units.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, ClonesRunIndependentlyAndKeepTheTag) {
    Action* original = Sequence::create({MoveBy::create(0.5f, {100, 0}), FadeTo::create(0.5f, 0)});
    original->setTag(1111);
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(original);
    driver.step(30);
    // Cloned halfway, when the original has finished its move and is about to fade. The copy must
    // start from the beginning: after 30 more frames it has only moved, and its node is still
    // opaque.
    Action* copy = original->clone();
    EXPECT_EQ(copy->getTag(), 1111);
    second->runAction(copy);
    driver.step(30);
    EXPECT_TRUE(first->getPosition().equals({100, 0}));
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_TRUE(second->getPosition().equals({100, 0}, 1e-3f));
    EXPECT_EQ(second->getOpacity(), 255);
}

// Each move adds its own change to the current position. If each wrote start plus offset, the one
// that ran last would win and one axis would stay at 0.
TEST_F(ActionTest, RelativeMovesStack) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 50}));
    driver.step(30);
    EXPECT_TRUE(node->getPosition().equals({100, 50}, 1e-3f));
}

// The board's shake: two moves wrapped in a bounce-out ease end where they started.
TEST_F(ActionTest, BouncingEaseOverASequenceEndsWhereTheMovesSumUp) {
    Node* node = addNode();
    node->setPosition(200, 300);
    // The bounce curve reaches 1 early and then falls back, to about 0.77 at half time, so the
    // sequence must accept progress that runs backwards and still end on the sum -8 + 8 = 0.
    node->runAction(EaseBounceOut::create(
        Sequence::create({MoveBy::create(0.25f, {-8, 0}), MoveBy::create(0.25f, {8, 0})})));
    driver.step(30);
    EXPECT_TRUE(node->getPosition().equals({200, 300}, 1e-3f));
}

TEST_F(ActionTest, ElasticEaseOvershootsAndSettles) {
    Node* node = addNode();
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, 1.1f), 0.9f));
    float peak = 0;
    for (int frame = 0; frame < 36; ++frame) {
        driver.step();
        // The overshoot lies in the middle of the run, so the scale is sampled after each frame.
        // At 0.3 of the time this curve gives 1.0625, which makes the scale about 1.106.
        peak = std::max(peak, node->getScale());
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.1f);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create({MoveTo::create(1, {60, 0}), FadeTo::create(0.5f, 0)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);
    driver.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    driver.step(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRestartsItsActionTheGivenNumberOfTimes) {
    Node* node = addNode();
    int cycles = 0;
    node->runAction(
        Repeat::create(Sequence::create({FadeTo::create(0.25f, 0), FadeTo::create(0.25f, 200),
                                         CallFunction::create([&] { ++cycles; })}),
                       3));
    // A round lasts 0.5 s, so 1 s completes two, and the third ends at 1.5 s.
    driver.advance(1.0f);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(node->getOpacity(), 200);
    driver.advance(0.5f);
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheRestOfTheFrameIntoTheNextRound) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.1f, {10, 0}), CallFunction::create([&] { ++rounds; })})));
    HeadlessDriver coarse(0.25f);
    // Each frame spans two and a half rounds. Only if the unused time is carried over do 4 frames,
    // 1 s in all, give 10 rounds of 0.1 s.
    coarse.step(4);
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The action never ends by itself, and its callback refers to the local counter, so it is
    // stopped before the test returns.
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfTakesTheNodeOutAndFreesIt) {
    // The counter is static and keeps its value between tests, so it is reset before the node is
    // made.
    Counted::alive = 0;
    auto* node = new Counted();
    node->autorelease();
    scene->addChild(node);
    int after = 0;
    node->runAction(Sequence::create(
        {Delay::create(0.1f), RemoveSelf::create(), CallFunction::create([&] { ++after; })}));
    driver.advance(0.1f);
    // Zero means that both the scene's reference and the autoreleased one were dropped within the
    // advance. The node pointer is dangling from here on, which is why the scene is asked instead.
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(after, 0); // removal with cleanup stopped the rest of the sequence
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionMayStopAllActionsOfItsOwnNode) {
    Node* node = addNode();
    node->runAction(Sequence::create({Delay::create(0.1f), CallFunction::create([node] {
                                          // Stops the very sequence that is running this callback,
                                          // then starts a new action on the same node. The action
                                          // list must survive both changes while it is being
                                          // walked, and the new move must not be swept away with
                                          // the old sequence.
                                          node->stopAllActions();
                                          node->runAction(MoveBy::create(0.1f, {6, 0}));
                                      })}));
    driver.advance(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver.advance(0.1f);
    EXPECT_TRUE(node->getPosition().equals({6, 0}, 1e-3f));
}
