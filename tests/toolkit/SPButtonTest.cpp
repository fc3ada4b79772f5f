/*
 * Drives an SPButton with simulated touches and checks its callbacks, its pressed look and its hit
 * area. The fixture sets every callback and lets each append a word to `events`, so one comparison
 * checks both which callbacks ran and in what order. Touch points are given relative to the
 * button's centre, and many lie just inside or just outside an edge. Further tests cover presses
 * the button refuses and changes to the node tree around it.
 */
#include "support/ToolkitTestSupport.h"

#include "Space/SPButton.h"
#include "Space/SPGesture.h"

#include "engine/Layer.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// A 100 x 60 button centred at (200, 300) on the scene, recording its callbacks.
class ButtonTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        button = SPButton::createWithSize({100, 60});
        ASSERT_NE(button, nullptr);
        button->setPosition(centre);
        scene->addChild(button, 1);
        button->setTouchDownCallback([this](engine::Ref* sender) {
            EXPECT_EQ(sender, button);
            events.push_back("click");
        });
        // Both kinds of click callback are set together, so the tests can tell which of them wins.
        button->setVoidTouchDownCallback([this] { events.push_back("void click"); });
        button->setTouchBeginCallback([this](engine::Ref*) { events.push_back("begin"); });
        button->setTouchInsideCallback([this](engine::Ref*) { events.push_back("inside"); });
        button->setTouchOutsideCallback([this](engine::Ref*) { events.push_back("outside"); });
    }

    // The press effect is read from the content sprite; the button node keeps its own scale.
    float contentScaleX() { return button->getContentSprite()->getScaleX(); }

    const Vec2 centre{200, 300};
    // The button reaches from y = 270 to 330, so this point is 70 above its upper edge.
    const Vec2 outside{200, 400};
    SPButton* button = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(ButtonTest, BodyAndContentShareTheSizeAndTheContentSitsInTheMiddle) {
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 60));
    EXPECT_EQ(button->getContentSprite()->getContentSize(), engine::Size(100, 60));
    EXPECT_EQ(button->getContentSprite()->getPosition(), Vec2(50, 30));

    // Resizing must carry the content along: for 40 x 20 its middle moves to (20, 10).
    button->setContentSize({40, 20});
    EXPECT_EQ(button->getSize(), engine::Size(40, 20));
    EXPECT_EQ(button->getTextureRect(), engine::Rect(0, 0, 40, 20));
    EXPECT_EQ(button->getContentSprite()->getTextureRect(), engine::Rect(0, 0, 40, 20));
    EXPECT_EQ(button->getContentSprite()->getPosition(), Vec2(20, 10));
}

TEST_F(ButtonTest, APressThatLeavesAndComesBackClicks) {
    // With a resting scale other than 1 the test shows that pressing multiplies the scale already
    // set: 0.8 becomes 0.76, not 0.95.
    button->setContentScale(0.8f);
    driver.touchBegan(centre);
    EXPECT_FLOAT_EQ(contentScaleX(), 0.8f * 0.95f) << "pressed";
    driver.touchMoved(outside);
    EXPECT_FLOAT_EQ(contentScaleX(), 0.8f) << "resting while outside";
    // The finger returns 40 to the right of the centre, within the half width of 50, so any point
    // of the body counts and not just the one first touched.
    driver.touchMoved(centre + Vec2(40, 0));
    EXPECT_FLOAT_EQ(contentScaleX(), 0.8f * 0.95f);
    driver.touchEnded(centre + Vec2(40, 0));
    EXPECT_FLOAT_EQ(contentScaleX(), 0.8f);
    EXPECT_EQ(events, (Events{"begin", "outside", "inside", "click"}))
        << "only the sender click, never the void one as well";
}

TEST_F(ButtonTest, AReleaseOutsideDoesNotClick) {
    driver.touchBegan(centre);
    driver.touchMoved(outside);
    driver.touchEnded(outside);
    EXPECT_EQ(events, (Events{"begin", "outside"}));
    EXPECT_FLOAT_EQ(contentScaleX(), 1.0f);
}

