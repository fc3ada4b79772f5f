/*
 * Lays out a row of icon, sign and number inside one sprite. The caller fixes the height, and the
 * width follows from the measured parts. Both creation and a change of amount go through
 * configure, which builds the row from scratch.
 */
#include "Community/Top5Gift.h"

#include "Core/GameConstants.h"
#include "Space/SpaceDirector.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr const char* FONT = lumora::DISPLAY_FONT;
constexpr const char* SIGN_PICTURE = "top5gifts/gift_screen_x_number.png";
constexpr const char* ICON_PICTURE = "top5gifts/gift_screen_big_auto-c_icon.png";

// A picture that fails to load is replaced by a blank 1 by 1 sprite, so the division below has a
// height to work with and the row keeps its layout: at height 100 the blank becomes a 100 by 100
// square.
Sprite* pictureScaledToHeight(const char* picture, float height) {
    Sprite* sprite = Sprite::create(picture);
    if (sprite == nullptr) {
        sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 1, 1));
    }
    sprite->setScale(height / sprite->getContentSize().height);
    return sprite;
}

// How far the number stands in from the gift's right edge, in its own widths.
float numberInset(int amount) {
    if (amount <= 9) {
        return 1.5f;
    }
    return amount == 20 ? 0.75f : 1.0f;
}

} // namespace

Top5Gift* Top5Gift::create(top5gifts::type type, float height, int amount) {
    auto* gift = new Top5Gift();
    return autoreleasedOrNull(gift, gift->initWith(type, height, amount));
}

bool Top5Gift::initWith(top5gifts::type type, float height, int amount) {
    if (!SPSprite::init()) {
        return false;
    }
    type_ = type;
    amount_ = amount;
    height_ = height;
    setTextureRect(Rect(0, 0, height, height));
    // This node's own rectangle serves to give the row a content size, so it is kept from being
    // drawn.
    setOpacity(0);
    configure();
    return true;
}

void Top5Gift::setAmmount(int amount) {
    amount_ = amount;
    if (number_ != nullptr) {
        configure();
    }
}

// Replaces the three children, so pointers taken earlier from getNumberLabel or getIcon must not
// be used after a rebuild.
void Top5Gift::configure() {
    removeAllChildren();
    sign_ = pictureScaledToHeight(SIGN_PICTURE, 0.3f * height_);
    icon_ = pictureScaledToHeight(ICON_PICTURE, height_);
    float fontSize = SpaceDirector::getInstance()->getScaledFontSize(100);
    number_ = Label::create(std::to_string(amount_), FONT, fontSize);
    addChild(sign_);
    addChild(icon_);
    addChild(number_);
    float signWidth = sign_->getBoundingBox().size.width;
    float iconWidth = icon_->getBoundingBox().size.width;
    float numberWidth = number_->getContentSize().width;
    // The sign in the middle, the icon 1.5 signs to its left, the number to its right.
    float signX = iconWidth + 1.5f * signWidth;
    // With an icon 100 wide, a sign 30 and a number 40, the sign sits at 145 and the width is 145
    // + 45 + 80 = 270. An amount of 15 has inset 1, which puts the number at 230.
    float width = signX + 1.5f * signWidth + 2 * numberWidth;
    setTextureRect(Rect(0, 0, width, height_));
    float y = height_ / 2;
    icon_->setPosition(iconWidth / 2, y);
    sign_->setPosition(signX, y);
    number_->setPosition(width - numberWidth * numberInset(amount_), y);
}
