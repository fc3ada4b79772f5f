/*
 * Builds a login bar with a title, a login button and a ring that pulses around the button, and
 * slides the bar between a shown and a hidden point. Children are laid out in the bar's unscaled
 * space, while the bar itself is scaled to the requested width. The parts are created on first
 * use, but the button gets its place only from setTitle, which fits text and button into the part
 * of the bar that is on the screen. That fit depends on the shown point, so the point has to be
 * set before the title.
 */
#include "Creator/PleaseLoginFb.h"

#include "Creator/LevelCreateLayer.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"

#include "engine/Actions.h"
#include "engine/Label.h"

#include <algorithm>

using engine::Label;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* BAR_PICTURE = "universal/please_login_fb_bg.png";
constexpr const char* RING_PICTURE = "buttons/circle_troke.png";
constexpr float PROMPT_ELASTIC_PERIOD = 1.4f;
constexpr float TITLE_HEIGHT = 0.75f;
constexpr float TITLE_TOP = 0.88f;
constexpr float TITLE_WIDTH = 0.9f;
constexpr float BUTTON_MARGIN = 0.03f;
constexpr float RING_WIDTH = 1.3f;

} // namespace

PleaseLoginFb* PleaseLoginFb::create(float width) {
    auto* bar = new PleaseLoginFb();
    // Without its picture the bar is a plain strip, so its owners never go without one.
    if (!bar->initWithFile(BAR_PICTURE)) {
        if (!bar->init()) {
            delete bar;
            return nullptr;
        }
        bar->setTextureRect(engine::Rect(0, 0, width, 0.3f * width));
    }
    bar->autorelease();
    float own = bar->getContentSize().width;
    if (own > 0) {
        // A picture 1000 wide in a bar of 500 gets a scale of 0.5. The plain strip is already as
        // wide as requested and ends up with a scale of 1.
        bar->setScale(width / own);
    }
    bar->getTitleLabel();
    bar->getFbLoginButton();
    return bar;
}

Label* PleaseLoginFb::getTitleLabel() {
    if (titleLabel_ == nullptr) {
        const Size& size = getContentSize();
        titleLabel_ = Label::create("", LevelCreateLayer::FONT, titleFontSize(), Size::ZERO,
                                    engine::TextAlignment::Center);
        titleLabel_->setPosition(0.5f * size.width, TITLE_HEIGHT * size.height);
        addChild(titleLabel_);
    }
    return titleLabel_;
}

LumButton* PleaseLoginFb::getFbLoginButton() {
    if (loginButton_ == nullptr) {
        float side = 0.2f * getContentSize().width;
        loginButton_ = LumButton::createAndConfigure(LUM_TAG_FB_LOGIN, Size(side, side));
        addChild(loginButton_);
        // The field must be filled before this call: getButtonCircle asks for the button again and
        // would otherwise recurse without end.
        getButtonCircle();
    }
    return loginButton_;
}

Sprite* PleaseLoginFb::getButtonCircle() {
    if (buttonCircle_ == nullptr) {
        Sprite* picture = getFbLoginButton()->getContentSprite();
        buttonCircle_ = Sprite::create(RING_PICTURE);
        if (buttonCircle_ == nullptr || picture == nullptr) {
            buttonCircle_ = Sprite::create();
            return buttonCircle_;
        }
        const Size& own = picture->getContentSize();
        float ring = buttonCircle_->getContentSize().width;
        if (ring > 0) {
            // Wider than the button's white disc, or the pulse stays hidden behind it.
            buttonCircle_->setScale(RING_WIDTH * own.width / ring);
        }
        buttonCircle_->setPosition(0.5f * own.width, 0.5f * own.height);
        // Invisible until indicateNeedToLogin pulses it. As a child of the button's picture it
        // follows the button's moves and scale.
        buttonCircle_->setOpacity(0);
        picture->addChild(buttonCircle_);
    }
    return buttonCircle_;
}

float PleaseLoginFb::titleFontSize() {
    return LevelCreateLayer::scaledFont(LevelCreateLayer::is4to3() ? 42 : 60);
}

