/*
 * Runs sprite helpers on a live test scene: fanning one action out to a sprite's children, and
 * centring a sprite in its parent.
 */
#include "support/SceneTestSupport.h"

#include "Space/SPSprite.h"

#include "engine/Actions.h"

using SPSpriteTest = SceneTest;

TEST_F(SPSpriteTest, DoForAllRunsACloneOnEveryChildAndOptionallyItself) {
    for (bool includeSelf : {false, true}) {
        SPSprite* parent = SPSprite::create("shapes/1_1.png");
        ASSERT_NE(parent, nullptr);
        scene->addChild(parent);
        SPSprite* first = SPSprite::create();
        SPSprite* second = SPSprite::create();
        parent->addChild(first);
        parent->addChild(second);
        engine::Action* fade = engine::FadeTo::create(0.2f, 50);
        parent->doForAll(fade, includeSelf);
        EXPECT_EQ(fade->getTarget(), nullptr) << "the original itself never runs";
        // The fades last 0.2 seconds, so a step of 0.25 takes them past their end and the opacity
        // can be compared with exactly 50.
        driver.advance(0.25f);
        EXPECT_EQ(first->getOpacity(), 50);
        EXPECT_EQ(second->getOpacity(), 50);
        EXPECT_EQ(parent->getOpacity(), includeSelf ? 50 : 255);
    }
}

TEST_F(SPSpriteTest, PositionCenterNeedsAParent) {
    SPSprite* sprite = SPSprite::create();
    sprite->setPosition(7, 9);
    sprite->setPositionCenter();
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(7, 9));
    SPSprite* parent = SPSprite::create();
    parent->setTextureRect(engine::Rect(0, 0, 120, 50));
    parent->addChild(sprite);
    // Half of the parent's 120 by 50 rect is (60, 25). The same call above, made without a parent,
    // had to leave (7, 9) alone.
    sprite->setPositionCenter();
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(60, 25));
    missingPictures = {"nothing.png"};
    EXPECT_EQ(SPSprite::create("nothing.png"), nullptr);
    scene->addChild(parent);
}
