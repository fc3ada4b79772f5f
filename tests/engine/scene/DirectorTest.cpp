/*
 * Drives the director frame by frame and checks how it changes scenes, draws, runs queued work and
 * reports that it is idle. Scene changes are requests: a test asks for one, steps the driver so it
 * takes effect, and then compares the scene stack and the journal. Scenes and transitions write
 * their lifecycle events to that shared journal, so a single comparison covers both which events
 * came and their order. Tests about drawing put a recording renderer into the director and take it
 * out again before it goes out of scope.
 */
#include "support/EngineTestSupport.h"

#include "engine/Actions.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TaskQueue.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/TransitionSlideIn.h"

#include <functional>
#include <limits>
#include <string>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A scene that logs its lifecycle as name.event. Each hook calls the base class first, so an entry
// means that the engine's own part of the step has been done. The journal is borrowed, and note()
// uses it without a check, so it must be set and must outlive the scene.
class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& name, Journal* journal) {
        auto* scene = new JournalScene();
        scene->setName(name);
        scene->journal_ = journal;
        return autoreleasedOrNull(scene, scene->init());
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("didFinish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }

private:
    void note(const std::string& what) { journal_->push_back(getName() + "." + what); }
    Journal* journal_ = nullptr;
};

// Counts the halves like the game's own transitions do.
class CountingSlideIn : public TransitionSlideInFromRight {
public:
    static CountingSlideIn* create(float duration, Scene* incoming, Journal* journal) {
        auto* transition = new CountingSlideIn();
        transition->journal_ = journal;
        return autoreleasedOrNull(transition, transition->initWithDuration(duration, incoming));
    }
    int requested = 0;
    int finishedHalves = 0;

protected:
    // Called by the base transition, once for each of the two scenes, and each call must return a
    // new action. Both scenes get the same shift of one screen width to the left: the incoming one
    // goes from 400 to 0, the outgoing one from 0 to -400.
    FiniteTimeAction* createSlideAction() override {
        ++requested;
        journal_->push_back("slideAction");
        float width = Director::getInstance().getVisibleSize().width;
        return Sequence::create(
            {EaseInOut::create(MoveBy::create(getDuration(), {-width, 0}), 2.5f),
             CallFunction::create([this] {
                 ++finishedHalves;
                 journal_->push_back("half " + std::to_string(finishedHalves));
             })});
    }

private:
    Journal* journal_ = nullptr;
};

// Covers the 400 x 700 view with its lower left corner on the scene's origin. The x of its first
// vertex then shows directly how far a transition has shifted the scene.
Sprite* fullScreenSprite(Scene* scene) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 400, 700));
    sprite->setAnchorPoint(Vec2::ZERO);
    scene->addChild(sprite);
    return sprite;
}

// The journal outlives the scenes that the fixture ends.
class DirectorTest : public EngineTest {
protected:
    Journal journal;
};

} // namespace

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextFrame) {
    auto* first = JournalScene::create("a", &journal);
    director().runWithScene(first);
    // The request alone changes nothing; until the next frame there is no running scene.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    driver.step();
    EXPECT_EQ(driver.getRunningScene(), first);
    EXPECT_EQ(journal, (Journal{"a.enter", "a.didFinish"}));
}

