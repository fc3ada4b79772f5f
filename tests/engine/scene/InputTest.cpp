/*
 * Sends touches and keys through the input dispatcher of a running scene and compares the
 * callbacks that arrive with an expected list. Most tests place boxes in the scene, attach logging
 * listeners to them, drive input and then read the shared log. Nodes are asked from the topmost
 * down, and what a listener returns from onTouchBegan decides whether it hears the rest of that
 * touch. Tests that need another reaction, such as removing the node, build their listener by
 * hand.
 */
#include "support/EngineTestSupport.h"

#include "engine/Event.h"
#include "engine/KeyListener.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <string>

using namespace engine;

namespace {

class InputTest : public RunningSceneTest {
protected:
    // A listener on `node` that claims touches inside its bounding box and logs events.
    TouchListener* listen(Node* node, const std::string& name, bool swallow) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The entry is logged before the hit test, so a listener that refuses a touch still shows
        // up. That is how the tests see who was asked and in which order.
        listener->onTouchBegan = [this, node, name](Touch* touch, Event* event) {
            EXPECT_EQ(event->getCurrentTarget(), node);
            log.push_back(name + ".began#" + std::to_string(touch->getId()));
            // A bounding box is given in the parent's space, so the location is converted with the
            // parent and not with the node itself. The node must therefore have a parent when a
            // touch reaches it.
            Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
            return node->getBoundingBox().containsPoint(local);
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + ".cancelled");
        };
        director().getInputDispatcher().addTouchListener(listener, node);
        return listener;
    }

    // The tests rely on (x, y) being the lower-left corner: a box at (50, 50) has to refuse a
    // touch at (10, 10), which a box centred there would claim.
    Node* box(Node* parent, float x, float y, int z = 0) {
        Node* node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(x, y);
        parent->addChild(node, z);
        return node;
    }

    // Holds entries in call order; only began carries the touch id. Clear it between two phases of
    // a test, or the older entries take part in the comparison.
    std::vector<std::string> log;
};

} // namespace

TEST_F(InputTest, ASwallowedTouchNeverReachesANodeBelow) {
    // The boxes overlap from 50 to 100 on both axes, so (60, 60) lies in both. Their z-order is
    // equal, which puts the later sibling on top.
    Node* below = box(scene, 0, 0);
    Node* above = box(scene, 50, 50);
    listen(below, "below", true);
    listen(above, "above", true);

    driver.tap({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"above.began#0", "above.ended"}));

    log.clear();
    driver.tap({10, 10}); // refused by the one on top, so the one below is asked
    EXPECT_EQ(log, (std::vector<std::string>{"above.began#0", "below.began#0", "below.ended"}));
}

TEST_F(InputTest, ATouchClaimedWithoutSwallowingGoesOnDown) {
    Node* below = box(scene, 0, 0);
    Node* above = box(scene, 0, 0);
    listen(below, "below", true);
    listen(above, "above", false);
    // Both listeners claim the touch, and ended reaches them in the same order as began.
    driver.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"above.began#0", "below.began#0", "above.ended",
                                             "below.ended"}));
}

TEST_F(InputTest, NodeDrawnOnTopIsAskedFirst) {
    // From the top: high at z 5, then child inside parent, then parent itself, then underParent,
    // whose z of -1 puts it behind its own parent.
    Node* high = box(scene, 0, 0, 5);
    Node* parent = box(scene, 0, 0, 1);
    Node* child = box(parent, 0, 0, 0);
    Node* underParent = box(parent, 0, 0, -1);
    listen(underParent, "under", false);
    listen(parent, "parent", false);
    listen(child, "child", false);
    listen(high, "high", false);
    driver.touchBegan({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"high.began#0", "child.began#0", "parent.began#0",
                                             "under.began#0"}));
}

TEST_F(InputTest, AnInvisibleAncestorHidesTheListenersNode) {
    Node* parent = box(scene, 0, 0);
    Node* button = box(parent, 0, 0);
    listen(button, "button", true);
    // Only the parent's flag changes; button itself stays visible, so the ancestors have to be
    // looked at too.
    parent->setVisible(false);
    driver.tap({10, 10});
    EXPECT_TRUE(log.empty());
    parent->setVisible(true);
    driver.tap({10, 10});
    EXPECT_EQ(log.front(), "button.began#0");
}

TEST_F(InputTest, OnlyTheClaimerHearsMovedEndedAndCancelled) {
    Node* left = box(scene, 0, 0);
    Node* right = box(scene, 200, 0);
    listen(left, "left", true);
    listen(right, "right", true);
    driver.touchBegan({10, 10});
    // The move ends inside right, yet left gets it: the claim picks the receiver, not the
    // position. right was asked first at (10, 10), refused, and hears nothing more.
    driver.touchMoved({250, 10});
    driver.touchEnded({250, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"right.began#0", "left.began#0", "left.moved",
                                             "left.ended"}));
    log.clear();
    driver.touchBegan({210, 10});
    driver.touchCancelled({210, 10});
    driver.touchMoved({211, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"right.began#0", "right.cancelled"}));
}

