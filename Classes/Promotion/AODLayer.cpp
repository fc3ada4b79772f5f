#include "Promotion/AODLayer.h"

#include "Promotion/AODImageSprite.h"
#include "Promotion/AOD_UI_Listener.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

#include <vector>

using namespace engine;

namespace {

constexpr const char* YES_PICTURE = "aod_Yes.png";
constexpr const char* NO_PICTURE = "aod_No.png";
constexpr uint8_t BACKDROP_OPACITY = 150;
constexpr uint8_t PRESSED_OPACITY = 100;
constexpr float ZOOM_SECONDS = 0.75f;
constexpr float ZOOM_PERIOD = 1.0f;
constexpr float FADE_IN_SECONDS = 0.6f;
constexpr float BUTTONS_DELAY = 0.65f;
constexpr float FADE_OUT_SECONDS = 0.3f;

Sprite* plainSprite(float width, float height) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    return sprite;
}

void scaleToWidth(Node* node, float width) {
    node->setScale(width / node->getContentSize().width);
}

// The element's box, centred on where it stands on the screen.
bool hits(Node* element, Vec2 point) {
    const Size size = element->getBoundingBox().size;
    const Vec2 centre = element->getParent()->convertToWorldSpace(element->getPosition());
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)
        .containsPoint(point);
}

void fadeInFromZero(Node* node, float delay) {
    if (node == nullptr) {
        return;
    }
    node->setOpacity(0);
    if (delay > 0) {
        node->runAction(
            Sequence::create({Delay::create(delay), FadeTo::create(FADE_IN_SECONDS, 255)}));
    } else {
        node->runAction(FadeTo::create(FADE_IN_SECONDS, 255));
    }
}

} // namespace

AODLayer* AODLayer::create() {
    auto* layer = new AODLayer();
    return autoreleasedOrNull(layer, layer->init());
}

bool AODLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    Director::getInstance().getInputDispatcher().addTouchListener(listener, this);
    // The back key answers the banner, never the screen under it.
    KeyListener* keys = KeyListener::create();
    keys->setSwallowsKeys(true);
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back && !hiding_) {
            didSelect(noButton_);
        }
    };
    Director::getInstance().getInputDispatcher().addKeyListener(keys, this);
    return true;
}

AODLayer::~AODLayer() {
    if (mainTexture_ != nullptr) {
        mainTexture_->release();
    }
}

void AODLayer::setMainTexture(Texture* texture) {
    assignRetained(mainTexture_, texture);
}

void AODLayer::setBgColor(Color3B color) {
    bgColor_ = color;
    getBg()->setColor(color);
}

Sprite* AODLayer::getBg() {
    if (bg_ == nullptr) {
        const Size size = getContentSize();
        bg_ = plainSprite(size.width, size.height);
        bg_->setPosition(Vec2(size.width / 2, size.height / 2));
        bg_->setOpacity(BACKDROP_OPACITY);
        bg_->setColor(bgColor_);
        addChild(bg_);
    }
    return bg_;
}

Sprite* AODLayer::getBody() {
    if (body_ == nullptr) {
        const Size size = getContentSize();
        const float margin = 0.1f * size.width;
        body_ = plainSprite(size.width - margin, size.height - margin);
        body_->setPosition(Vec2(size.width / 2, size.height / 2));
        body_->setOpacity(0);
        addChild(body_, 1);
    }
    return body_;
}

void AODLayer::prepare(const std::function<void(bool)>& done) {
    setVisible(false);
    getBg()->setVisible(false);
    if (!prepared_) {
        if (mainTexture_ == nullptr) {
            done(false);
            return;
        }
        getBody();
        addImage();
        addButtons();
        prepared_ = true;
    }
    done(true);
}

void AODLayer::addImage() {
    const Size body = body_->getContentSize();
    const float screenHeight = getContentSize().height;
    image_ = AODImageSprite::createWithTexture2D(mainTexture_);
    const Size picture = image_->getContentSize();
    image_->setScale(body.width / picture.width);
    if (picture.height * image_->getScale() >= screenHeight) {
        image_->setScale(0.75f * screenHeight / picture.height);
    }
    image_->setPosition(Vec2(body.width / 2, body.height / 2));
    body_->addChild(image_);
}

