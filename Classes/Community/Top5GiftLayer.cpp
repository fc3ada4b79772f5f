/*
 * Builds the end-of-day screen in phases, from shared helpers that add a picture, a text or a
 * button. The layer shows a reward but grants none: a tap on the gift button goes through
 * receiveGift to the owner's callback, and the owner answers by asking for phase 2. Phase 1
 * records its nodes in phaseOneParts_ so that phase 2 can sweep them away. Phases 2 and 3 end in a
 * next button that hands control back to the owner.
 */
#include "Community/Top5GiftLayer.h"

#include "Community/Top5Gift.h"
#include "Core/GameConstants.h"
#include "Shell/LumButton.h"
#include "Space/SPGesture.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr const char* STAR_PICTURE = "top5gifts/gift_screen_big_star_icon.png";
constexpr const char* GIFT_PICTURE = "top5gifts/gift_screen_big_gift_icon.png";
constexpr const char* RING_PICTURE = "buttons/circle_troke.png";
constexpr const char* COMPLETED_TITLE = "DAILY TOP 5\nCOMPLETED";
constexpr int DEFAULT_SHOWN_REWARD = 5;

// Widened on 4:3 screens.
float aspectScaled(float value) {
    auto metrics = SpaceDirector::getInstance();
    return metrics->isAspectRatio4to3() ? value * metrics->getAspectRatio() : value;
}

} // namespace

Top5GiftLayer* Top5GiftLayer::create() {
    auto* layer = new Top5GiftLayer();
    return autoreleasedOrNull(layer, layer->init());
}

Top5GiftLayer::~Top5GiftLayer() = default;

bool Top5GiftLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    gesture_ = std::make_unique<SPGesture>(this);
    gesture_->setBeginCallback([](Touch*, Event*) { return true; });
    return true;
}

// A repeated call for phase 1 during its build-up returns at once, so its parts are not added
// twice; done is not called in that case. Otherwise done runs as soon as the phase has been set
// up, while its animations may still be moving.
void Top5GiftLayer::setPhase(int phase, bool animated, Done done) {
    if (phase == 1 && getActionByTag(PHASE_ONE_ACTION_TAG) != nullptr) {
        return;
    }
    phase_ = phase;
    switch (phase) {
    case 1:
        showGiftToCollect(animated);
        break;
    case 2:
        showGiftCollected(animated);
        break;
    case 3:
        showNoRewardToday(animated);
        break;
    default:
        break;
    }
    if (done) {
        done();
    }
}

// Call this after the node has its final scale: that value is read, set to 0 and grown back, so a
// picture scaled to 0.4 springs from 0 to 0.4. The X scale is used for both axes.
void Top5GiftLayer::appear(Node* node, bool animated) {
    if (!animated) {
        return;
    }
    float scale = node->getScaleX();
    node->setScale(0);
    node->runAction(EaseElasticOut::create(ScaleTo::create(0.7f, scale), 1.4f));
}

Sprite* Top5GiftLayer::addPicture(const char* picture, float widthFraction, float y,
                                  bool animated) {
    Sprite* sprite = Sprite::create(picture);
    if (sprite == nullptr) {
        sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 1, 1));
    }
    const Size& size = getContentSize();
    // Sizes are fractions of the layer: off 4:3, on a layer 1000 wide, a fraction of 0.45 asks for
    // 450, so a picture 300 wide is scaled by 1.5. The height follows from the same factor.
    sprite->setScale(aspectScaled(widthFraction * size.width) / sprite->getContentSize().width);
    addChild(sprite);
    sprite->setPosition(size.width / 2, y * size.height);
    appear(sprite, animated);
    return sprite;
}

Label* Top5GiftLayer::addText(const char* text, float size, float y, bool animated) {
    // The size is widened for the screen shape first and then turned into a font size by the
    // director.
    float fontSize = SpaceDirector::getInstance()->getScaledFontSize(aspectScaled(size));
    Label* label =
        Label::create(text, lumora::DISPLAY_FONT, fontSize, Size::ZERO, TextAlignment::Center);
    label->setColor(Color3B::WHITE);
    addChild(label);
    label->setPosition(getContentSize().width / 2, y * getContentSize().height);
    appear(label, animated);
    return label;
}

LumButton* Top5GiftLayer::addButton(int tag, float y, bool animated) {
    float side = aspectScaled(0.2f * getContentSize().width);
    LumButton* button = LumButton::createAndConfigure(tag, Size(side, side));
    Sprite* ring = Sprite::create(RING_PICTURE);
    // Stored even when null, so that phase 1 never records a ring left from an earlier button.
    lastRing_ = ring;
    if (ring != nullptr) {
        ring->setScale(side / ring->getContentSize().width);
        addChild(ring);
        ring->setPosition(getContentSize().width / 2, y * getContentSize().height);
        ring->setOpacity(0);
        // The ring pulses without end, 0.4 seconds in and 0.8 out, behind the button, which is
        // added one level higher.
        ring->runAction(RepeatForever::create(
            Sequence::create({FadeTo::create(0.4f, 255), FadeTo::create(0.8f, 0)})));
    }
    addChild(button, 1);
    button->setPosition(getContentSize().width / 2, y * getContentSize().height);
    appear(button, animated);
    return button;
}

