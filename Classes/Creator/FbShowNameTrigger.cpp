/*
 * Builds a panel with a title, a question and a yes and a no button, and keeps the answer in the
 * settings. build lays the children out from the panel's size, each placed by the one before it,
 * but does not read the setting. configure does that, passing the stored answer through
 * setDisableFbName, which also takes new answers.
 */
#include "Creator/FbShowNameTrigger.h"

#include "Creator/LevelCreateLayer.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"

#include "engine/SettingsStore.h"

#include <algorithm>

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const engine::Color3B GREEN(0, 255, 0);
const engine::Color3B WHITE(255, 255, 255);

Sprite* fittedPicture(const char* file, float width) {
    Sprite* picture = Sprite::create(file);
    if (picture == nullptr) {
        // An empty sprite stands in for a picture that cannot be created, so callers can go on
        // placing it; the width test below then avoids a division by zero.
        picture = Sprite::create();
    }
    float own = picture->getContentSize().width;
    if (own > 0) {
        picture->setScale(width / own);
    }
    return picture;
}

void tint(LumButton* button, bool chosen) {
    if (Sprite* picture = button->getContentSprite()) {
        picture->setColor(chosen ? GREEN : WHITE);
    }
}

} // namespace

FbShowNameTrigger* FbShowNameTrigger::create(Size size) {
    auto* trigger = new FbShowNameTrigger();
    if (!trigger->build(size)) {
        delete trigger;
        return nullptr;
    }
    trigger->autorelease();
    return trigger;
}

bool FbShowNameTrigger::build(Size size) {
    if (!init()) {
        return false;
    }
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    setCascadeOpacityEnabled(false);
    float w = size.width;
    float h = size.height;
    title_ = fittedPicture("fbnametrigger/fb_name_trigger_title.png", 0.85f * w);
    // Anchored at its top edge, the title hangs down from the given height.
    title_->setAnchorPoint(Vec2(0.5f, 1));
    title_->setPosition(0.5f * w, LevelCreateLayer::is4to3() ? h : 0.9f * h);
    addChild(title_);
    float side = 0.125f * w;
    question_ = fittedPicture("fbnametrigger/fb_show_name_question.png", 0.4f * w);
    // The answers stay under the title, which reaches below 0.35 h on a low (4:3) panel.
    float row = std::min(0.35f * h, title_->getBoundingBox().getMinY() - 0.55f * side);
    question_->setPosition(0.33f * w, row);
    addChild(question_);
    yes_ = LumButton::createAndConfigure(LUM_TAG_NAME_YES, Size(side, side));
    yes_->setPosition(question_->getPositionX() + 0.2f * w + 0.75f * side,
                      question_->getPositionY());
    addChild(yes_);
    no_ = LumButton::createAndConfigure(LUM_TAG_NAME_NO, Size(side, side));
    // The centres lie 1.25 sides apart, which leaves a quarter of a side between the two buttons.
    no_->setPosition(yes_->getPositionX() + 0.5f * side + 0.75f * side, yes_->getPositionY());
    addChild(no_);
    return true;
}

bool FbShowNameTrigger::getCacheHideFbname() {
    return engine::SettingsStore::getInstance().getBoolForKey(HIDE_NAME_KEY, false);
}

void FbShowNameTrigger::setDisableFbName(bool hide) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    if (hide != getCacheHideFbname()) {
        settings.setBoolForKey(HIDE_NAME_KEY, hide);
        settings.flush();
    }
    // The stored value means hide, so yes is green when it is false. The tints are set even if
    // nothing changed, because configure passes the stored value itself and needs the colours
    // without a write.
    tint(yes_, !hide);
    tint(no_, hide);
}

void FbShowNameTrigger::configure() {
    setDisableFbName(getCacheHideFbname());
}
