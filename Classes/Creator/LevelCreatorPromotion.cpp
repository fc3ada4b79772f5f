/*
 * Builds a full-screen invitation out of hidden parts and then brings them in step by step. init
 * creates the veil, pictures, question and buttons, and starts animatePhase, whose chained
 * callbacks carry the show through the later phases. The parts and shapeScale_ must be ready
 * before the first phase, because the phases use them without checking. The buttons get no
 * callbacks here, only tags, and hide takes the parts away again and reports through done.
 */
#include "Creator/LevelCreatorPromotion.h"

#include "Creator/LevelCreateLayer.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Out of 255, so the black veil ends at roughly 29 percent. Phase 1 fades up to this same value.
constexpr uint8_t BG_OPACITY = 75;

} // namespace

LevelCreatorPromotion* LevelCreatorPromotion::create() {
    auto* promotion = new LevelCreatorPromotion();
    if (!promotion->init()) {
        delete promotion;
        return nullptr;
    }
    promotion->autorelease();
    return promotion;
}

LevelCreatorPromotion::~LevelCreatorPromotion() = default;

// The first call makes the shape while shape_ is still null, so that picture is scaled by its own
// width. Later calls divide by the shape's width: on a 1000 wide screen with an 800 wide shape,
// the title gets scale 1 and the share picture 700 / 800 = 0.875, whatever their own widths. A
// file that can't be loaded gives an empty sprite, so the members are never left null.
Sprite* LevelCreatorPromotion::picture(const char* file, float width, Vec2 position) {
    Sprite* sprite = Sprite::create(file);
    if (sprite == nullptr) {
        sprite = Sprite::create();
    }
    // Every picture is scaled against the shape's width, so the three keep their proportions.
    float shapeWidth =
        shape_ != nullptr ? shape_->getContentSize().width : sprite->getContentSize().width;
    if (shapeWidth > 0) {
        sprite->setScale(width / shapeWidth);
    }
    sprite->setPosition(position);
    sprite->setVisible(false);
    addChild(sprite);
    return sprite;
}

bool LevelCreatorPromotion::init() {
    if (!PromptLayer::init()) {
        return false;
    }
    const Size size = engine::Director::getInstance().getVisibleSize();
    setContentSize(size);
    float w = size.width;
    float h = size.height;
    bg_ = Sprite::create();
    bg_->setTextureRect(engine::Rect(0, 0, w, h));
    bg_->setColor(engine::Color3B(0, 0, 0));
    bg_->setOpacity(BG_OPACITY);
    bg_->setPosition(0.5f * w, 0.5f * h);
    bg_->setVisible(false);
    addChild(bg_);
    shape_ = picture("dev_promote/devpromote_shape.png", 0.8f * w, Vec2(0.5f * w, 0.465f * h));
    // Kept now because phase 2 sets the scale to 0 before growing back to it; the question in
    // phase 4 grows to it too.
    shapeScale_ = shape_->getScaleX();
    title_ = picture("dev_promote/devpromote_title.png", 0.8f * w, Vec2(0.5f * w, 0.85f * h));
    share_ = picture("dev_promote/devpromote_share.png", 0.7f * w, Vec2(0.5f * w, 0.7f * h));
    bool wide = LevelCreateLayer::is4to3();
    question_ = engine::Label::create("TRY IT?", LevelCreateLayer::FONT,
                                      LevelCreateLayer::scaledFont(wide ? 56 : 80), Size::ZERO,
                                      engine::TextAlignment::Center);
    question_->setAnchorPoint(Vec2(0.5f, 0.5f));
    question_->setPosition(0.5f * w, 0.25f * h);
    question_->setVisible(false);
    addChild(question_);
    float side = 0.2f * w;
    yes_ = LumButton::createAndConfigure(LUM_TAG_PROMOTE_YES, Size(side, side));
    yes_->setPosition(0.65f * w, 0.145f * h);
    yes_->setVisible(false);
    addChild(yes_);
    no_ = LumButton::createAndConfigure(LUM_TAG_PROMOTE_NO, Size(side, side));
    no_->setPosition(0.35f * w, 0.145f * h);
    no_->setVisible(false);
    addChild(no_);
    // animatePhase ignores a request for the phase already held, so this must differ from 1 for
    // the show to start.
    phase_ = 0;
    animatePhase(1);
    return true;
}