void Top5GiftLayer::showGiftToCollect(bool animated) {
    starIcon_ = addPicture(STAR_PICTURE, 0.45f, 0.72f, animated);
    title_ = addText(COMPLETED_TITLE, 50, 0.5f, animated);
    caption_ = addText("COLLECT A GIFT", 40, 0.4f, animated);
    giftButton_ = addButton(LUM_TAG_GIFT, 0.22f, animated);
    giftButton_->setVoidTouchDownCallback([this] { receiveGift(); });
    // Everything phase 1 put on the layer is listed here, the ring included; a part left out would
    // stay on screen under phase 2.
    phaseOneParts_ = {starIcon_, title_, caption_, giftButton_};
    if (lastRing_ != nullptr) {
        phaseOneParts_.push_back(lastRing_);
    }
    if (animated) {
        // The delay does nothing but exist: its tag tells setPhase that the build-up is running,
        // and its 0.7 seconds match the growth in appear.
        Action* building = runAction(Delay::create(0.7f));
        building->setTag(PHASE_ONE_ACTION_TAG);
    }
}

// Taken once: a second tap on the gift button while phase 2 comes in grants nothing.
void Top5GiftLayer::receiveGift() {
    if (giftButton_ == nullptr || !giftButton_->isActive()) {
        return;
    }
    // Switched off before the callback runs, because the callback may move the layer to phase 2 at
    // once.
    giftButton_->setActive(false);
    // The copy keeps the function alive even if the callback replaces didReceive_.
    Callback callback = didReceive_;
    if (callback) {
        callback(this);
    }
}

void Top5GiftLayer::showGiftCollected(bool animated) {
    float height = getContentSize().height;
    for (Node* part : phaseOneParts_) {
        // Stops the ring's endless pulse and any growth still running before the part slides up by
        // one layer height and removes itself.
        part->stopAllActions();
        Vec2 away(part->getPositionX(), part->getPositionY() + height);
        part->runAction(Sequence::create(
            {EaseElasticIn::create(MoveTo::create(0.6f, away), 1.2f), RemoveSelf::create()}));
    }
    // Phase 2 can also be set without a tap, so the button is switched off here as well.
    if (giftButton_ != nullptr) {
        giftButton_->setActive(false);
    }
    phaseOneParts_.clear();
    title_ = addText("GIFT COLLECTED", 50, 0.85f, animated);
    giftIcon_ = addPicture(GIFT_PICTURE, 0.35f, 0.64f, animated);
    gift_ =
        Top5Gift::create(top5gifts::AUTO_COMPLETES, aspectScaled(0.12f * getContentSize().width),
                         reward_ > 0 ? reward_ : DEFAULT_SHOWN_REWARD);
    addChild(gift_);
    gift_->setPosition(getContentSize().width / 2, 0.45f * height);
    appear(gift_, animated);
    caption_ = addText("USE THEM IN GLOBAL PUZZLES", 40, 0.34f, animated);
    // When animated, the next button comes half a second late, after the old parts have begun to
    // leave. The delay runs on the layer itself, so it ends with the layer the lambda points to.
    auto showNext = [this, animated] {
        nextButton_ = addButton(LUM_TAG_GIFT_NEXT, 0.16f, animated);
        nextButton_->setVoidTouchDownCallback([this] { next(); });
    };
    if (!animated) {
        showNext();
        return;
    }
    runAction(Sequence::create({Delay::create(0.5f), CallFunction::create(showNext)}));
}

// Nothing can be collected here, so there is no gift button and the next button is present from
// the start.
void Top5GiftLayer::showNoRewardToday(bool animated) {
    starIcon_ = addPicture(STAR_PICTURE, 0.45f, 0.72f, animated);
    title_ = addText(COMPLETED_TITLE, 50, 0.5f, animated);
    caption_ = addText("CHECK FOR\nNEW PUZZLES TOMORROW", 40, 0.38f, animated);
    nextButton_ = addButton(LUM_TAG_GIFT_NEXT, 0.18f, animated);
    nextButton_->setVoidTouchDownCallback([this] { next(); });
}

void Top5GiftLayer::next() {
    // Called through a copy, since the owner's handler may close the screen this layer belongs to.
    Callback callback = didNext_;
    if (callback) {
        callback(this);
    }
}
