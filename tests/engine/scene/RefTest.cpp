/*
 * Checks how long reference-counted objects live. The counters rise in constructors and fall in
 * destructors, so each test first sets its counter to 0 and then reads how many objects are left
 * after a frame or a drain.
 */
#include "support/EngineTestSupport.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
class CountedNode : public Node {
public:
    static inline int alive = 0;
    static CountedNode* create() { return autoreleasedOrNull(new CountedNode(), true); }
    CountedNode() { ++alive; }
    ~CountedNode() override { --alive; }
};
} // namespace

TEST_F(EngineTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessRetained) {
    CountedRef::alive = 0;
    auto* dropped = new CountedRef();
    dropped->autorelease();
    auto* kept = new CountedRef();
    kept->autorelease();
    kept->retain();
    EXPECT_EQ(CountedRef::alive, 2);

    // The end of the frame takes back the pool's references: dropped goes from 1 to 0 and is
    // deleted, kept from 2 to 1.
    driver.step();
    EXPECT_EQ(CountedRef::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(CountedRef::alive, 0);
}

TEST_F(EngineTest, ParentKeepsItsChildrenAndFreesThemWithItself) {
    CountedNode::alive = 0;
    Scene* scene = Scene::create();
    Node* parent = CountedNode::create();
    parent->addChild(CountedNode::create());
    scene->addChild(parent);
    director().runWithScene(scene);
    driver.step(2);
    EXPECT_EQ(CountedNode::alive, 2);

    parent->removeFromParent();
    driver.step();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(EngineTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    struct Chain : CountedRef {
        ~Chain() override { (new CountedRef())->autorelease(); }
    };
    CountedRef::alive = 0;
    (new Chain())->autorelease();
    // The destructor autoreleases a new object in the middle of this drain, so the count goes 1,
    // 2, 1 and the newcomer stays.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(CountedRef::alive, 1);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(CountedRef::alive, 0);
}
