/*
 * Builds a prompt whose parts are made on first use and faded together. A touch or the back key
 * leads to selfDestroy, which runs setActive and, once the backdrop's fade has ended, takes the
 * prompt off its parent if asked and calls the hidden handler. When hiding, the active flag drops
 * as the fade starts and visibility only as it ends, so a prompt on its way out is still drawn but
 * no longer takes touches.
 */
#include "Shell/PromptLayer.h"

#include "Space/SPGesture.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

const Color3B BACKGROUND_COLOR{18, 33, 64};

} // namespace

PromptLayer::PromptLayer(uint8_t shownOpacity) : shownOpacity_(shownOpacity) {}

PromptLayer::~PromptLayer() = default;

bool PromptLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    gesture_ = std::make_unique<SPGesture>(this);
    gesture_->setBeginCallback(
        [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); });
    gesture_->setEndCallback([this](Touch* touch, Event* event) { onTouchEnded(touch, event); });
    // Shown, the prompt takes the back key from the screen under it.
    KeyListener* keys = KeyListener::create();
    keys->setSwallowsKeys(true);
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::Back) {
            onBackKey();
        }
    };
    Director::getInstance().getInputDispatcher().addKeyListener(keys, this);
    return true;
}

void PromptLayer::onBackKey() {
    // The flag drops as soon as hiding starts, so a second press during the fade does not restart
    // it.
    if (active_) {
        selfDestroy();
    }
}

Sprite* PromptLayer::getBackground() {
    if (background_ == nullptr) {
        const Size& size = getContentSize();
        background_ = Sprite::create();
        background_->setTextureRect(Rect(0, 0, size.width, size.height));
        background_->setColor(BACKGROUND_COLOR);
        addChild(background_);
        background_->setPosition(size.width / 2, size.height / 2);
    }
    return background_;
}

Sprite* PromptLayer::getIcon() {
    if (icon_ == nullptr) {
        const Size& size = getContentSize();
        PromptLook shown = look();
        icon_ = Sprite::create(shown.icon);
        // An empty sprite stands in for a picture that gave none, so callers can add and fade the
        // icon without a null test.
        if (icon_ == nullptr) {
            icon_ = Sprite::create();
        }
        addChild(icon_, FRONT);
        float width = icon_->getContentSize().width;
        // The guard avoids dividing by the zero width of an empty sprite. With a share of 0.3, a
        // 1000 wide screen and a 200 wide icon the scale is 300 / 200 = 1.5.
        if (width > 0) {
            icon_->setScale(shown.iconWidthShare * size.width / width);
        }
        icon_->setAnchorPoint(Vec2(0.5f, 0));
        icon_->setPosition(shown.iconPoint.x * size.width, shown.iconPoint.y * size.height);
    }
    return icon_;
}

Label* PromptLayer::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        const Size& size = getContentSize();
        PromptLook shown = look();
        titleLabel_ = Label::create(shown.title, FONT, shown.titleFontSize, Size::ZERO,
                                    TextAlignment::Center);
        // A narrow phone's scaled font would run off both edges.
        titleLabel_->shrinkToWidth(TITLE_WIDTH * size.width);
        addChild(titleLabel_, FRONT);
        titleLabel_->setAnchorPoint(Vec2(0.5f, 1));
        titleLabel_->setPosition(shown.titlePoint.x * size.width, shown.titlePoint.y * size.height);
    }
    return titleLabel_;
}

void PromptLayer::setTitle(const std::string& text) {
    Label* title = getTitleLabel();
    title->setString(text);
    title->shrinkToWidth(TITLE_WIDTH * getContentSize().width);
}

std::vector<Node*> PromptLayer::fadingParts(bool) {
    return {getBackground(), getIcon(), getTitleLabel()};
}

// A new call stops the fades of the last one, and with them its pending `done`, which then never
// runs. Without animation `done` runs before this method returns.
void PromptLayer::setActive(bool active, bool animated, const Done& done) {
    active_ = active;
    std::vector<Node*> parts = fadingParts(animated);
    willFade(active, animated);
    if (!animated) {
        setVisible(active);
        for (Node* part : parts) {
            part->stopAllActions();
            part->setOpacity(active ? shownOpacity_ : 0);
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
            fade = FadeTo::create(0.25f, shownOpacity_);
        } else {
            fade = FadeTo::create(0.2f, 0);
        }
        // Only the backdrop's fade carries the end step, so hiding and `done` happen once. An
        // override of fadingParts has to keep the backdrop in its list, or neither would happen.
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

void PromptLayer::selfDestroy() {
    setActive(false, true, [this] {
        // Copied to the stack first: leaving the parent may destroy the prompt, so no member is
        // read after that.
        Done hidden = onHidden_;
        if (autoRemove_) {
            removeFromParent();
        }
        if (hidden) {
            hidden();
        }
    });
}

bool PromptLayer::onTouchBegan(Touch*, Event*) {
    if (!active_) {
        return false;
    }
    selfDestroy();
    return true;
}
