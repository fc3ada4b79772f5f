/*
 * Builds and moves a small group of nodes around the author's photo. The frame and the star are
 * children of the photo and the number is a child of the star, while the label sits on the screen
 * beside them. Getters make the nodes on first use, so methods that must not create a photo test
 * the pointer first. Opacity is set on each part by itself, but only the photo is moved, and it
 * carries its children along. home_ is fixed when the photo is made, and later moves are measured
 * from it.
 */
#include "Community/PuzzleAuthorView.h"

#include "Community/LevelCreatorPlayLevel.h"
#include "Core/GameConstants.h"
#include "Online/FacebookLinks.h"
#include "Online/LevelCreatedItem.h"
#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/Models/SPURLImage.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

constexpr const char* STAR_PICTURE = "universal/star_bordered.png";
constexpr const char* DEFAULT_PHOTO = "fb_user_default_image.png";
constexpr const char* LABEL_FONT = lumora::TEXT_FONT;
constexpr const char* NUMBER_FONT = lumora::DISPLAY_FONT;
constexpr int AUTHOR_Z = LevelCreatorPlayLevel::AUTHOR_Z;
constexpr float PLACE_LABEL_SHARE = 0.45f;
constexpr float AUTHOR_MARGIN = 0.02f;

Size screenSize() {
    return Director::getInstance().getVisibleSize();
}

} // namespace

// The nodes are left to the screen, which holds them as children; only the download has to be
// withdrawn here.
PuzzleAuthorView::~PuzzleAuthorView() {
    cancelDownload();
}

SPURLImage* PuzzleAuthorView::getPhoto() {
    if (photo_ == nullptr) {
        Size screen = screenSize();
        float side = 0.135f * screen.width;
        photo_ = SPURLImage::create(DEFAULT_PHOTO);
        // Scaled by width alone, so the picture keeps its proportions. On a 640 by 960 screen the
        // side is 86.4 and home is at (96, 880).
        photo_->setScale(side / photo_->getContentSize().width);
        home_ = Vec2(0.15f * screen.width, screen.height - 0.125f * screen.width);
        photo_->setPosition(home_);
        screen_.addChild(photo_, AUTHOR_Z);
        // The white frame is the photo's child, drawn behind it.
        frame_ = Sprite::create();
        photo_->addChild(frame_, -1, LevelCreatorPlayLevel::PHOTO_FRAME_TAG);
        fitFrame();
    }
    return photo_;
}

Label* PuzzleAuthorView::getLabel() {
    if (label_ == nullptr) {
        // The photo has to exist first, as the label's x depends on its content width.
        SPURLImage* photo = getPhoto();
        Size screen = screenSize();
        int type = SpaceDirector::getInstance()->getDeviceSizeType();
        float fontSize = SpaceDirector::getInstance()->getScaledFontSize(
            (type == SpaceDirector::DEVICE_SIZE_HD ? 58 : 48) * 0.75f);
        label_ = Label::create("", LABEL_FONT, fontSize, Size::ZERO, TextAlignment::Left);
        label_->setAnchorPoint(Vec2(0, 0.5f));
        label_->setPosition(0.15f * screen.width + 0.65f * photo->getContentSize().width,
                            screen.height - 0.125f * screen.width);
        screen_.addChild(label_, AUTHOR_Z);
    }
    return label_;
}

// Does not make the photo. One that is faded out still counts as shown, since only the visible
// flag is read.
bool PuzzleAuthorView::isPhotoShown() const {
    return photo_ != nullptr && photo_->isVisible();
}

// Makes both nodes when they are missing. The frame and the badge need no call of their own,
// because children of an invisible node are not drawn.
void PuzzleAuthorView::setShown(bool shown) {
    getPhoto()->setVisible(shown);
    getLabel()->setVisible(shown);
}

void PuzzleAuthorView::placeStar(int place) {
    SPURLImage* photo = getPhoto();
    if (star_ == nullptr) {
        star_ = Sprite::create(STAR_PICTURE);
        if (star_ == nullptr) {
            star_ = Sprite::create();
        }
        photo->addChild(star_, 1);
        placeLabel_ = Label::create("", NUMBER_FONT, 20, Size::ZERO, TextAlignment::Center);
        placeLabel_->setColor(Color3B::BLACK);
        placeLabel_->setAnchorPoint(Vec2(0.5f, 0.6f));
        Size star = star_->getContentSize();
        placeLabel_->setPosition(star.width / 2, star.height / 2);
        star_->addChild(placeLabel_);
        // Made while the photo may be away: the badge shows as much as the photo does.
        star_->setOpacity(photo->getOpacity());
        placeLabel_->setOpacity(photo->getOpacity());
        fitFrame();
    }
    // A place of 0 or less hides the star and blanks the number, but keeps both nodes for a later
    // call.
    star_->setVisible(place > 0);
    placeLabel_->setString(place > 0 ? std::to_string(place) : "");
    // Fitted again after the new text, since the label's height decides how far it may be scaled.
    fitFrame();
}

