#include "Shell/CheckInternetLayer.h"

#include "Space/SPGesture.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Capsuula.ttf";
constexpr const char* ICON_PICTURE = "universal/connection_lost_icon.png";
constexpr const char* TITLE = "PLEASE CHECK YOUR\nINTERNET CONNECTION";
const Color3B BACKGROUND_COLOR{18, 33, 64};
constexpr int FRONT = 100;

} // namespace

CheckInternetLayer* CheckInternetLayer::create() {
    auto* layer = new CheckInternetLayer();
    return autoreleasedOrNull(layer, layer->init());
}

CheckInternetLayer::~CheckInternetLayer() = default;

bool CheckInternetLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    gesture_ = std::make_unique<SPGesture>(this);
    gesture_->setBeginCallback(
        [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); });
    gesture_->setEndCallback([](Touch*, Event*) {});
    // The back key closes the notice rather than reaching the screen under it.
    KeyListener* keys = KeyListener::create();
    keys->setSwallowsKeys(true);
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back) {
            dismiss();
        }
    };
    Director::getInstance().getInputDispatcher().addKeyListener(keys, this);
    getBackground();
    getTitleLabel();
    getIcon()->setVisible(true);
    return true;
}

Sprite* CheckInternetLayer::getBackground() {
    if (background_ == nullptr) {
        Size size = getBoundingBox().size;
        background_ = Sprite::create();
        background_->setTextureRect(Rect(0, 0, size.width, size.height));
        background_->setColor(BACKGROUND_COLOR);
        addChild(background_);
        background_->setPosition(size.width / 2, size.height / 2);
    }
    return background_;
}

Sprite* CheckInternetLayer::getIcon() {
    if (icon_ == nullptr) {
        const Size& size = getContentSize();
        icon_ = Sprite::create(ICON_PICTURE);
        if (icon_ == nullptr) {
            icon_ = Sprite::create();
        }
        addChild(icon_, FRONT);
        float width = icon_->getContentSize().width;
        if (width > 0) {
            icon_->setScale(0.2f * size.width / width);
        }
        icon_->setAnchorPoint(Vec2(0.5f, 0));
        icon_->setPosition(size.width / 2, size.height / 2);
    }
    return icon_;
}

Label* CheckInternetLayer::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        auto metrics = SpaceDirector::getInstance();
        float fontSize = metrics->getScaledFontSize(metrics->isAspectRatio4to3() ? 42 : 60);
        titleLabel_ = Label::create(TITLE, FONT, fontSize, Size::ZERO, TextAlignment::Center);
        addChild(titleLabel_, FRONT);
        titleLabel_->setAnchorPoint(Vec2(0.5f, 1.0f));
        titleLabel_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.475f);
    }
    return titleLabel_;
}

void CheckInternetLayer::setActive(bool active, bool animated, const Done& done) {
    active_ = active;
    Node* parts[] = {getBackground(), getIcon(), getTitleLabel()};
    if (!animated) {
        setVisible(active);
        for (Node* part : parts) {
            part->stopAllActions();
            part->setOpacity(active ? SHOWN_OPACITY : 0);
        }
        if (done) {
            done();
        }
        return;
    }
    if (active) {
        setVisible(true);
    }
    for (Node* part : parts) {
        part->stopAllActions();
        FiniteTimeAction* fade = nullptr;
        if (active) {
            part->setOpacity(0);
            fade = FadeTo::create(0.25f, SHOWN_OPACITY);
        } else {
            fade = FadeTo::create(0.2f, 0);
        }
        if (part != background_) {
            part->runAction(fade);
            continue;
        }
        part->runAction(Sequence::create({fade, CallFunction::create([this, active, done] {
                                              if (!active) {
                                                  setVisible(false);
                                              }
                                              if (done) {
                                                  done();
                                              }
                                          })}));
    }
}

bool CheckInternetLayer::onTouchBegan(Touch*, Event*) {
    return dismiss();
}

bool CheckInternetLayer::dismiss() {
    if (!active_) {
        return false;
    }
    setActive(false, true, [this] {
        if (autoRemove_) {
            removeFromParent();
        }
    });
    return true;
}
