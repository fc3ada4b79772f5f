/*
 * Shared groundwork for the creator screens. `init` sets the colours and dims the grid, then
 * builds the back button and the title through getters that create their node on the first call
 * and return the same one afterwards. `pushScreen` and `onBackButtonPress` are the two halves of
 * navigation: one slides a new scene in from the right, the other pops back with the opposite
 * slide.
 */
#include "Creator/LevelCreateLayer.h"

#include "Shell/CustomTransitionDelegate.h"
#include "Shell/CustomTransitionSlideInL.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/LoadingLayer.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"
#include "Space/SPSprite.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>

using engine::Director;
using engine::Label;
using engine::Scene;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr uint8_t GRID_OPACITY = 25;
constexpr int BACK_Z = 20;
constexpr int TITLE_Z = 11;
constexpr int LOADING_Z = 10;

} // namespace

bool LevelCreateLayer::init() {
    if (!LumLayer::init()) {
        return false;
    }
    setThemeColor(2);
    applyColor(2);
    // An action still running on the grid could go on changing its opacity, so actions are stopped
    // before the fixed value is set.
    if (SPSprite* grid = getGrid()) {
        grid->stopAllActions();
        grid->setOpacity(GRID_OPACITY);
    }
    getBackground()->setLocalZOrder(0);
    getBackButton();
    getTitleLabel();
    enableBackKey();
    return true;
}

float LevelCreateLayer::aspectScaled(float value) {
    auto metrics = SpaceDirector::getInstance();
    return metrics->isAspectRatio4to3() ? value * metrics->getAspectRatio() : value;
}

bool LevelCreateLayer::is4to3() {
    return SpaceDirector::getInstance()->isAspectRatio4to3();
}

float LevelCreateLayer::scaledFont(float size) {
    return SpaceDirector::getInstance()->getScaledFontSize(size);
}

LumButton* LevelCreateLayer::getBackButton() {
    if (backButton_ == nullptr) {
        const Size& size = getContentSize();
        backButton_ = LumButton::createAndConfigure(LUM_TAG_BACK,
                                                    Size(0.09f * size.width, 0.09f * size.height));
        backButton_->setPosition(0.08f * size.width, 0.95f * size.height);
        backButton_->setTouchAreaScaleX(3.5f);
        backButton_->setTouchAreaScaleY(2);
        backButton_->setVoidTouchDownCallback([this] { onBackButtonPress(); });
        addChild(backButton_, BACK_Z);
    }
    return backButton_;
}

Label* LevelCreateLayer::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        const Size& size = getContentSize();
        titleLabel_ = Label::create("", FONT, scaledFont(aspectScaled(40)), Size::ZERO,
                                    engine::TextAlignment::Center);
        titleLabel_->setPosition(0.5f * size.width, 0.95f * size.height);
        addChild(titleLabel_, TITLE_Z);
    }
    return titleLabel_;
}

// The title's text must already be set, because its width decides where the image goes. With a
// centred title 300 wide at x 200 and an image 40 wide after scaling, the left edge is 50, the
// image lands at 36 and the title moves to 218. Each call shifts the title again, so call it once
// per title.
void LevelCreateLayer::addImageToTitle(Sprite* image, Size size) {
    if (image == nullptr) {
        return;
    }
    Label* title = getTitleLabel();
    const Size& own = image->getContentSize();
    if (own.width > 0 && own.height > 0) {
        // The smaller ratio wins, so the image keeps its proportions and fits both limits.
        image->setScale(std::min(size.width / own.width, size.height / own.height));
    }
    float imageWidth = own.width * image->getScaleX();
    float left = title->getPositionX() - 0.5f * title->getContentSize().width;
    image->setPosition(left - 0.35f * imageWidth, title->getPositionY());
    title->setPositionX(title->getPositionX() + 0.45f * imageWidth);
    addChild(image, TITLE_Z);
}

void LevelCreateLayer::setTitleWithImage(const std::string& text, const std::string& file) {
    // The text goes in before the picture, which is placed from the title's width. If no sprite
    // comes from the file, the title stays centred.
    getTitleLabel()->setString(text);
    Sprite* image = Sprite::create(file);
    if (image != nullptr) {
        image->setAnchorPoint(Vec2(0.5f, 0.4f));
        const Size& size = getContentSize();
        addImageToTitle(image, Size(0.065f * size.width, 0.062f * size.width));
    }
}

LoadingLayer* LevelCreateLayer::getLoading() {
    if (loading_ == nullptr) {
        loading_ = LoadingLayer::create();
        addChild(loading_, LOADING_Z);
    }
    return loading_;
}

void LevelCreateLayer::onBackButtonPress() {
    // The callback receives the scene below and wraps it in the transition that brings it back.
    Director::getInstance().popScene([](Scene* previous) -> Scene* {
        return CustomTransitionSlideInL::create(TRANSITION_SECONDS, previous);
    });
}

// The screen gets a scene of its own. The delegate can recognise the transition by
// `transitionTag`, so the tag is set before the push.
void LevelCreateLayer::pushScreen(engine::Node* screen, int screenTag, int transitionTag,
                                  CustomTransitionDelegate* delegate) {
    Scene* scene = Scene::create();
    screen->setTag(screenTag);
    scene->addChild(screen);
    CustomTransitionSlideInR* transition =
        CustomTransitionSlideInR::create(TRANSITION_SECONDS, scene);
    transition->setTag(transitionTag);
    transition->setDelegate(delegate);
    Director::getInstance().pushScene(transition);
}
