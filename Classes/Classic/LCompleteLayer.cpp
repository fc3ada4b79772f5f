/*
 * Runs the overlay through its life on timed actions: init builds everything with a clear
 * background and logo, startPresentation fades it in, and removeSelfPresentation fades it out and
 * detaches it. Sharing comes in between: flashScreen reports its end through a callback, and
 * prepareToShare and shareIsOver swap the buttons for the site address and back. The rate button
 * may be missing, so code that touches the buttons goes through forEachButton or tests for null.
 */
#include "Classic/LCompleteLayer.h"

#include "Core/GameConstants.h"
#include "Core/ProgressKeys.h"
#include "Online/DeploymentConfig.h"
#include "Shell/LumButton.h"
#include "Shell/SoundDirector.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* LOGO = "buttons/Lumora_loop_logo.png";
constexpr const char* BACKGROUND = "universal/black_box.png";
constexpr const char* SITE_FONT = lumora::DISPLAY_FONT;
constexpr int FIRST_LEVEL_WITH_RATE = 6;
constexpr uint8_t DARKENED = 200;
constexpr int FLASH_Z_ORDER = 100;
constexpr uint8_t FLASH_START = 100;

// Fades to full opacity from whatever the node has when the delay ends, so callers make it clear
// beforehand.
engine::FiniteTimeAction* fadeInAfter(float delay) {
    return engine::Sequence::create(
        {engine::Delay::create(delay), engine::FadeTo::create(0.3f, 255)});
}

} // namespace

LCompleteLayer* LCompleteLayer::create() {
    auto* overlay = new LCompleteLayer();
    return engine::autoreleasedOrNull(overlay, overlay->init());
}

LCompleteLayer::~LCompleteLayer() {
    // Gives up the reference taken in getBackground; being removed from the parent would not
    // release that one.
    engine::assignRetained(background_, static_cast<engine::Sprite*>(nullptr));
}

std::string LCompleteLayer::siteAddress() {
    std::string address = DeploymentConfig::getInstance().get(DeploymentConfig::INVITATION_SITE);
    // Matches at the very start only and removes at most one scheme, 8 characters for the first
    // and 7 for the second.
    for (const char* scheme : {"https://", "http://"}) {
        if (address.rfind(scheme, 0) == 0) {
            address.erase(0, std::string(scheme).size());
            break;
        }
    }
    // Drops any number of closing slashes. The test for empty comes first because back() must not
    // be called on an empty string.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

bool LCompleteLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // Made before the buttons, label and logo, so that these, added later with the same z-order,
    // are drawn over it.
    engine::Sprite* background = getBackground();
    background->setOpacity(180);
    background->setColor(engine::Color3B::BLACK);
    background->setOpacity(0);
    buildButtons();
    buildSiteLabel();
    buildLogo();
    return true;
}

engine::Sprite* LCompleteLayer::getBackground() {
    if (background_ == nullptr) {
        engine::Sprite* background = engine::Sprite::create(BACKGROUND);
        if (background == nullptr) {
            background = engine::Sprite::create();
            background->setTextureRect(engine::Rect(0, 0, 1, 1));
        }
        engine::Rect box = getBoundingBox();
        engine::Size picture = background->getContentSize();
        addChild(background);
        background->setScaleX(box.size.width / picture.width);
        background->setScaleY(box.size.height / picture.height);
        // Subtracting the minimum turns the middle of the box from the parent's coordinates into
        // the overlay's own.
        background->setPosition(box.getMidX() - box.getMinX(), box.getMidY() - box.getMinY());
        // Holds a reference of its own besides the parent's, so the pointer stays valid until the
        // destructor.
        engine::assignRetained(background_, background);
    }
    return background_;
}

void LCompleteLayer::buildButtons() {
    engine::Size box = getBoundingBox().size;
    auto metrics = SpaceDirector::getInstance();
    float side = 0.225f * box.width;
    if (metrics->isAspectRatio4to3()) {
        side *= metrics->getAspectRatio();
    }
    engine::Size size(side, side);
    // Read once, while the overlay is built: a stored index of 5 gives a single centred share
    // button, 6 adds the rate button. A later change of the index does not alter the overlay.
    int levelIndex =
        engine::SettingsStore::getInstance().getIntegerForKey(ProgressKeys::PRESENT_LEVEL, 0);

    shareButton_ = LumButton::createAndConfigure(LUM_TAG_SHARE, size);
    addChild(shareButton_);
    secondShareButton_ = LumButton::createAndConfigure(LUM_TAG_SHARE_SECOND, size);
    addChild(secondShareButton_);
    secondShareButton_->setPosition(0.15f * box.width, 0.1f * box.height);
    if (levelIndex >= FIRST_LEVEL_WITH_RATE) {
        // On a box 1000 wide the buttons are 225 wide, centred at 300 and 700, which leaves 175
        // between them.
        shareButton_->setPosition(0.3f * box.width, 0.1f * box.height);
        rateButton_ = LumButton::createAndConfigure(LUM_TAG_RATE, size);
        addChild(rateButton_);
        rateButton_->setPosition(0.7f * box.width, 0.1f * box.height);
    } else {
        shareButton_->setPosition(0.5f * box.width, 0.1f * box.height);
    }
}

void LCompleteLayer::buildSiteLabel() {
    float fontSize = SpaceDirector::getInstance()->getScaledFontSize(48);
    siteLabel_ = engine::Label::create(siteAddress(), SITE_FONT, fontSize);
    addChild(siteLabel_);
    siteLabel_->setPosition(getContentSize().width * 0.5f, 0.15f * getBoundingBox().size.height);
    siteLabel_->setVisible(false);
}