TEST_F(DirectorTest, ReplaceCleansUpTheOldSceneButPushKeepsIt) {
    director().runWithScene(JournalScene::create("a", &journal));
    driver.step();
    journal.clear();

    director().pushScene(JournalScene::create("b", &journal));
    driver.step();
    // No a.cleanup here: a pushed-over scene leaves the stage but keeps its state for a later
    // return.
    EXPECT_EQ(journal, (Journal{"a.exitStart", "a.exit", "b.enter", "b.didFinish"}));
    EXPECT_EQ(director().getSceneStack().size(), 2u);

    journal.clear();
    director().replaceScene(JournalScene::create("c", &journal));
    driver.step();
    // The replaced scene is cleaned up before the new one enters. Scene a lies below it and takes
    // no part.
    EXPECT_EQ(journal, (Journal{"b.exitStart", "b.exit", "b.cleanup", "c.enter", "c.didFinish"}));

    journal.clear();
    director().popScene();
    driver.step();
    // The popped scene is cleaned up, and a enters again just as it did the first time.
    EXPECT_EQ(journal, (Journal{"c.exitStart", "c.exit", "c.cleanup", "a.enter", "a.didFinish"}));
    EXPECT_EQ(director().getSceneStack().size(), 1u);

    director().popScene();
    driver.step();
    // Popping the last scene leaves the director with nothing to run.
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PushWithASlideInAsksForTheMovementOncePerScene) {
    auto* menu = JournalScene::create("menu", &journal);
    director().runWithScene(menu);
    driver.step();
    journal.clear();

    auto* game = JournalScene::create("game", &journal);
    auto* transition = CountingSlideIn::create(0.45f, game, &journal);
    transition->retain(); // read after the director lets go of it
    director().pushScene(transition);
    driver.step();
    EXPECT_EQ(transition->requested, 2);
    // The incoming scene enters before the outgoing one is told that its exit starts, and both
    // slides are requested only after that.
    EXPECT_EQ(journal, (Journal{"game.enter", "menu.exitStart", "slideAction", "slideAction"}));
    // In its first frame the transition has placed the new scene one width to the right but not
    // moved it yet.
    EXPECT_FLOAT_EQ(game->getPositionX(), 400);

    driver.step(13);
    EXPECT_LT(game->getPositionX(), 400);
    EXPECT_GT(menu->getPositionX(), -400);
    EXPECT_EQ(transition->finishedHalves, 0);

    journal.clear();
    // The remaining time is 0.45 s less the 13 frames already run, which is 14 frames, so the
    // slide ends exactly here.
    driver.advance(0.45f - 13.0f / 60);
    EXPECT_EQ(transition->finishedHalves, 2);
    // Both halves must end before the new scene is told that it has arrived. The old one then
    // exits without a cleanup, because it was pushed over and stays on the stack.
    EXPECT_EQ(journal, (Journal{"half 1", "half 2", "game.didFinish", "menu.exit"}));
    EXPECT_EQ(driver.getRunningScene(), game);
    EXPECT_EQ(director().getSceneStack(), (std::vector<Scene*>{menu, game}));
    EXPECT_EQ(game->getPosition(), Vec2::ZERO);
    // The slide left the menu at -400. It is put back to the origin, or it would be off screen
    // when a later pop returns to it.
    EXPECT_EQ(menu->getPosition(), Vec2::ZERO);
    transition->release();
}

// The two scenes get different colours, so each recorded draw can be matched to its scene. The
// recorder's list covers the latest frame only, which makes its size the number of scenes on
// screen.
TEST_F(EngineTest, BothScenesDrawAndTouchesAreOffDuringATransition) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* first = Scene::create();
    fullScreenSprite(first)->setColor({1, 1, 1});
    int touches = 0;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    director().getInputDispatcher().addTouchListener(listener, first);
    director().runWithScene(first);
    driver.step();
    EXPECT_EQ(renderer.draws.size(), 1u);

    Scene* second = Scene::create();
    fullScreenSprite(second)->setColor({2, 2, 2});
    director().replaceScene(TransitionSlideInFromLeft::create(0.5f, second));
    driver.step(5);
    ASSERT_EQ(renderer.draws.size(), 2u);
    // The outgoing scene is drawn above by default, and the incoming one enters from the left.
    EXPECT_EQ(renderer.draws[0].vertices[0].color.r, 2);
    EXPECT_LT(renderer.draws[0].vertices[0].x, 0);
    EXPECT_EQ(renderer.draws[1].vertices[0].color.r, 1);
    // The outgoing scene is pushed to the right by the one that comes in from the left.
    EXPECT_GT(renderer.draws[1].vertices[0].x, 0);
    // The listener belongs to the first scene, which is still visible, yet the tap must not reach
    // it while the dispatcher is suspended.
    driver.tap({200, 300});
    EXPECT_EQ(touches, 0);

    driver.advance(0.5f);
    EXPECT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].vertices[0].x, 0);
    EXPECT_FALSE(director().getInputDispatcher().isSuspended());
    // The renderer is a local object, so the director must let go of it before the test returns.
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, PopWithATransitionShowsThePreviousSceneAndCleansUpTheTopOne) {
    auto* menu = JournalScene::create("menu", &journal);
    director().runWithScene(menu);
    driver.step();
    director().pushScene(JournalScene::create("game", &journal));
    driver.step();
    journal.clear();

    TransitionScene* back = nullptr;
    // popScene calls this function with the scene that is about to return, and runs the transition
    // it gets back. The caller can't build the transition beforehand without knowing that scene.
    director().popScene([&](Scene* previous) {
        back = TransitionSlideInFromLeft::create(0.45f, previous);
        back->setIncomingOnTop(true);
        return back;
    });
    driver.step();
    ASSERT_NE(back, nullptr);
    // The pointer is read only while the slide is running; after the advance below the transition
    // may have been freed.
    EXPECT_EQ(back->getOutgoingScene()->getName(), "game");
    EXPECT_EQ(journal, (Journal{"menu.enter", "game.exitStart"}));
    driver.advance(0.45f);
    // Unlike the menu in the push test, the game scene has left the stack for good, so its exit is
    // followed by a cleanup.
    EXPECT_EQ(journal, (Journal{"menu.enter", "game.exitStart", "menu.didFinish", "game.exit",
                                "game.cleanup"}));
    EXPECT_EQ(director().getSceneStack(), (std::vector<Scene*>{menu}));
}

