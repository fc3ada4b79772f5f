/*
 * Builds the overlay laid over a solved board and runs its fades. The background sprite is made in
 * init(), while the buttons and the logo are made on first request by their getters and kept as
 * children, so asking for a button is also what puts it on the screen. The flags passed to
 * setShoButtons() choose the buttons and their places; startPresentation() then fades in whatever
 * exists by that time. removeSelfPresentation() fades it all out, detaches the layer and hands
 * control back through its callback.
 */
#include "Community/LevelCompleteLayer.h"

#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

constexpr const char* BACKGROUND = "universal/black_box.png";
constexpr const char* LOGO = "buttons/Lumora_loop_logo.png";
constexpr uint8_t DARKENED = 200;
constexpr float BUTTON_LINE = 0.1f;

} // namespace

LevelCompleteLayer* LevelCompleteLayer::create() {
    auto* overlay = new LevelCompleteLayer();
    return autoreleasedOrNull(overlay, overlay->init());
}

bool LevelCompleteLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    background_ = Sprite::create(BACKGROUND);
    if (background_ == nullptr) {
        // Without the picture, a sprite with a 1 by 1 texture rect stands in. The scaling below
        // divides by the sprite's size, so a layer 640 wide gives a horizontal scale of 640 and
        // the veil still covers the whole layer.
        background_ = Sprite::create();
        background_->setTextureRect(Rect(0, 0, 1, 1));
    }
    const Size& size = getContentSize();
    Size picture = background_->getContentSize();
    background_->setScaleX(size.width / picture.width);
    background_->setScaleY(size.height / picture.height);
    background_->setPosition(size.width / 2, size.height / 2);
    background_->setOpacity(180);
    background_->setColor(Color3B::BLUE);
    // The veil starts fully transparent; startPresentation() gives it its real colour and fades it
    // up to DARKENED.
    background_->setOpacity(0);
    addChild(background_);
    return true;
}

// The slot is a reference to the member pointer, so the first call fills the member and later
// calls return the same button without moving it. A new button sits in the middle of the bottom
// line until placeButtons() moves it. On a layer 640 wide its side is 128, multiplied by the
// aspect ratio on 4:3 screens.
LumButton* LevelCompleteLayer::makeButton(LumButton*& slot, int tag) {
    if (slot == nullptr) {
        auto metrics = SpaceDirector::getInstance();
        float side = 0.2f * getContentSize().width;
        if (metrics->isAspectRatio4to3()) {
            side *= metrics->getAspectRatio();
        }
        slot = LumButton::createAndConfigure(tag, Size(side, side));
        addChild(slot);
        slot->setPosition(0.5f * getContentSize().width, BUTTON_LINE * getContentSize().height);
    }
    return slot;
}

LumButton* LevelCompleteLayer::getShareButton() {
    return makeButton(shareButton_, LUM_TAG_SHARE);
}

LumButton* LevelCompleteLayer::getLikeButton() {
    return makeButton(likeButton_, LUM_TAG_LIKE);
}

LumButton* LevelCompleteLayer::getInviteButton() {
    return makeButton(inviteButton_, LUM_TAG_INVITE_PLAY);
}

LumButton* LevelCompleteLayer::getFavouriteButton() {
    return makeButton(favouriteButton_, LUM_TAG_FAVOURITE);
}

// Made on first use and invisible until the caller shows it. A missing picture gives an empty
// sprite, so callers need no null check.
Sprite* LevelCompleteLayer::getLogo() {
    if (logo_ == nullptr) {
        logo_ = Sprite::create(LOGO);
        if (logo_ == nullptr) {
            logo_ = Sprite::create();
        }
        addChild(logo_);
        logo_->setPosition(0.5f * getContentSize().width, 0.9f * getContentSize().height);
        logo_->setOpacity(255);
        // Only the share picture carries it.
        logo_->setVisible(false);
        logo_->setScale(SpaceDirector::getInstance()->getDeviceSizeType() == 3 ? 0.6f : 0.8f);
    }
    return logo_;
}

