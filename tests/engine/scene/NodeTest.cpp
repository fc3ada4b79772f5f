/*
 * Checks the node tree: child and drawing order, transforms, the cascade of colour and opacity,
 * life-cycle calls, and what becomes of actions and timers when nodes enter or leave the running
 * scene. Tests of structure and drawing use trees that never run, with a RecordingRenderer
 * collecting the draws. The others start a scene and step the driver once, so that it is running
 * before they change it. JournalNode objects write to one shared vector, which makes the order
 * between parent and child visible.
 */
#include "support/EngineTestSupport.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>

using namespace engine;

namespace {

// Logs its life-cycle calls into a shared journal.
class JournalNode : public Node {
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new JournalNode();
        node->setName(name);
        node->journal_ = journal;
        return autoreleasedOrNull(node, node->init());
    }
    // The base call comes first in each of these overrides and passes the event on to the
    // children, so a child's entry stands before its parent's, both on entering and on leaving.
    void onEnter() override {
        Node::onEnter();
        journal_->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        journal_->push_back(getName() + ".didFinish");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        journal_->push_back(getName() + ".exitStart");
    }
    void onExit() override {
        Node::onExit();
        journal_->push_back(getName() + ".exit");
    }

private:
    // Borrowed from the test and used without a null check: nodes have to be made with create, and
    // the vector must outlive their last life-cycle call.
    std::vector<std::string>* journal_ = nullptr;
};

// A rectangle without a texture is enough to give the sprite something to draw.
Sprite* plainSprite(float width, float height) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    return sprite;
}

// Lists the children in their stored order; tags make a failed comparison readable where pointers
// would not.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

class LifeCycleTest : public EngineTest {
protected:
    std::vector<std::string> journal;
};

} // namespace

TEST_F(EngineTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    // By z: -1 (tag 2), 0 (tag 4), then the two at 5 as they were added, tags 1 and 3.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 1, 3}));

    // A new z-order counts as a new arrival.
    parent->getChildByTag(1)->setLocalZOrder(5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 3, 1}));
    parent->getChildByTag(2)->setLocalZOrder(9);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 3, 1, 2}));
}

TEST_F(EngineTest, DrawingFollowsZOrderWithNegativeChildrenBelowTheParent) {
    RecordingRenderer renderer;
    Scene* scene = Scene::create();
    Sprite* parent = plainSprite(10, 10);
    // The colour serves as a label: 1 for parent, 2 for above, 3 for below. The expected sequence
    // is therefore 3, 1, 2.
    parent->setColor({1, 1, 1});
    Sprite* above = plainSprite(10, 10);
    above->setColor({2, 2, 2});
    Sprite* below = plainSprite(10, 10);
    below->setColor({3, 3, 3});
    parent->addChild(above, 0);
    parent->addChild(below, -1);
    scene->addChild(parent);
    scene->visit(renderer);

    ASSERT_EQ(renderer.draws.size(), 3u);
    EXPECT_EQ(renderer.draws[0].vertices[0].color.r, 3);
    EXPECT_EQ(renderer.draws[1].vertices[0].color.r, 1);
    EXPECT_EQ(renderer.draws[2].vertices[0].color.r, 2);
}

TEST_F(EngineTest, BoundingBoxIsInTheParentSpace) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 50);
    node->setScale(2);
    // Scaled, the node is 80 by 40 and centred on (100, 50), so the box starts at 100 - 40 = 60
    // and 50 - 20 = 30.
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 30, 80, 40));

    // A quarter turn about the centre swaps the sides: 40 wide and 80 high, starting at 100 - 20 =
    // 80.
    node->setRotation(90);
    Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.getMinX(), 80, 1e-3);
    EXPECT_NEAR(turned.size.width, 40, 1e-3);
    EXPECT_NEAR(turned.size.height, 80, 1e-3);
}

TEST_F(EngineTest, WorldAndNodeSpaceConversionsAreInverse) {
    Node* outer = Node::create();
    outer->setPosition(30, 40);
    outer->setScale(2);
    outer->setRotation(90);
    Node* inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(5, 0);
    outer->addChild(inner);

    // Inner's lower-left corner: 5 - 5 = 0 across, -5 up in outer; scaled by 2 and
    // turned clockwise a quarter: (0, -10) becomes (-10, 0); then moved by (30, 40).
    EXPECT_TRUE(inner->convertToWorldSpace(Vec2::ZERO).equals(Vec2(20, 40)));
    // This variant measures from the anchor point, which is at (5, 0) in outer: doubled (10, 0),
    // turned (0, -10), moved (30, 30).
    EXPECT_TRUE(inner->convertToWorldSpaceAR(Vec2::ZERO).equals(Vec2(30, 30)));
    Vec2 world(123, -7);
    EXPECT_TRUE(inner->convertToWorldSpace(inner->convertToNodeSpace(world)).equals(world, 1e-3f));
    EXPECT_TRUE(inner->convertToNodeSpaceAR(Vec2(30, 30)).equals(Vec2::ZERO));
}

