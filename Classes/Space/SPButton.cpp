/*
 * Implements a button whose own sprite has no texture and serves as the body, while a child sprite
 * carries the picture and the press effect. The constructor wires an SPGesture to the three press
 * handlers: a refused begin lets the touch pass on, moves switch the shrunken look on and off, and
 * the end fires the click. The wanted size lives in size_; reloadContentSize copies it to the body
 * and the picture, with reshaping_ telling the body's own resizing apart from a caller's.
 */
#include "Space/SPButton.h"

#include "Space/SPGesture.h"

#include "engine/Touch.h"

SPButton* SPButton::createWithSize(const engine::Size& size) {
    auto* button = new SPButton();
    // The picture is created before init so that later steps can count on it. size_ survives init
    // because reshaping_ keeps the empty texture rectangle from overwriting it.
    button->getContentSprite();
    button->size_ = size;
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->reloadContentSize();
    button->autorelease();
    return button;
}

SPButton::SPButton() {
    gesture_ = new SPGesture(this);
    gesture_->setBeginCallback(
        [this](engine::Touch* touch, engine::Event*) { return pressBegan(touch); });
    gesture_->setMovedCallback([this](engine::Touch* touch, engine::Event*) { pressMoved(touch); });
    gesture_->setEndCallback([this](engine::Touch* touch, engine::Event*) { pressEnded(touch); });
}

SPButton::~SPButton() {
    // Deleting the gesture first detaches the callbacks that capture this button before the rest
    // of it goes away.
    delete gesture_;
    if (contentSprite_ != nullptr) {
        contentSprite_->release();
    }
}

bool SPButton::init() {
    reshaping_ = true;
    const bool done = initWithTexture(nullptr, engine::Rect::ZERO);
    reshaping_ = false;
    return done;
}

void SPButton::setContentSize(const engine::Size& size) {
    // A size reported by the body's own rectangle change goes to the base class. Without this
    // branch, setTextureRect would call back into reloadContentSize without end.
    if (reshaping_) {
        SPSprite::setContentSize(size);
        return;
    }
    size_ = size;
    reloadContentSize();
}

void SPButton::reloadContentSize() {
    const engine::Rect body(0, 0, size_.width, size_.height);
    reshaping_ = true;
    setTextureRect(body);
    reshaping_ = false;
    SPSprite* content = getContentSprite();
    content->setTextureRect(body);
    content->setPosition(bodyCentre());
}

SPSprite* SPButton::getContentSprite() {
    if (contentSprite_ == nullptr) {
        contentSprite_ = SPSprite::create();
        // The extra reference keeps contentSprite_ valid even if the sprite is removed from the
        // children.
        contentSprite_->retain();
        addChild(contentSprite_);
    }
    return contentSprite_;
}

void SPButton::setContentScale(float scale) {
    // Sets both axes and the uniform value; the single-axis setters leave contentScale_ as it was.
    contentScale_ = scale;
    contentScaleX_ = scale;
    contentScaleY_ = scale;
    getContentSprite()->setScaleX(scale);
    getContentSprite()->setScaleY(scale);
}

void SPButton::setContentScaleX(float scale) {
    contentScaleX_ = scale;
    getContentSprite()->setScaleX(scale);
}

void SPButton::setContentScaleY(float scale) {
    contentScaleY_ = scale;
    getContentSprite()->setScaleY(scale);
}

void SPButton::setTouchAreaScale(float scale) {
    touchAreaScaleX_ = scale;
    touchAreaScaleY_ = scale;
}

bool SPButton::isTouchingButton(engine::Vec2 worldPoint) const {
    const engine::Node* parent = getParent();
    const engine::Vec2 centre =
        parent != nullptr ? parent->convertToWorldSpace(getPosition()) : getPosition();
    const engine::Rect box = getBoundingBox();
    // A 100 by 40 box with both area scales at 1.5 accepts touches in a 150 by 60 area around the
    // same centre.
    const float width = box.size.width * touchAreaScaleX_;
    const float height = box.size.height * touchAreaScaleY_;
    const engine::Rect area(centre.x - width / 2, centre.y - height / 2, width, height);
    return area.containsPoint(worldPoint);
}

void SPButton::onSelectScale() {
    // Multiplies the stored scales, not the sprite's current one, so repeated moves inside do not
    // shrink it further: 2.0 becomes 1.9 each time.
    getContentSprite()->setScaleX(contentScaleX_ * selectScale_);
    getContentSprite()->setScaleY(contentScaleY_ * selectScale_);
}

void SPButton::onDeselectScale() {
    getContentSprite()->setScaleX(contentScaleX_);
    getContentSprite()->setScaleY(contentScaleY_);
}

engine::Vec2 SPButton::bodyCentre() const {
    return {getContentSize().width / 2, getContentSize().height / 2};
}

bool SPButton::insideVisibleTree() const {
    for (const engine::Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool SPButton::pressBegan(engine::Touch* touch) {
    if (!active_ || !isTouchingButton(touch->getLocation()) || !insideVisibleTree()) {
        return false;
    }
    onSelectScale();
    if (touchBegin_) {
        touchBegin_(this);
    }
    return true;
}

void SPButton::pressMoved(engine::Touch* touch) {
    if (isTouchingButton(touch->getLocation())) {
        onSelectScale();
        if (touchInside_) {
            touchInside_(this);
        }
        return;
    }
    onDeselectScale();
    if (touchOutside_) {
        touchOutside_(this);
    }
}

void SPButton::pressEnded(engine::Touch* touch) {
    // The resting scale comes back before the inside test, so a release outside also restores the
    // picture.
    onDeselectScale();
    if (!isTouchingButton(touch->getLocation())) {
        return;
    }
    if (touchDown_) {
        touchDown_(this);
    } else if (voidTouchDown_) {
        voidTouchDown_();
    }
}