TEST_F(ButtonTest, TheVoidClickServesWhenNoSenderCallbackIsSet) {
    // With the sender callback cleared the same tap falls back on the void one; `begin` is
    // reported either way.
    button->setTouchDownCallback(nullptr);
    driver.tap(centre);
    EXPECT_EQ(events, (Events{"begin", "void click"}));
}

TEST_F(ButtonTest, RefusedPressesGoOnToWhatLiesBelow) {
    engine::Node* below = engine::Layer::create();
    scene->addChild(below, 0);
    // The layer has order 0 and the button order 1, so the button is offered the touch first and
    // the counter rises only for presses it lets through.
    SPGesture floor(below);
    int reachedBelow = 0;
    floor.setBeginCallback([&](engine::Touch*, engine::Event*) {
        ++reachedBelow;
        return true;
    });

    driver.tap(centre);
    EXPECT_EQ(reachedBelow, 0) << "an active button swallows its press";

    button->setActive(false);
    driver.tap(centre);
    EXPECT_EQ(reachedBelow, 1);
    button->setActive(true);

    // The body's half width is 50, so an offset of 51 misses it by one point.
    driver.tap(centre + Vec2(51, 0));
    EXPECT_EQ(reachedBelow, 2) << "just outside the body";

    button->setVisible(false);
    driver.tap(centre);
    EXPECT_EQ(reachedBelow, 3);
    EXPECT_EQ(events, (Events{"begin", "click"})) << "only the first tap pressed the button";
}

TEST_F(ButtonTest, AButtonInsideAnInvisibleParentCannotBePressed) {
    engine::Node* panel = engine::Layer::create();
    scene->addChild(panel, 2);
    // The extra reference keeps the button alive while it has no parent; it is given back once the
    // panel holds the button.
    button->retain();
    button->removeFromParent();
    panel->addChild(button);
    button->release();
    // The button's own visible flag stays true, so it has to look at its ancestors to refuse this
    // press.
    panel->setVisible(false);
    driver.tap(centre);
    EXPECT_TRUE(events.empty());
    panel->setVisible(true);
    driver.tap(centre);
    EXPECT_EQ(events, (Events{"begin", "click"}));
}

TEST_F(ButtonTest, TheHitAreaFollowsTheTouchAreaScaleAndTheWorldPosition) {
    // The 100 x 60 body gets a touch area of 200 x 180, which reaches 100 sideways and 90 up and
    // down: (99, 89) is inside, while 101 across and 91 up are outside.
    button->setTouchAreaScaleX(2);
    button->setTouchAreaScaleY(3);
    EXPECT_TRUE(button->isTouchingButton(centre + Vec2(99, 89)));
    EXPECT_FALSE(button->isTouchingButton(centre + Vec2(101, 0)));
    EXPECT_FALSE(button->isTouchingButton(centre + Vec2(0, 91)));

    engine::Node* moved = engine::Layer::create();
    // The button keeps its position (200, 300) in the new parent, so its centre on the screen
    // becomes (500, 300).
    moved->setPosition(300, 0);
    scene->addChild(moved);
    button->retain();
    button->removeFromParent();
    moved->addChild(button);
    button->release();
    button->setTouchAreaScale(1);
    // At half scale the body is 50 x 30 and reaches 25 by 15 from its centre, so (24, 14) hits and
    // 26 across misses.
    button->setScale(0.5f);
    EXPECT_TRUE(button->isTouchingButton({500 + 24, 300 + 14}));
    EXPECT_FALSE(button->isTouchingButton({500 + 26, 300}));
    EXPECT_FALSE(button->isTouchingButton(centre));
}

TEST_F(ButtonTest, AClickMayRemoveTheButton) {
    // The callback detaches the button while the release that triggered it is still being handled;
    // one more frame then has to run without it.
    button->setTouchDownCallback([this](engine::Ref*) { button->removeFromParent(); });
    driver.tap(centre);
    EXPECT_EQ(button->getParent(), nullptr);
    driver.step();
}