TEST_F(EngineTest, PopToASceneDropsEverythingAboveIt) {
    Scene* root = Scene::create();
    director().runWithScene(root);
    director().pushScene(Scene::create());
    director().pushScene(Scene::create());
    driver.step();
    // The function gets the scene to return to and wraps it in a transition. The 0.3 s advanced
    // below outlast its 0.2 s.
    director().popToScene(
        root, [](Scene* target) { return TransitionSlideInFromRight::create(0.2f, target); });
    driver.advance(0.3f);
    EXPECT_EQ(driver.getRunningScene(), root);
    EXPECT_EQ(director().getSceneStack().size(), 1u);
}

TEST_F(EngineTest, StoppedAnimationFreezesTheFrameAndStartingResumesIt) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    driver.step();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    int tasks = 0;
    // Posted before the stop, so the task has to wait through the frozen frames and must not be
    // lost.
    mainThreadQueue().post([&] { ++tasks; });

    director().stopAnimation();
    driver.step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(tasks, 0);

    director().startAnimation();
    driver.step(10);
    // Ten frames at 60 units a second make 10 units. The frozen frames are not caught up, or the
    // node would stand at 20.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_EQ(tasks, 1);
}

TEST_F(EngineTest, MainThreadTasksRunAtTheStartOfTheNextFrame) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    driver.step();
    std::vector<std::string> order;
    // An interval of 0 fires on each frame. The timer is registered before the task is posted, so
    // the order checked below comes from the frame's phases and not from the order of
    // registration.
    scene->schedule([&](float) { order.push_back("timer"); }, 0, "timer");
    mainThreadQueue().post([&] { order.push_back("task"); });
    EXPECT_TRUE(order.empty());
    driver.step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "timer"}));
}

TEST_F(EngineTest, FrameIntervalAndScreenMetricsAreKeptForTheHost) {
    director().setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
    // An interval of 0 is ignored and the last valid one stays in force.
    director().setAnimationInterval(0);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
    EXPECT_TRUE(director().hasView());
    EXPECT_EQ(director().getVisibleSize(), Size(400, 700));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(400, 700));
    // Window coordinates have y running down from the top, world coordinates have it running up,
    // so y = 0 becomes 700.
    EXPECT_EQ(director().windowToWorld({10, 0}), Vec2(10, 700));
    director().setContentScaleFactor(1.333f);
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1.333f);
    EXPECT_FALSE(director().isEndRequested());
    // end() only records the request for the host to read. reset() then clears it, together with
    // the view and the scale factor.
    director().end();
    EXPECT_TRUE(director().isEndRequested());
    director().reset();
    EXPECT_FALSE(director().isEndRequested());
    EXPECT_FALSE(director().hasView());
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1);
}

// One screen change at a time: double taps and timers cannot stack transitions.
TEST_F(DirectorTest, AChangeDuringATransitionOrAfterAnotherInTheFrameIsDropped) {
    director().runWithScene(JournalScene::create("a", &journal));
    driver.step();
    auto* b = JournalScene::create("b", &journal);
    EXPECT_TRUE(director().pushScene(TransitionSlideInFromRight::create(1, b)));
    // The push before it is still waiting for its frame, so this one is refused. The return value
    // tells the caller whether the request was accepted.
    EXPECT_FALSE(director().pushScene(JournalScene::create("c", &journal)));
    driver.step(5);
    // Now the slide is running, and it blocks replacing and popping in the same way.
    EXPECT_FALSE(director().replaceScene(JournalScene::create("d", &journal)));
    EXPECT_FALSE(director().popScene());
    driver.advance(1.0f);
    EXPECT_EQ(driver.getRunningScene(), b);
    EXPECT_EQ(director().getSceneStack().size(), 2u);
    EXPECT_FALSE(director().getInputDispatcher().isSuspended());

    EXPECT_TRUE(director().popScene());
    // The rule holds for plain changes as well: one pop has been accepted in this frame, so a
    // second tap can't take away another scene.
    EXPECT_FALSE(director().popScene());
    driver.step();
    EXPECT_EQ(director().getSceneStack().size(), 1u);
}