// The order of this list is also the order in which the buttons fade in.
std::vector<LumButton*> LevelCompleteLayer::existingButtons() const {
    std::vector<LumButton*> buttons;
    for (LumButton* button : {shareButton_, likeButton_, inviteButton_, favouriteButton_}) {
        if (button != nullptr) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

void LevelCompleteLayer::setShoButtons(bool share, bool like, bool invite, bool timeChallenge,
                                       bool favourite) {
    showShare_ = share;
    showLike_ = like;
    showInvite_ = invite;
    showTimeChallenge_ = timeChallenge;
    showFavourite_ = favourite;
    // Without the share flag the other flags are stored but no button is made or moved here.
    if (share) {
        placeButtons();
    }
}

// Fractions of the width along the bottom line; the invite flag wins over the like flag,
// and a like button shown with invite keeps the middle where it was made.
void LevelCompleteLayer::placeButtons() {
    float width = getContentSize().width;
    float y = BUTTON_LINE * getContentSize().height;
    // Takes x as a fraction of the width: 0.25 on a layer 640 wide puts the button at 160.
    auto place = [width, y](LumButton* button, float x) { button->setPosition(x * width, y); };
    if (showInvite_) {
        if (showFavourite_) {
            place(getShareButton(), 0.25f);
            place(getInviteButton(), 0.75f);
            place(getFavouriteButton(), 0.5f);
        } else {
            place(getShareButton(), 0.3f);
            place(getInviteButton(), 0.7f);
        }
        if (showLike_) {
            getLikeButton();
        }
    } else if (showLike_) {
        if (showFavourite_) {
            place(getShareButton(), 0.25f);
            place(getLikeButton(), 0.75f);
            place(getFavouriteButton(), 0.5f);
        } else {
            place(getShareButton(), 0.3f);
            place(getLikeButton(), 0.7f);
        }
    } else if (showFavourite_) {
        place(getShareButton(), 0.3f);
        place(getFavouriteButton(), 0.7f);
    } else {
        place(getShareButton(), 0.5f);
    }
}

// Set the background colour and the buttons before this call: the colour is read once here, and a
// button made later gets no fade.
void LevelCompleteLayer::startPresentation() {
    presenting_ = true;
    background_->setColor(backgroundColor_);
    background_->runAction(FadeTo::create(0.4f, DARKENED));
    float delay = 0.55f;
    for (LumButton* button : existingButtons()) {
        // A button ignores taps until its own fade has ended. The starts are 0.1 s apart: the
        // first button fades from 0.55 s to 0.85 s, the second from 0.65 s to 0.95 s.
        button->setActive(false);
        Sprite* picture = button->getContentSprite();
        picture->setOpacity(0);
        picture->runAction(
            Sequence::create({Delay::create(delay), FadeTo::create(0.3f, 255),
                              CallFunction::create([button] { button->setActive(true); })}));
        delay += 0.1f;
    }
    runAction(Sequence::create(
        {Delay::create(PRESENTING_TIME), CallFunction::create([this] { presenting_ = false; })}));
}

void LevelCompleteLayer::removeSelfPresentation(Done done) {
    for (LumButton* button : existingButtons()) {
        button->getContentSprite()->runAction(FadeTo::create(0.2f, 0));
    }
    if (logo_ != nullptr) {
        logo_->runAction(FadeTo::create(0.2f, 0));
    }
    // The veil stays while the buttons and logo go, then fades from 0.6 s to 1.0 s, which is when
    // the layer is removed below. Change these times together, or the veil is cut off or lingers.
    background_->runAction(Sequence::create({Delay::create(0.6f), FadeTo::create(0.4f, 0)}));
    runAction(Sequence::create({Delay::create(1.0f), CallFunction::create([this, done] {
                                    // The layer leaves its parent before the callback runs, so a
                                    // player that looks for the overlay from inside the callback
                                    // no longer finds it.
                                    removeFromParent();
                                    if (done) {
                                        done();
                                    }
                                })}));
}