bool LevelCreatorPromotion::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void LevelCreatorPromotion::popIn(engine::Node* node, float targetScale, float seconds) {
    node->setVisible(true);
    node->setScale(0);
    node->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, targetScale), 1));
}

// Takes the sprite's present position as its landing place, then lifts it just above the top edge
// and lets it fall. It therefore has to be called while the sprite still stands where init put it.
void LevelCreatorPromotion::dropIn(Sprite* sprite, float delay, bool last) {
    Vec2 place = sprite->getPosition();
    float height = sprite->getContentSize().height * sprite->getScaleY();
    sprite->setVisible(true);
    sprite->setPosition(place.x, getContentSize().height + 0.5f * height);
    auto* move = engine::EaseElasticOut::create(engine::MoveTo::create(0.6f, place), 1.2f);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0) {
        steps.push_back(engine::Delay::create(delay));
    }
    steps.push_back(move);
    if (last) {
        steps.push_back(engine::CallFunction::create([this] { animatePhase(4); }));
    }
    sprite->runAction(engine::Sequence::create(steps));
}

void LevelCreatorPromotion::animatePhase(int phase) {
    if (phase == phase_) {
        return;
    }
    phase_ = phase;
    // Captures the number by value, so the callback asks for the phase after the one that
    // scheduled it, even if phase_ has been set otherwise meanwhile.
    auto next = [this, phase] { animatePhase(phase + 1); };
    switch (phase) {
    case 1:
        bg_->setVisible(true);
        bg_->setOpacity(0);
        bg_->runAction(engine::Sequence::create(
            {engine::FadeTo::create(0.33f, BG_OPACITY), engine::CallFunction::create(next)}));
        break;
    case 2:
        shape_->setVisible(true);
        shape_->setOpacity(0);
        shape_->setScale(0);
        shape_->runAction(engine::FadeTo::create(0.33f, 255));
        shape_->runAction(engine::Sequence::create(
            {engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, shapeScale_), 1),
             engine::CallFunction::create(next)}));
        break;
    case 3:
        // The title lands last, at 0.2 + 0.6 = 0.8 seconds against 0.6 for the share picture, so
        // it is the one that starts phase 4.
        dropIn(title_, 0.2f, true);
        dropIn(share_, 0, false);
        break;
    case 4: {
        question_->setOpacity(0);
        popIn(question_, shapeScale_, 0.4f);
        question_->runAction(engine::FadeTo::create(0.2f, 255));
        popIn(yes_, 1, 0.5f);
        no_->setVisible(true);
        no_->setScale(0);
        no_->runAction(engine::Sequence::create(
            {engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1), 1),
             engine::CallFunction::create(next)}));
        break;
    }
    // Phase 5 ends up here: nothing moves, but phase_ now tells that the entrance is over.
    default:
        break;
    }
}

void LevelCreatorPromotion::hide(bool animated, const Done& done) {
    std::vector<engine::Node*> parts = {shape_, title_, share_, question_, yes_, no_};
    if (!animated) {
        for (engine::Node* part : parts) {
            part->setVisible(false);
        }
        bg_->setVisible(false);
        if (done) {
            done();
        }
        return;
    }
    for (engine::Node* part : parts) {
        // Entrance actions still running on a part would pull its scale or position against the
        // shrinking, and their callbacks could start a further phase.
        part->stopAllActions();
        part->runAction(engine::Spawn::create(
            {engine::EaseElasticInOut::create(engine::ScaleTo::create(0.75f, 0), 1),
             engine::FadeTo::create(0.35f, 0)}));
    }
    // The veil outlasts the parts: they are gone after 0.75 seconds, while it waits 0.5 and fades
    // for 0.75, so done runs after 1.25 seconds. The callback holds its own copy of done, as the
    // caller's reference may be gone by then.
    bg_->runAction(
        engine::Sequence::create({engine::Delay::create(0.5f), engine::FadeTo::create(0.75f, 0),
                                  engine::CallFunction::create([done] {
                                      if (done) {
                                          done();
                                      }
                                  })}));
}
