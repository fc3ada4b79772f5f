/*
 * Shows a row of dots that brighten one after another, driven by repeated action sequences on the
 * sprites. runAnimation() builds the dots, keeps its own reference to each in dots_ and hands the
 * round callback to the last one alone, so a round is counted once. stopAnimation() ends the
 * pulsing, removes or fades the dots and then drops those references. Positions and sizes come
 * from the content size, which must therefore be set before the animation starts.
 */
#include "Shell/LoadingLayer.h"

#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace {

constexpr float STEP = 0.33f;
constexpr float DIMMING = 0.2f;
constexpr float STOP_FADE = 0.15f;
constexpr uint8_t BRIGHT = 200;
constexpr uint8_t DIM = 100;
constexpr engine::Color3B LAYER_BACKGROUND_COLOR{18, 33, 64};

float aspectWidened(float size) {
    auto metrics = SpaceDirector::getInstance();
    return metrics->isAspectRatio4to3() ? size * metrics->getAspectRatio() : size;
}

} // namespace

LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

LoadingLayer::~LoadingLayer() {
    clearDots();
    engine::assignRetained(background_, static_cast<engine::Sprite*>(nullptr));
}

void LoadingLayer::runAnimation(const std::function<void(int)>& cycleEnded) {
    // Dots left invisible by an animated stop go before new ones come.
    for (int i = 0; i < DOT_COUNT; ++i) {
        removeChildByTag(FIRST_DOT_TAG + i);
    }
    // Matters when a run starts while another is still going: the old sprites must leave dots_
    // before the new ones are added.
    clearDots();
    float diameter = aspectWidened(0.05f * getContentSize().width);
    for (int i = 0; i < DOT_COUNT; ++i) {
        engine::Sprite* dot = makeDot(i, diameter);
        if (dot == nullptr) {
            continue;
        }
        dot->retain();
        dots_.push_back(dot);
        addChild(dot);
        pulse(dot, i, i == DOT_COUNT - 1 ? cycleEnded : std::function<void(int)>());
    }
}

engine::Sprite* LoadingLayer::makeDot(int index, float diameter) {
    engine::Sprite* dot = engine::Sprite::create("buttons/filled_circle.png");
    if (dot == nullptr) {
        return nullptr;
    }
    float width = dot->getContentSize().width;
    dot->setScale(width > 0 ? diameter / width : 1);
    dot->setColor(engine::Color3B::WHITE);
    dot->setTag(FIRST_DOT_TAG + index);
    // Centres are two diameters apart around the middle: with a width of 400 and a diameter of 20
    // the dots stand at 160, 200 and 240.
    dot->setPosition(getContentSize().width / 2 + (index - 1) * 2 * diameter,
                     getContentSize().height / 2);
    dot->setOpacity(0);
    return dot;
}

void LoadingLayer::pulse(engine::Sprite* dot, int index,
                         const std::function<void(int)>& cycleEnded) {
    // The waits before and after add up to the same for each dot, so the dots stay in step: a
    // cycle lasts 4 × 0.33 + 0.2 = 1.52 seconds, and dot 2 starts to brighten after 0.66. Changing
    // one delay alone would make them drift apart.
    std::vector<engine::FiniteTimeAction*> cycle{
        engine::Delay::create(index * STEP), engine::FadeTo::create(STEP, BRIGHT),
        engine::Delay::create((DOT_COUNT - index) * STEP), engine::FadeTo::create(DIMMING, DIM)};
    // Without a callback no counting action is added, so cycleCount_ stays as it is.
    if (cycleEnded) {
        cycle.push_back(engine::CallFunction::create([this, cycleEnded] {
            ++cycleCount_;
            cycleEnded(cycleCount_);
        }));
    }
    dot->runAction(engine::Repeat::create(engine::Sequence::create(cycle), CYCLES));
}

void LoadingLayer::stopAnimation(bool animated, const std::function<void()>& done) {
    if (animated && dots_.empty() && done) {
        // Nothing to fade: a caller waiting for the end must still hear it.
        done();
    }
    for (size_t i = 0; i < dots_.size(); ++i) {
        engine::Sprite* dot = dots_[i];
        // The pulse has to end first, or its own fades would compete with the fade-out.
        dot->stopAllActions();
        if (!animated) {
            dot->removeFromParent();
            continue;
        }
        // Only the last dot carries `done`, so it is called once and not once per dot.
        bool last = i + 1 == dots_.size();
        engine::FiniteTimeAction* fade = engine::FadeTo::create(STOP_FADE, 0);
        if (last && done) {
            dot->runAction(engine::Sequence::create({fade, engine::CallFunction::create(done)}));
        } else {
            dot->runAction(fade);
        }
    }
    // Drops only this layer's own references. Fading dots live on as children, so their actions
    // can finish.
    clearDots();
    cycleCount_ = 0;
}

void LoadingLayer::clearDots() {
    for (engine::Sprite* dot : dots_) {
        dot->release();
    }
    dots_.clear();
}

engine::Sprite* LoadingLayer::getBackground() {
    if (background_ == nullptr) {
        engine::Sprite* background = engine::Sprite::create();
        engine::Rect box = getBoundingBox();
        background->setTextureRect(engine::Rect(0, 0, box.size.width, box.size.height));
        background->setColor(LAYER_BACKGROUND_COLOR);
        background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(background);
        setBackground(background);
    }
    return background_;
}

// Swaps the held reference only: the new sprite is not added to the layer here, nor is the old one
// removed from it.
void LoadingLayer::setBackground(engine::Sprite* background) {
    engine::assignRetained(background_, background);
}