void LCompleteLayer::buildLogo() {
    engine::Size box = getBoundingBox().size;
    logo_ = engine::Sprite::create(LOGO);
    if (logo_ == nullptr) {
        // An empty sprite takes the place of a missing picture, because the fades use logo_
        // without a null test.
        logo_ = engine::Sprite::create();
    }
    logo_->setPosition(0.5f * box.width, 0.9f * box.height);
    logo_->setOpacity(0);
    addChild(logo_);
    logo_->setScale(SpaceDirector::getInstance()->getDeviceSizeType() == 3 ? 0.6f : 0.8f);
}

// Skips missing buttons but not hidden ones; an action that cares about visibility has to test it
// itself.
void LCompleteLayer::forEachButton(const std::function<void(SPButton*)>& action) const {
    for (SPButton* button : {shareButton_, rateButton_, secondShareButton_}) {
        if (button != nullptr) {
            action(button);
        }
    }
}

// The background darkens in 0.4 seconds, share button and logo fade in from 0.55 to 0.85, the rate
// button from 0.65 to 0.95. The presenting flag drops at 1.0, after the last fade, so longer fades
// need a longer PRESENTING_TIME. The flag itself blocks nothing; the owner has to ask for it.
void LCompleteLayer::startPresentation() {
    presenting_ = true;
    engine::Sprite* background = getBackground();
    background->setColor(backgroundColor_);
    background->runAction(engine::FadeTo::create(0.4f, DARKENED));
    forEachButton([](SPButton* button) { button->getContentSprite()->setOpacity(0); });
    // From here on this button stays hidden: shareIsOver does not bring it back.
    secondShareButton_->setVisible(false);
    shareButton_->getContentSprite()->runAction(fadeInAfter(0.55f));
    logo_->runAction(fadeInAfter(0.55f));
    if (rateButton_ != nullptr) {
        rateButton_->getContentSprite()->runAction(fadeInAfter(0.65f));
    }
    runAction(
        engine::Sequence::create({engine::Delay::create(PRESENTING_TIME),
                                  engine::CallFunction::create([this] { presenting_ = false; })}));
}

void LCompleteLayer::flashScreen() {
    engine::Size box = getBoundingBox().size;
    engine::Sprite* flash = engine::Sprite::create();
    flash->setTextureRect(engine::Rect(0, 0, box.width, box.height));
    flash->setAnchorPoint(engine::Vec2::ZERO);
    flash->setOpacity(0);
    addChild(flash, FLASH_Z_ORDER);
    flash->runAction(engine::Sequence::create(
        {engine::CallFunction::create([flash] {
             flash->setOpacity(FLASH_START);
             SoundDirector::getInstance()->playSound(SOUND_SHARE);
         }),
         engine::FadeIn::create(0.02f), engine::Delay::create(0.1f), engine::FadeOut::create(0.4f),
         engine::CallFunction::create([this, flash] {
             // The flash goes before the callback runs, about 0.52 seconds after the start, so
             // whatever the owner renders there does not contain it.
             flash->removeFromParent();
             FlashCallback callback = flashCallback_;
             if (callback) {
                 callback();
             }
         })}));
}

void LCompleteLayer::prepareToShare() {
    shareButton_->setVisible(false);
    if (rateButton_ != nullptr) {
        rateButton_->setVisible(false);
    }
    siteLabel_->setVisible(true);
}

// Shows the share and rate buttons whatever their state was before, so it would also undo
// hideButtons.
void LCompleteLayer::shareIsOver() {
    shareButton_->setVisible(true);
    if (rateButton_ != nullptr) {
        rateButton_->setVisible(true);
    }
    siteLabel_->setVisible(false);
}

// A button 225 high centred at 180 sets the lower limit at 292.5. Visibility counts, not opacity,
// so the area is already right while the buttons are still fading in. With no visible button it
// starts at 0.
engine::Rect LCompleteLayer::getBoardArea() const {
    const engine::Size size = getBoundingBox().size;
    const float top = logo_ != nullptr ? logo_->getBoundingBox().getMinY() : size.height;
    float bottom = 0;
    forEachButton([&bottom](SPButton* button) {
        if (button->isVisible()) {
            bottom = std::max(bottom, button->getBoundingBox().getMaxY());
        }
    });
    return {0, bottom, size.width, std::max(0.0f, top - bottom)};
}

void LCompleteLayer::hideButtons() {
    forEachButton([](SPButton* button) { button->setVisible(false); });
}

// Buttons and logo fade within 0.2 seconds, while the background waits 0.6 and clears by 1.0, the
// moment the overlay is removed. Changing one of these times means adjusting the others.
void LCompleteLayer::removeSelfPresentation() {
    forEachButton([](SPButton* button) {
        button->getContentSprite()->runAction(engine::FadeTo::create(0.2f, 0));
    });
    logo_->runAction(engine::FadeTo::create(0.2f, 0));
    getBackground()->runAction(
        engine::Sequence::create({engine::Delay::create(0.6f), engine::FadeTo::create(0.4f, 0)}));
    runAction(
        engine::Sequence::create({engine::Delay::create(1.0f), engine::CallFunction::create([this] {
                                      // Copied before removeFromParent, which may drop the last
                                      // reference to the overlay and the member with it.
                                      RemovalCallback callback = removalCallback_;
                                      removeFromParent();
                                      if (callback) {
                                          callback(this, REMOVED);
                                      }
                                  })}));
}