void PuzzleAuthorView::requestPhoto(const LevelCreatedItem& level) {
    SPURLImage* photo = getPhoto();
    // Cut to whole pixels: a screen width of 640 gives 86.
    int side = static_cast<int>(0.135f * screenSize().width);
    SPHTTPRequestHelper::getInstance()->loadImageFromURL(
        FacebookLinks::profilePictureUrl(level.getUserId(), side, side),
        LevelCreatorPlayLevel::PHOTO_REQUEST_TAG, photo);
}

// The frame and the star live in the photo's own space, which a downloaded picture changes
// (keeping them in place on the screen).
void PuzzleAuthorView::fitFrame() {
    Size own = photo_->getContentSize();
    frame_->setScale(1);
    // The frame is 6% larger than the photo, so 3% stands out on each side: a 100 by 100 picture
    // gets a 106 by 106 frame centred at (50, 50).
    frame_->setTextureRect(Rect(0, 0, 1.06f * own.width, 1.06f * own.height));
    frame_->setPosition(own.width / 2, own.height / 2);
    if (star_ != nullptr) {
        star_->setScale(0.4f * own.height / star_->getContentSize().height);
        star_->setPosition(0, own.height);
        // Its design size, unless that would stand out of the star (on a small screen).
        const float height = placeLabel_->getContentSize().height;
        // Undoes the star's own scale. With a photo 100 high and a star 80 high, the star is
        // scaled by 0.5 and this gives 2; a number 24 high is then held to 0.45 * 80 / 24 = 1.5.
        float scale = 1 / star_->getScale();
        if (height > 0) {
            scale = std::min(scale, PLACE_LABEL_SHARE * star_->getContentSize().height / height);
        }
        placeLabel_->setScale(scale);
    }
}

void PuzzleAuthorView::setName(const LevelCreatedItem* level, bool menuOpen, float right) {
    std::string name = level != nullptr ? level->getUserNameSurnameUppercase() : "";
    Label* label = getLabel();
    const float room = right - label->getPositionX() - AUTHOR_MARGIN * screenSize().width;
    label->setStringFitted(name.empty() ? "" : "PUZZLE BY\n" + name, room);
    label->setOpacity(menuOpen ? 0 : 255);
}

void PuzzleAuthorView::show(bool shown, bool animated) {
    SPURLImage* photo = getPhoto();
    Node* frame = frame_;
    Label* label = getLabel();
    // For a photo 86.4 high this is 103.68, so with home at y 880 the away point is at 983.68.
    float lift = 1.2f * photo->getBoundingBox().size.height;
    Vec2 away(home_.x, home_.y + lift);
    // The place badge stands on the photo and comes and goes with it.
    std::vector<Node*> parts = {photo, frame, label};
    std::vector<Node*> badge;
    if (star_ != nullptr) {
        badge = {star_, placeLabel_};
        parts.insert(parts.end(), badge.begin(), badge.end());
    }
    for (Node* part : parts) {
        // An earlier show or hide may still be running, and its fades and moves would compete with
        // the new ones.
        part->stopAllActions();
    }
    if (!animated) {
        photo->setPosition(shown ? home_ : away);
        for (Node* part : parts) {
            part->setOpacity(shown ? 255 : 0);
        }
        return;
    }
    if (shown) {
        for (Node* part : parts) {
            part->runAction(Sequence::create({Delay::create(0.15f), FadeTo::create(0.15f, 255)}));
        }
        photo->runAction(Sequence::create(
            {Delay::create(0.15f), EaseElasticOut::create(MoveTo::create(0.35f, home_), 0.75f)}));
        return;
    }
    photo->runAction(
        Spawn::create({FadeTo::create(0.1f, 0), EaseIn::create(MoveTo::create(0.1f, away), 1.5f)}));
    frame->runAction(FadeTo::create(0.05f, 0));
    label->runAction(FadeTo::create(0.15f, 0));
    for (Node* part : badge) {
        part->runAction(FadeTo::create(0.1f, 0));
    }
}

void PuzzleAuthorView::leave() {
    // Without this test getLabel() below could create a label just to fade it out.
    if (photo_ == nullptr) {
        return;
    }
    // Measured from home and not from the current position, so the photo ends at the same point
    // even if it was still moving.
    Vec2 up(home_.x, home_.y + 1.2f * photo_->getBoundingBox().size.height);
    photo_->runAction(Spawn::create({FadeTo::create(0.15f, 0), MoveTo::create(0.15f, up)}));
    frame_->runAction(FadeTo::create(0.05f, 0));
    getLabel()->runAction(FadeTo::create(0.15f, 0));
    if (star_ != nullptr) {
        star_->runAction(FadeTo::create(0.15f, 0));
        placeLabel_->runAction(FadeTo::create(0.15f, 0));
    }
}

// The photo pointer identifies the request. Without a photo there is none to withdraw, since
// requestPhoto() makes the photo first.
void PuzzleAuthorView::cancelDownload() {
    if (photo_ != nullptr) {
        SPHTTPRequestHelper::getInstance()->removeObject(photo_);
    }
}
