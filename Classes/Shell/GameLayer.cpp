/*
 * Gives full-screen prompts a base layer that can swallow touches and builds its visible parts on
 * demand. init() registers one listener whose callbacks forward to the virtual touch methods, so a
 * subclass changes the behaviour by overriding those. Each getter measures the content size on its
 * first call, adds its part as a child and afterwards returns the same pointer, so set the layer's
 * size before asking for parts. The title is scaled from the container, so asking for it makes the
 * container too.
 */
#include "Shell/GameLayer.h"

#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

using namespace engine;

namespace {

const Color3B HEADER_COLOR{223, 75, 82};
// The container keeps a phone's proportions: height = 1.77 × width.
constexpr float CONTAINER_TALLNESS = 1.77f;
// Exactly 9/16, used when the height is the limit; 1 / 1.77 would be about 0.565, so the two cases
// differ slightly in shape.
constexpr float CONTAINER_WIDENESS = 0.5625f;

Sprite* plainSprite(Size size) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, size.width, size.height));
    return sprite;
}

} // namespace

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    return autoreleasedOrNull(layer, layer->init());
}

bool GameLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    touchBlock_ = true;
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    Director::getInstance().getInputDispatcher().addTouchListener(listener, this);
    return true;
}

void GameLayer::update(float) {}

void GameLayer::animateOnEnter() {}

void GameLayer::animateOnExit(std::function<void()>) {}

bool GameLayer::onTouchBegan(Touch*, Event*) {
    // Returning true claims the touch, which the swallowing listener then keeps from those below;
    // false lets it pass on. The getter is asked for each touch, so an override or a later
    // setTouchBlock() takes effect at once.
    return getTouchBlock();
}

void GameLayer::onTouchMoved(Touch*, Event*) {}

void GameLayer::onTouchEnded(Touch*, Event*) {}

void GameLayer::onTouchCancelled(Touch*, Event*) {}

Sprite* GameLayer::getBg() {
    if (bg_ == nullptr) {
        const Size& size = getContentSize();
        bg_ = plainSprite(size);
        bg_->setPosition(size.width / 2, size.height / 2);
        addChild(bg_);
    }
    return bg_;
}

Sprite* GameLayer::getHeader() {
    if (header_ == nullptr) {
        const Size& size = getContentSize();
        header_ = plainSprite(Size(size.width, 0.1f * size.height));
        header_->setColor(HEADER_COLOR);
        addChild(header_, 1);
        // With a height of 1000 the header is 100 tall and its centre lies at 950, flush with the
        // top edge.
        header_->setPosition(size.width / 2, size.height - header_->getContentSize().height / 2);
    }
    return header_;
}

Sprite* GameLayer::getContainer() {
    if (container_ == nullptr) {
        const Size& size = getContentSize();
        Size inner(size.width, CONTAINER_TALLNESS * size.width);
        // Full width is tried first. A 1000 × 2000 layer gives 1000 × 1770, which fits; 1536 ×
        // 2048 would need a height of about 2719, so the container becomes 1152 × 2048.
        if (inner.height > size.height) {
            inner = Size(CONTAINER_WIDENESS * size.height, size.height);
        }
        container_ = plainSprite(inner);
        container_->setOpacity(0);
        container_->setAnchorPoint(Vec2(0.5f, 0.5f));
        container_->setPosition(size.width / 2, size.height / 2);
        addChild(container_, 1);
    }
    return container_;
}

Label* GameLayer::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        const Size& size = getContentSize();
        float fontSize = SpaceDirector::getInstance()->getScaledFontSize(30);
        titleLabel_ = Label::create("TITLE X", "fonts/font_dyno_bold.ttf", fontSize);
        float labelHeight = titleLabel_->getContentSize().height;
        // An empty measurement would divide by zero. Otherwise the label ends up 3% of the
        // container's height, whatever the font size came to.
        if (labelHeight > 0) {
            titleLabel_->setScale(0.03f * getContainer()->getContentSize().height / labelHeight);
        }
        titleLabel_->setAnchorPoint(Vec2(0.5f, 0.55f));
        titleLabel_->setPosition(0.5f * size.width, 0.945f * size.height);
        titleLabel_->setColor(Color3B::WHITE);
        titleLabel_->setOpacity(255);
        addChild(titleLabel_, 1);
    }
    return titleLabel_;
}
