/*
 * Builds two full-size panels, a form and a thank-you, and moves between them. Both start out of
 * sight: the form at scale 0, the thanks one width to the right. The owner calls setPhase(1) to
 * bring in the form; the Next button stores the result and calls didNext_, where the owner can go
 * on to setPhase(2). From then on a touch on the layer calls onThankYou_. Both callbacks belong to
 * the owner, and this layer never changes phase by itself.
 */
#include "Challenge/TimeChallengeFinish.h"

#include "Challenge/TimeChallengeData.h"
#include "Challenge/TimerView.h"
#include "Core/GameConstants.h"
#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

#include <cstdio>

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* FONT = lumora::DISPLAY_FONT;
constexpr float ENTER_SECONDS = 0.7f;
constexpr float ENTER_DELAY = 0.1f;
constexpr float ELASTIC_PERIOD = 1.4f;
constexpr float LEAVE_SECONDS = 0.25f;
constexpr int MAX_CHARACTERS = 100;

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx). An "é" stored as
// C3 A9 counts once.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

Label* captionLabel(const std::string& text, float size) {
    return Label::create(text, FONT, SpaceDirector::getInstance()->getScaledFontSize(size),
                         engine::Size::ZERO, engine::TextAlignment::Center);
}

constexpr float ICON_WIDTH = 0.2f;
constexpr float CAPTION_SIZE = 32;
constexpr float BOX_SPACING = 0.175f;

} // namespace

TimeChallengeFinish* TimeChallengeFinish::create(float time) {
    auto* finish = new TimeChallengeFinish();
    // Set before init, because buildForm writes the time into its label just once; a later setTime
    // does not change the text shown.
    finish->time_ = time;
    return autoreleasedOrNull(finish, finish->init());
}

bool TimeChallengeFinish::init() {
    if (!Layer::init()) {
        return false;
    }
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch*, Event*) {
        // phase_ becomes 2 as the slide begins, so a touch during the slide already counts. In the
        // other phases the touch is merely swallowed.
        if (phase_ == 2 && onThankYou_) {
            onThankYou_(this);
        }
        return true;
    };
    Director::getInstance().getInputDispatcher().addTouchListener(listener, this);
    buildForm();
    buildThanks();
    return true;
}

void TimeChallengeFinish::addCaption(const char* text, Node* above) {
    placeCaption(captionLabel(text, CAPTION_SIZE), above);
}

void TimeChallengeFinish::placeCaption(Label* caption, Node* above) {
    // An anchor below the label's lower edge leaves a gap of a quarter of its height between the
    // caption and the node under it.
    caption->setAnchorPoint(Vec2(0.5f, -0.25f));
    const Rect box = above->getBoundingBox();
    caption->setPosition(Vec2(box.getMidX(), box.getMaxY()));
    form_->addChild(caption);
}

TextInputBox* TimeChallengeFinish::addBox(const char* picture, float heightFraction,
                                          const char* caption, int maxLength) {
    const Size size = getContentSize();
    Label* label = captionLabel(caption, CAPTION_SIZE);
    // The caption stands in the gap above its box: on a short screen the boxes give up
    // height so that it stays off the box above.
    const float room = BOX_SPACING * size.height - 1.5f * label->getContentSize().height;
    // With a height of 1000 and a caption 40 high, room is 175 - 60 = 115, less than the usual
    // 150, so the box is 115 high. The 60 left between two boxes holds the caption with 10 free
    // below and 10 above.
    const Size boxSize(0.6f * size.width, std::min(0.15f * size.height, room));
    TextInputBox* box = TextInputBox::create(boxSize, picture);
    // Tries again without the picture, so that a failure with it does not cost the player the
    // field.
    if (box == nullptr) {
        box = TextInputBox::create(boxSize, "");
    }
    box->setPosition(Vec2(size.width / 2, heightFraction * size.height));
    box->setFont(FONT, 0.45f * boxSize.height);
    box->setFontColor(Color3B::BLACK);
    box->setPlaceholder("");
    box->setPlaceholderFont(FONT, 0.5f * boxSize.height);
    box->setPlaceholderFontColor(Color3B::WHITE);
    box->setMaxLength(maxLength);
    // The box's picture draws its icon at the left.
    box->setTextInsets(ICON_WIDTH * boxSize.width, 0);
    box->setReturnType(ReturnKeyType::Done);
    box->setDelegate(this);
    form_->addChild(box);
    placeCaption(label, box);
    return box;
}