// The bar's lowest line that is on the screen at its shown point, in its own space.
float PleaseLoginFb::shownBottom() const {
    const float scale = getScaleY();
    if (scale <= 0) {
        return 0;
    }
    const float barBottom = showPoint_.y - getAnchorPoint().y * getBarHeight();
    // Takes the screen's lower edge as y 0. A bar whose bottom lies at -50 with a scale of 2 has
    // its lowest 25 units cut off, so the result is 25; a bar wholly above the edge gives 0.
    return std::max(0.0f, -barBottom / scale);
}

void PleaseLoginFb::setTitle(const std::string& text, bool animated) {
    Label* title = getTitleLabel();
    const Size& size = getContentSize();
    // The full font size is restored before the text is set and shrunk, so a long earlier title
    // does not leave a short one small.
    title->setFontSize(titleFontSize());
    title->setString(text);
    title->shrinkToWidth(TITLE_WIDTH * size.width);
    LumButton* button = getFbLoginButton();
    const float titleHeight = title->getContentSize().height;
    const float buttonHeight = button->getContentSize().height;
    float titleY = TITLE_HEIGHT * size.height;
    float fit = 1;
    // Two lines would push the button below the screen: the title and the button move up
    // under the bar's handle and shrink together to the room left between it and the
    // screen's edge.
    const float lowest = shownBottom() + BUTTON_MARGIN * size.height;
    // The button's centre lies 0.75 of its height below the title, so its bottom lies 1.25 below.
    // With a bar height of 300, a title of 120, a button of 100 and a lowest line of 109, the
    // bottom would be 225 - 60 - 125 = 40, which is too low. The top is then 264, the fit 155 /
    // 245, about 0.63, and the title's centre about 226, which puts the button's bottom exactly on
    // 109.
    if (titleY - 0.5f * titleHeight - 1.25f * buttonHeight < lowest) {
        const float top = TITLE_TOP * size.height;
        fit = std::min(1.0f, (top - lowest) / (titleHeight + 1.25f * buttonHeight));
        titleY = top - 0.5f * fit * titleHeight;
    }
    title->setScale(fit);
    button->setScale(fit);
    title->setPosition(0.5f * size.width, titleY);
    Vec2 place(0.5f * size.width, titleY - 0.5f * fit * titleHeight - 0.75f * fit * buttonHeight);
    // A slide still running from an earlier title would carry the button on to its old place.
    button->stopAllActions();
    if (animated) {
        button->runAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(MOVE_SECONDS, place), PROMPT_ELASTIC_PERIOD));
    } else {
        button->setPosition(place);
    }
}

void PleaseLoginFb::indicateNeedToLogin(const Done& fallback) {
    Sprite* ring = getButtonCircle();
    // A second request while the ring still pulses, within 1.8 seconds of the first, runs the
    // fallback instead of starting the pulse again.
    if (ring->getNumberOfRunningActions() > 0) {
        if (fallback) {
            fallback();
        }
        return;
    }
    ring->setOpacity(0);
    ring->runAction(
        engine::Repeat::create(engine::Sequence::create({engine::FadeTo::create(0.2f, 255),
                                                         engine::FadeTo::create(0.4f, 0)}),
                               3));
    Label* title = getTitleLabel();
    title->stopAllActions();
    // Two hops without displacement, so the title ends where it began. They last 0.45 seconds,
    // well inside the pulse, so the next accepted request finds the title at rest.
    title->runAction(engine::JumpBy::create(0.45f, Vec2(0, 0), 0.05f * getContentSize().height, 2));
}

void PleaseLoginFb::setHidden(bool animated, const Done& done) {
    // The flag changes as the move begins, so during the slide it tells where the bar is heading,
    // not where it is.
    shown_ = false;
    moveTo(hidePoint_, animated, done);
}

void PleaseLoginFb::setShow(bool animated, const Done& done) {
    shown_ = true;
    moveTo(showPoint_, animated, done);
}

void PleaseLoginFb::moveTo(Vec2 point, bool animated, const Done& done) {
    if (!animated) {
        setPosition(point);
        if (done) {
            done();
        }
        return;
    }
    // Stopping an unfinished slide also drops its closing call, so the `done` of a move that is
    // overtaken never runs.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::EaseElasticOut::create(engine::MoveTo::create(MOVE_SECONDS, point),
                                        PROMPT_ELASTIC_PERIOD),
         engine::CallFunction::create([done] {
             if (done) {
                 done();
             }
         })}));
}