TEST_F(InputTest, TouchIdsStartAtZeroAndTheLowestFreeOneIsReused) {
    Node* area = box(scene, 0, 0);
    listen(area, "area", false);
    // The second argument is the caller's own number for the touch. 7 and 3 get ids 0 and 1 by
    // arrival; once 7 has ended, 0 is free again and goes to 9 while 3 still holds 1.
    driver.touchBegan({1, 1}, 7);
    driver.touchBegan({2, 2}, 3);
    driver.touchEnded({1, 1}, 7);
    driver.touchBegan({3, 3}, 9);
    EXPECT_EQ(log, (std::vector<std::string>{"area.began#0", "area.began#1", "area.ended",
                                             "area.began#0"}));
}

TEST_F(InputTest, SwitchingTouchesOffCancelsTouchesInProgressAndDropsNewOnes) {
    Node* area = box(scene, 0, 0);
    listen(area, "area", true);
    driver.touchBegan({1, 1});
    director().setTouchEnabled(false);
    driver.touchEnded({1, 1});
    driver.tap({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"area.began#0", "area.cancelled"}));
    director().setTouchEnabled(true);
    driver.tap({1, 1});
    // Two entries from before plus began and ended of this tap make 4.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(InputTest, AListenerMaySwitchTouchesOffWhileATouchBegins) {
    Node* below = box(scene, 0, 0);
    listen(below, "below", true);
    Node* area = box(scene, 0, 0, 1);
    TouchListener* listener = TouchListener::create();
    // The claim is returned after touches went off, so the dispatcher has to look at that switch
    // again once the callback is back, or it would keep an active touch.
    listener->onTouchBegan = [this](Touch*, Event*) {
        director().setTouchEnabled(false);
        return true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) { log.push_back("area.ended"); };
    director().getInputDispatcher().addTouchListener(listener, area);
    driver.tap({1, 1});
    EXPECT_TRUE(log.empty()) << "the cancelled touch goes no further";
    EXPECT_EQ(director().getInputDispatcher().getActiveTouchCount(), 0u);
    director().setTouchEnabled(true);
}

TEST_F(InputTest, ListenersGoWithTheirNodeAndSleepOutsideTheRunningScene) {
    Node* area = box(scene, 0, 0);
    listen(area, "area", true);
    // This reference keeps the node, and with it the sleeping listener, while it has no parent;
    // without it the node could be freed before it is added again.
    area->retain();
    area->removeFromParent();
    driver.tap({1, 1});
    EXPECT_TRUE(log.empty());
    scene->addChild(area);
    area->release();
    driver.tap({1, 1});
    EXPECT_EQ(log.size(), 2u);
    area->removeFromParent(); // the last reference: the node and its listener go
    driver.tap({1, 1});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputTest, ListenerMayRemoveItsNodeWhileHandlingATouch) {
    Node* area = box(scene, 0, 0);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [area](Touch*, Event*) { area->removeFromParent(); };
    director().getInputDispatcher().addTouchListener(listener, area);
    driver.tap({1, 1});
    driver.step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Nothing is checked after this tap. It has to run through without calling the listener, whose
    // captured pointer may no longer lead to a living node.
    driver.tap({1, 1});
}

TEST_F(InputTest, BackKeyReachesEveryKeyListenerOfTheRunningScene) {
    Layer* layer = Layer::create();
    // Visibility does not matter for keys, unlike touches, so the hidden layer still hears them.
    layer->setVisible(false);
    scene->addChild(layer);
    std::vector<std::string> keys;
    KeyListener* listener = KeyListener::create();
    listener->onKeyPressed = [&](KeyCode key, Event*) {
        keys.push_back("pressed " + std::to_string(static_cast<int>(key)));
    };
    listener->onKeyReleased = [&](KeyCode key, Event*) {
        keys.push_back("released " + std::to_string(static_cast<int>(key)));
    };
    director().getInputDispatcher().addKeyListener(listener, layer);
    driver.pressKey(KeyCode::Back);
    // The text holds the enum's numeric value, so giving Back another number than 6 breaks this
    // expectation.
    EXPECT_EQ(keys, (std::vector<std::string>{"pressed 6", "released 6"}));
    layer->removeFromParent();
    driver.pressKey(KeyCode::Back);
    EXPECT_EQ(keys.size(), 2u);
}