void AODLayer::addButtons() {
    const float iw = image_->getBoundingBox().size.width;
    const float ih = image_->getBoundingBox().size.height;
    const Vec2 p = image_->getPosition();
    const float bottom = p.y - ih / 2;
    yesButton_ = Sprite::create(YES_PICTURE);
    noButton_ = Sprite::create(NO_PICTURE);
    for (Sprite* button : {yesButton_, noButton_}) {
        if (button == nullptr) {
            continue;
        }
        scaleToWidth(button, 0.25f * iw);
        button->setPositionY(bottom + 0.75f * button->getBoundingBox().size.height);
        body_->addChild(button);
    }
    const float left = p.x - 0.25f * iw;
    const float right = p.x + 0.25f * iw;
    switch (buttonsPos_) {
    case aoday::BUTTONS_NO_YES:
        if (yesButton_ != nullptr) {
            yesButton_->setPositionX(right);
        }
        if (noButton_ != nullptr) {
            noButton_->setPositionX(left);
        }
        break;
    case aoday::BUTTONS_NO_ON_TOP:
        if (yesButton_ != nullptr) {
            yesButton_->setVisible(false);
        }
        if (noButton_ != nullptr) {
            scaleToWidth(noButton_, 0.125f * iw);
            noButton_->setPosition(
                Vec2(body_->getContentSize().width - 0.2f * noButton_->getContentSize().width,
                     p.y + ih / 2));
        }
        tapOnImageIsYes_ = true;
        break;
    case aoday::BUTTONS_YES_NO:
        if (yesButton_ != nullptr) {
            yesButton_->setPositionX(left);
        }
        if (noButton_ != nullptr) {
            noButton_->setPositionX(right);
        }
        break;
    }
}

void AODLayer::show() {
    setVisible(true);
    getBg()->setVisible(true);
    if (transitionType_ == aoday::TRANSITION_ELASTIC_ZOOM) {
        Sprite* body = getBody();
        body->setScale(0);
        body->runAction(EaseElasticOut::create(ScaleTo::create(ZOOM_SECONDS, 1), ZOOM_PERIOD));
        return;
    }
    fadeInFromZero(image_, 0);
    fadeInFromZero(yesButton_, BUTTONS_DELAY);
    fadeInFromZero(noButton_, BUTTONS_DELAY);
}

void AODLayer::hide(const std::function<void()>& done) {
    hiding_ = true;
    unselect();
    for (Node* node : std::vector<Node*>{image_, yesButton_, noButton_}) {
        if (node != nullptr) {
            node->stopAllActions();
            node->runAction(FadeTo::create(FADE_OUT_SECONDS, 0));
        }
    }
    Sprite* bg = getBg();
    bg->stopAllActions();
    bg->runAction(
        Sequence::create({FadeTo::create(FADE_OUT_SECONDS, 0), CallFunction::create([done] {
                              if (done) {
                                  done();
                              }
                          })}));
}

void AODLayer::didSelect(Node* element) {
    if (listener_ == nullptr || element == nullptr) {
        return;
    }
    if (element == noButton_) {
        listener_->onDidSelect(aoday::ACTION_NO);
    } else if (element == yesButton_ || element == image_) {
        listener_->onDidSelect(aoday::ACTION_YES);
    }
}

Node* AODLayer::elementAt(Vec2 point) {
    std::vector<Node*> candidates{yesButton_, noButton_};
    if (tapOnImageIsYes_) {
        candidates.push_back(image_);
    }
    for (Node* candidate : candidates) {
        if (candidate == nullptr || !candidate->isVisible() || !hits(candidate, point)) {
            continue;
        }
        // A button still to fade in takes the touch that lands on its place, and ignores it.
        return candidate->getOpacity() > 0 ? candidate : nullptr;
    }
    return nullptr;
}

bool AODLayer::onTouchBegan(Touch* touch, Event*) {
    if (hiding_) {
        return true;
    }
    selected_ = elementAt(touch->getLocation());
    if (selected_ != nullptr && selected_ != image_) {
        selected_->setOpacity(PRESSED_OPACITY);
    }
    return true;
}

void AODLayer::onTouchMoved(Touch* touch, Event*) {
    if (selected_ != nullptr && !hits(selected_, touch->getLocation())) {
        unselect();
    }
}

void AODLayer::onTouchEnded(Touch* touch, Event*) {
    if (selected_ == nullptr) {
        return;
    }
    Node* element = selected_;
    unselect();
    if (hits(element, touch->getLocation())) {
        didSelect(element);
    }
}

void AODLayer::unselect() {
    if (selected_ != nullptr) {
        selected_->setOpacity(255);
        selected_ = nullptr;
    }
}