TEST_F(DirectorTest, ChangesAskedInAGroupCountAsOne) {
    director().runWithScene(JournalScene::create("a", &journal));
    driver.step();
    auto* c = JournalScene::create("c", &journal);
    {
        // While the group object lives, further changes are accepted after the first one, and they
        // take effect in the order they were asked for: b replaces a, then c goes on top, which
        // makes a stack of two.
        Director::ChangeGroup group;
        EXPECT_TRUE(director().replaceScene(JournalScene::create("b", &journal)));
        EXPECT_TRUE(director().pushScene(c));
    }
    // Once the group has closed, the frame's one change is used up.
    EXPECT_FALSE(director().pushScene(JournalScene::create("d", &journal)));
    driver.step();
    EXPECT_EQ(driver.getRunningScene(), c);
    EXPECT_EQ(director().getSceneStack().size(), 2u);

    EXPECT_TRUE(director().pushScene(
        TransitionSlideInFromRight::create(1, JournalScene::create("e", &journal))));
    driver.step();
    {
        // A group joins changes within a frame but doesn't lift the block of a running transition.
        // Both requests are refused, and the stack ends as b, c, e.
        Director::ChangeGroup group;
        EXPECT_FALSE(director().popScene());
        EXPECT_FALSE(director().pushScene(JournalScene::create("f", &journal)));
    }
    driver.advance(1.0f);
    EXPECT_EQ(director().getSceneStack().size(), 3u);
}

// A window draws a frame only when it would look different from the one it shows.
TEST_F(EngineTest, UnchangedFramesAreNotDrawnAgain) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().setSkipsUnchangedFrames(true);
    Scene* scene = Scene::create();
    Sprite* sprite = fullScreenSprite(scene);
    director().runWithScene(scene);
    // The drawn count is a running total, and each step builds on the state left by the one
    // before, so the order of the rows matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        uint64_t drawn;
    };
    const Step steps[] = {
        {"the first frame", [] {}, 1},
        {"nothing changed", [] {}, 1},
        {"a move", [&] { sprite->setPositionX(10); }, 2},
        {"a new colour",
         [&] {
             sprite->setColor({9, 9, 9});
         },
         3},
        {"the same colour again",
         [&] {
             // Setting a value the sprite already has must not count as a change, so the total
             // stays at 3.
             sprite->setColor({9, 9, 9});
         },
         3},
        {"a redraw asked for", [&] { director().redrawNextFrame(); }, 4},
        {"hidden", [&] { sprite->setVisible(false); }, 5},
    };
    for (const Step& step : steps) {
        step.change();
        driver.step();
        EXPECT_EQ(director().getDrawnFrameCount(), step.drawn) << step.what;
    }
    director().setRenderer(nullptr);
}

TEST_F(RunningSceneTest, ADirectorRestsOnlyWhenNothingMovesByItself) {
    EXPECT_TRUE(director().isResting());
    // Infinity means that no timer is due, so a host could wait for input without a time limit.
    EXPECT_EQ(director().secondsUntilNextTimer(), std::numeric_limits<double>::infinity());
    director().getScheduler().schedule([](float) {}, scene, 0.5f, false, "tick");
    driver.advance(0.2f);
    // The timer fires every 0.5 s and 0.2 s have passed, so 0.3 s remain.
    EXPECT_NEAR(director().secondsUntilNextTimer(), 0.3, 1e-3);
    scene->pause();
    // A paused target's timers don't count, since they could not fire anyway.
    EXPECT_EQ(director().secondsUntilNextTimer(), std::numeric_limits<double>::infinity());
    scene->resume();
    director().getScheduler().scheduleUpdate(
        scene, [](float) {}, false);
    // An update callback wants every frame, so there is no time to wait.
    EXPECT_EQ(director().secondsUntilNextTimer(), 0);
    director().getScheduler().unscheduleAllForTarget(scene);

    scene->runAction(MoveBy::create(0.5f, {10, 0}));
    EXPECT_FALSE(director().isResting());
    driver.advance(0.6f);
    EXPECT_TRUE(director().isResting());
    mainThreadQueue().post([] {});
    // A queued task needs a frame to run in, even with nothing moving; the next step empties the
    // queue and the director rests again.
    EXPECT_FALSE(director().isResting());
    driver.step();
    EXPECT_TRUE(director().isResting());
}