TEST_F(EngineTest, OpacityAndColourCascadeOnlyWhenSwitchedOn) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);

    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The opacities multiply: 128 * 128 / 255 is about 64.25, kept as 64. White multiplied by red
    // leaves red.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(EngineTest, DrawnTintFollowsTheCascadeAndVisibilityHidesTheSubtree) {
    RecordingRenderer renderer;
    Sprite* parent = plainSprite(4, 4);
    // A fully transparent parent gives no draw of its own, so the single draw expected below is
    // the child's, still at its own 200.
    parent->setOpacity(0);
    Sprite* child = plainSprite(4, 4);
    child->setColor({10, 20, 30});
    child->setOpacity(200);
    parent->addChild(child);

    parent->visit(renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].vertices[0].color, Color4B(10, 20, 30, 200));

    parent->setCascadeOpacityEnabled(true);
    renderer.draws.clear();
    parent->visit(renderer);
    EXPECT_TRUE(renderer.draws.empty());

    // The child would be drawn again from here on, so only the parent's visibility can empty the
    // list.
    parent->setCascadeOpacityEnabled(false);
    parent->setVisible(false);
    renderer.draws.clear();
    parent->visit(renderer);
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(EngineTest, TagsAndNamesFindChildren) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 61);
    Node* named = Node::create();
    named->setName("board");
    parent->addChild(named);
    EXPECT_EQ(parent->getChildByTag(61), tagged);
    EXPECT_EQ(parent->getChildByTag(62), nullptr);
    EXPECT_EQ(parent->getChildByName("board"), named);

    parent->removeChildByTag(61);
    EXPECT_EQ(parent->getChildByTag(61), nullptr);
    // tagged can still be read: the reference from create lasts until the pool is drained, and no
    // frame has ended since.
    EXPECT_EQ(tagged->getParent(), nullptr);
}

TEST_F(LifeCycleTest, NodesAddedToARunningTreeEnterAndHearTheTransitionFinish) {
    Scene* scene = Scene::create();
    scene->addChild(JournalNode::create("a", &journal));
    director().runWithScene(scene);
    driver.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.enter", "a.didFinish"}));

    journal.clear();
    Node* b = JournalNode::create("b", &journal);
    // c joins while b is outside the scene, so nothing is logged yet. Adding b brings both in at
    // once, and as the scene has already finished its own entry, didFinish follows without another
    // step.
    b->addChild(JournalNode::create("c", &journal));
    scene->addChild(b);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.enter", "b.enter", "c.didFinish", "b.didFinish"}));
    EXPECT_TRUE(b->isRunning());

    journal.clear();
    // Leaving takes two rounds over the subtree, exitStart for both nodes and then exit for both.
    b->removeFromParent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.exitStart", "b.exitStart", "c.exit", "b.exit"}));
    EXPECT_FALSE(b->isRunning());
}

TEST_F(EngineTest, RemovalWithCleanupStopsActionsAndTimersOfTheSubtree) {
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    director().runWithScene(scene);
    driver.step();
    int ticks = 0;
    // An interval of 0 fires once per frame, so ticks counts the frames in which this timer ran.
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    child->runAction(MoveBy::create(1, {100, 0}));
    driver.step();
    EXPECT_EQ(ticks, 1);

    // Earlier frames have already dropped the reference from create, so parent needs one of its
    // own while it moves out of the scene and back.
    parent->retain();
    // Without cleanup the child's timer and action only wait, and go on once the subtree is back.
    parent->removeFromParent(false);
    scene->addChild(parent);
    parent->release();
    driver.step();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    parent->retain();
    // Cleanup reaches the child although only its parent is removed, and adding the subtree again
    // does not bring the timer back.
    parent->removeFromParent(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    scene->addChild(parent);
    parent->release();
    driver.step();
    EXPECT_EQ(ticks, 2);
}

TEST_F(EngineTest, ActionsAndTimersOfANodeOutsideTheRunningSceneWait) {
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    driver.step();
    Node* node = Node::create();
    // The 10 frames below drain the pool before the scene takes the node over.
    node->retain();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(MoveBy::create(1, {60, 0}));
    driver.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);

    scene->addChild(node);
    node->release();
    // Waiting time is not made up: 30 frames of 1/60 s give 30 ticks and half of the 60 units.
    driver.step(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}