void TimeChallengeFinish::buildForm() {
    const Size size = getContentSize();
    form_ = Node::create();
    form_->setContentSize(size);
    form_->setScale(0);
    addChild(form_);
    // The e-mail box keeps all that is typed: an address cut short would be someone else's.
    emailBox_ = addBox("universal/tf_email.png", 0.6f, "E-MAIL", -1);
    // The name is limited by the box itself, while the e-mail length is checked when Next is
    // pressed.
    nameBox_ = addBox("universal/tf_name.png", 0.6f - BOX_SPACING, "NAME:", MAX_CHARACTERS);
    formNote_ = captionLabel("", 28);
    formNote_->setColor(Color3B(255, 120, 120));
    formNote_->setPosition(Vec2(size.width / 2, 0.27f * size.height));
    form_->addChild(formNote_);

    timeLabel_ = captionLabel(TimerView::timeToTimer(time_), 60);
    // The scale has to be set before addCaption, which places the caption by the label's scaled
    // bounding box.
    timeLabel_->setScale(2);
    timeLabel_->setOpacity(170);
    timeLabel_->setColor(Color3B::WHITE);
    timeLabel_->setPosition(Vec2(size.width / 2, 0.8f * size.height));
    form_->addChild(timeLabel_);
    addCaption("YOUR TIME:", timeLabel_);

    auto metrics = SpaceDirector::getInstance();
    const float side =
        0.2f * size.width * (metrics->isAspectRatio4to3() ? metrics->getAspectRatio() : 1.0f);
    nextButton_ = LumButton::createAndConfigure(LUM_TAG_GIFT_NEXT, Size(side, side));
    nextButton_->setPosition(Vec2(size.width / 2, 0.15f * size.height));
    nextButton_->setVoidTouchDownCallback([this] { didSelectNextButton(); });
    form_->addChild(nextButton_);
}

void TimeChallengeFinish::buildThanks() {
    const Size size = getContentSize();
    thanks_ = Node::create();
    thanks_->setContentSize(size);
    thanks_->setPosition(Vec2(size.width, 0));
    thanks_->setVisible(false);
    addChild(thanks_);
    Label* text = captionLabel("THANK YOU\nFOR PLAYING!", 70);
    text->setPosition(Vec2(size.width / 2, 0.45f * size.height));
    thanks_->addChild(text);
    thanksNote_ = captionLabel(NOT_SENT_TEXT, 32);
    thanksNote_->setPosition(Vec2(size.width / 2, 0.25f * size.height));
    thanksNote_->setVisible(false);
    thanks_->addChild(thanksNote_);
    // The star is decoration: without its picture the panel is still complete.
    if (Sprite* star = Sprite::create("universal/star.png")) {
        star->setPosition(Vec2(size.width / 2, 0.7f * size.height));
        thanks_->addChild(star);
    }
}

void TimeChallengeFinish::setPhase(int phase, bool animated, const std::function<void()>& done) {
    // Lets both sequences end in a callback even when `done` is empty.
    auto finish = [done] {
        if (done) {
            done();
        }
    };
    if (phase == 1) {
        // A repeated call while the entrance is running is dropped, together with its `done`.
        if (form_->getActionByTag(ENTRANCE_ACTION_TAG) != nullptr) {
            return;
        }
        phase_ = 1;
        // Without animation the same sequence runs with zero durations, so `done` still comes at
        // its end.
        Action* entrance =
            Sequence::create({Delay::create(animated ? ENTER_DELAY : 0),
                              EaseElasticOut::create(
                                  ScaleTo::create(animated ? ENTER_SECONDS : 0, 1), ELASTIC_PERIOD),
                              CallFunction::create(finish)});
        entrance->setTag(ENTRANCE_ACTION_TAG);
        form_->runAction(entrance);
        return;
    }
    // Other values leave the phase as it is and do not run `done`.
    if (phase != 2) {
        return;
    }
    phase_ = 2;
    const Size size = getContentSize();
    // Phase 2 may cut the entrance short; the stopped sequence never reaches its callback, so the
    // `done` given for phase 1 is then not run.
    form_->stopAllActions();
    form_->runAction(MoveTo::create(animated ? LEAVE_SECONDS : 0, Vec2(-size.width, 0)));
    thanks_->setVisible(true);
    thanks_->runAction(Sequence::create(
        {EaseElasticOut::create(MoveTo::create(animated ? ENTER_SECONDS : 0, Vec2(0, 0)),
                                ELASTIC_PERIOD),
         CallFunction::create(finish)}));
}

void TimeChallengeFinish::didSelectNextButton() {
    // Without a callback nobody could move on from the form, so nothing is stored either.
    if (!didNext_) {
        return;
    }
    const std::string email = emailBox_->getText();
    // Checked before anything is saved, so the player can correct the address and press again.
    if (characterCount(email) > MAX_CHARACTERS) {
        formNote_->setString(EMAIL_TOO_LONG_TEXT);
        return;
    }
    formNote_->setString("");
    char time[64];
    // "%f" turns 59.5 into "59.500000". Even the largest float needs fewer than 50 characters, so
    // 64 are enough.
    std::snprintf(time, sizeof time, "%f", static_cast<double>(time_));
    TimeChallengeData::getInstance()->save(time, nameBox_->getText(), email);
    // TimeChallengeData stores nothing without an address, and the note says so. It is set before
    // the callback, which may show the thanks panel at once.
    thanksNote_->setVisible(email.empty());
    didNext_(this);
}
