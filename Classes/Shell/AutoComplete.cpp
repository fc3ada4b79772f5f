/*
 * Keeps the slot stock and its refill timer, and draws the button that shows them. The stock and
 * the timer's start live in the settings store, so the static methods work without a button and
 * all buttons share one stock. `setSlots` keeps the two values in step, and `reloadData` brings
 * the picture in line with them. A tap runs from the content button to `didSelect` and the owner's
 * callback; it takes no slot itself, which is left to `use`. The child nodes are made by their
 * getters on first request.
 */
#include "Shell/AutoComplete.h"

#include "Core/GameConstants.h"
#include "Space/SPButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* LOGO_PICTURE = "auto_complete/auto_complete_active.png";
constexpr const char* COUNTER_PICTURE =
    "auto_complete/auto_complete_smaller_circle_for_numbers.png";
constexpr const char* BUBBLE_PICTURE = "auto_complete/auto_complete_info_bubble.png";
// Stored in place of a start time. It differs from 0, which is what a store with no start time yet
// reads as; both count as stopped.
constexpr int STOPPED = -1;
constexpr int BUBBLE_ACTION_TAG = 1;
constexpr uint8_t FOCUSED = 100;
constexpr float CHECK_INTERVAL = 1.0f;

using lumora::settings;

void storeInteger(const char* key, int value) {
    settings().setIntegerForKey(key, value);
    settings().flush();
}

float scaledFont(float size) {
    return SpaceDirector::getInstance()->getScaledFontSize(size);
}

} // namespace

int AutoComplete::getAutoCompleteSlots() {
    return settings().getIntegerForKey(SLOTS_KEY, 0);
}

void AutoComplete::setSlots(int slots) {
    storeInteger(SLOTS_KEY, std::max(slots, 0));
    // A timer already running is left alone, so going from 19 to 18 slots does not push the refill
    // back. Only the step below a full stock, or a change made while the timer is stopped, starts
    // a new hour.
    if (getAutoCompleteSlots() >= FULL_STOCK) {
        stopAutoCompleteRefillTimer();
    } else if (isAutoCompleteTimerStopped()) {
        restartAutoCompleteRefillTime();
    }
}

void AutoComplete::addSlots(int slots) {
    setSlots(std::max(getAutoCompleteSlots() + slots, 0));
}

bool AutoComplete::isRefillDue() {
    // The stopped check matters: a start of 0 or -1 lies so far back that the time left also comes
    // out as 0, and a stopped timer would look like a finished one.
    return getAutoCompleteSlots() < FULL_STOCK && !isAutoCompleteTimerStopped() &&
           getAutoCompleteTimeTillRefillDone() == 0;
}

void AutoComplete::refreshSlots() {
    if (isRefillDue()) {
        // Reaching the full stock also stops the timer, so the refill is not due again on the next
        // call.
        setSlots(FULL_STOCK);
    }
}

int AutoComplete::getAutoCompleteLastRefillTime() {
    return settings().getIntegerForKey(REFILL_START_KEY, 0);
}

long AutoComplete::getAutoCompleteTimeTillRefillDone() {
    long start = getAutoCompleteLastRefillTime();
    long now = static_cast<long>(WallClock::nowSeconds());
    // With a start of 1000, a clock at 1600 leaves 1000 + 3600 - 1600 = 3000 seconds; from 4600 on
    // the result is 0.
    return now - start <= REFILL_SECONDS ? start + REFILL_SECONDS - now : 0;
}

std::string AutoComplete::getAutoCompleteTimeLeftToRefil() {
    // 3600 seconds give "01:00:00" and 3599 give "59:59". A stopped timer gives "00:00".
    long seconds = getAutoCompleteTimeTillRefillDone();
    long hours = seconds / 3600;
    long minutes = (seconds / 60) % 60;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%02li:%02li:%02li", hours, minutes, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%02li:%02li", minutes, seconds % 60);
    }
    return text;
}

bool AutoComplete::isAutoCompleteTimerStopped() {
    int start = getAutoCompleteLastRefillTime();
    return start == STOPPED || start == 0;
}

void AutoComplete::restartAutoCompleteRefillTime() {
    storeInteger(REFILL_START_KEY, static_cast<int>(WallClock::nowSeconds()));
    log("RESTART TIMER");
}

void AutoComplete::stopAutoCompleteRefillTimer() {
    storeInteger(REFILL_START_KEY, STOPPED);
    log("STOP TIMER");
}

AutoComplete* AutoComplete::createWithSize(float side) {
    auto* button = new AutoComplete();
    return autoreleasedOrNull(button, button->initWithSide(side));
}

bool AutoComplete::initWithSide(float side) {
    if (!SPSprite::init()) {
        return false;
    }
    // The size has to be set before `reloadData`, because the icons it creates are scaled and
    // placed by the content size.
    setTextureRect(Rect(0, 0, side, side));
    setColor(Color3B::WHITE);
    setOpacity(0);
    reloadData(false);
    // The check runs each second while the button is scheduled, so a refill that falls due shows
    // without a tap.
    schedule([this](float) { doSchedule(); }, CHECK_INTERVAL, "autoCompleteRefill");
    return true;
}

SPButton* AutoComplete::getContentButton() {
    if (contentButton_ == nullptr) {
        contentButton_ = SPButton::createWithSize(getContentSize());
        // The button is transparent and serves only to catch touches; the icons beneath the same
        // area are what the player sees.
        contentButton_->setOpacity(0);
        contentButton_->getContentSprite()->setOpacity(0);
        addChild(contentButton_);
        contentButton_->setPositionCenter();
        // Begin and inside dim the icons and outside restores them; only the touch-down callback
        // selects.
        contentButton_->setTouchBeginCallback([this](Ref*) { shouldFocunOn(); });
        contentButton_->setTouchOutsideCallback([this](Ref*) { shouldFocunOff(); });
        contentButton_->setTouchInsideCallback([this](Ref*) { shouldFocunOn(); });
        contentButton_->setTouchDownCallback([this](Ref*) { didSelect(); });
    }
    return contentButton_;
}

Sprite* AutoComplete::makeIcon(const char* picture, float widthFraction) {
    Sprite* icon = Sprite::create(picture);
    // A missing picture is replaced by a 1 by 1 sprite, which keeps the pointer usable and the
    // width below from being zero.
    if (icon == nullptr) {
        icon = Sprite::create();
        icon->setTextureRect(Rect(0, 0, 1, 1));
    }
    // The picture's own width cancels out: on a button 100 wide, a fraction of 0.25 scales a
    // 50-wide picture by 0.5, to 25.
    icon->setScale(widthFraction * getContentSize().width / icon->getContentSize().width);
    addChild(icon);
    return icon;
}

Sprite* AutoComplete::getLogoIcon() {
    if (logoIcon_ == nullptr) {
        logoIcon_ = makeIcon(LOGO_PICTURE, 0.6f);
        logoIcon_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    return logoIcon_;
}

Sprite* AutoComplete::getCounterIcon() {
    if (counterIcon_ == nullptr) {
        counterIcon_ = makeIcon(COUNTER_PICTURE, 0.25f);
        counterIcon_->setPosition(0.83f * getContentSize().width, 0.165f * getContentSize().height);
    }
    return counterIcon_;
}

Label* AutoComplete::getCounterLabel() {
    if (counterLabel_ == nullptr) {
        counterLabel_ = Label::create("", lumora::DISPLAY_FONT, scaledFont(25), Size::ZERO,
                                      TextAlignment::Center);
        addChild(counterLabel_, 1);
        counterLabel_->setPosition(getCounterIcon()->getPosition());
    }
    return counterLabel_;
}

Sprite* AutoComplete::getTextBubble() {
    if (textBubble_ == nullptr) {
        textBubble_ = makeIcon(BUBBLE_PICTURE, 2.0f);
        textBubble_->setLocalZOrder(2);
        textBubble_->setAnchorPoint(Vec2(0.775f, 0));
        textBubble_->setPosition(0.5f * getContentSize().width, 0.9f * getContentSize().height);
        textBubble_->setOpacity(0);
    }
    return textBubble_;
}

Label* AutoComplete::getRefillLabel() {
    if (refillLabel_ == nullptr) {
        Sprite* bubble = getTextBubble();
        // The label is a child of the bubble and is scaled with it, so the font size is divided by
        // that scale to come out at the intended size on screen.
        refillLabel_ = Label::create("", lumora::DISPLAY_FONT, scaledFont(25) / bubble->getScaleX(),
                                     Size::ZERO, TextAlignment::Center);
        refillLabel_->setColor(Color3B::BLACK);
        refillLabel_->setOpacity(0);
        bubble->addChild(refillLabel_);
        const Size& size = bubble->getContentSize();
        refillLabel_->setPosition(size.width / 2, 0.55f * size.height);
        // Works only once `refillLabel_` is set, as the method skips a label that does not exist
        // yet.
        reloadRefillLabelText();
    }
    return refillLabel_;
}

// Creates any missing parts, settles the first grant and a due refill, and only then reads the
// stock, so the number drawn is the one after both.
void AutoComplete::reloadData(bool animated, Done done) {
    getContentButton();
    // The flag is stored even when the stock is not empty, so the grant is considered once per
    // settings store, not each time the stock runs out.
    if (!settings().getBoolForKey(FIRST_LOAD_KEY, false)) {
        settings().setBoolForKey(FIRST_LOAD_KEY, true);
        settings().flush();
        if (getAutoCompleteSlots() == 0) {
            setSlots(FIRST_GRANT);
            // Setting 10 slots, fewer than a full stock, has just started the timer. It is stopped
            // again so that the hour begins with the first slot used.
            stopAutoCompleteRefillTimer();
        }
    }
    if (isRefillDue()) {
        setSlots(FULL_STOCK);
    }
    int slots = getAutoCompleteSlots();
    showNumberOfSlots(slots);
    setActive(slots >= 1, animated, std::move(done));
}

void AutoComplete::use(bool animated, UseDone done) {
    if (getAutoCompleteSlots() < 1) {
        showBubble();
        if (done) {
            done(false);
        }
        return;
    }
    // The slot is stored as taken before any animation, while `done(true)` waits for `reloadData`
    // to finish: at once when not animated, otherwise after the logo's move.
    addSlots(-1);
    reloadData(animated, [done] {
        if (done) {
            done(true);
        }
    });
}

bool AutoComplete::isBubbleAnimating() {
    return getTextBubble()->getActionByTag(BUBBLE_ACTION_TAG) != nullptr;
}

void AutoComplete::showBubble() {
    // The fades last 0.5 + 1.0 + 0.25 = 1.75 seconds; further calls in that time leave them
    // running instead of starting over. The tag set below is what marks them.
    if (isBubbleAnimating()) {
        return;
    }
    reloadRefillLabelText();
    for (Node* part : {static_cast<Node*>(getTextBubble()), static_cast<Node*>(getRefillLabel())}) {
        part->stopAllActions();
        part->setOpacity(0);
        Action* fade = part->runAction(Sequence::create(
            {FadeTo::create(0.5f, 255), Delay::create(1.0f), FadeTo::create(0.25f, 0)}));
        fade->setTag(BUBBLE_ACTION_TAG);
    }
}

void AutoComplete::setActive(bool active, bool animated, Done done) {
    active_ = active;
    Sprite* logo = getLogoIcon();
    Sprite* counter = getCounterIcon();
    Label* label = getCounterLabel();
    counter->setVisible(active);
    label->setOpacity(active ? 255 : 0);
    logo->setOpacity(255);
    counter->setOpacity(255);
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    // Same result as the scale `makeIcon` gave the counter, so the 0.25 here and in
    // `getCounterIcon` must change together.
    float counterScale = 0.25f * getContentSize().width / counter->getContentSize().width;
    if (!animated) {
        logo->stopAllActions();
        logo->setPosition(centre);
        counter->setScale(counterScale);
        if (done) {
            done();
        }
        return;
    }
    logo->stopAllActions();
    // `done` follows the logo's 0.7 seconds and does not wait for the counter's scaling, which
    // takes 1.0.
    logo->runAction(Sequence::create(
        {EaseElasticInOut::create(MoveTo::create(0.7f, centre), 1.4f), CallFunction::create([done] {
             if (done) {
                 done();
             }
         })}));
    counter->stopAllActions();
    counter->runAction(ScaleTo::create(1.0f, counterScale));
}

void AutoComplete::showNumberOfSlots(int slots) {
    getCounterLabel()->setString(slots > 0 ? std::to_string(slots) : "");
}

void AutoComplete::setHidden(bool hidden) {
    // The flag changes at once, so `getIsHidden` tells where the button is heading, not whether
    // the slide has ended.
    hidden_ = hidden;
    stopAllActions();
    runAction(
        EaseElasticInOut::create(MoveTo::create(0.5f, hidden ? hidePoint_ : showPoint_), 1.75f));
}

void AutoComplete::setTouchEnabled(bool enabled) {
    getContentButton()->setActive(enabled);
}

void AutoComplete::reloadRefillLabelText() {
    if (refillLabel_ != nullptr) {
        refillLabel_->setString("REFILL IN " + getAutoCompleteTimeLeftToRefil());
    }
}

void AutoComplete::doSchedule() {
    if (isRefillDue()) {
        // Fills the stock and redraws the button; `refreshSlots` would change the stored number
        // but not the picture.
        reloadData(true);
    }
    reloadRefillLabelText();
}

void AutoComplete::shouldFocunOn() {
    for (Node* part : {static_cast<Node*>(getLogoIcon()), static_cast<Node*>(getCounterIcon()),
                       static_cast<Node*>(getCounterLabel())}) {
        part->setOpacity(FOCUSED);
    }
}

void AutoComplete::shouldFocunOff() {
    getLogoIcon()->setOpacity(255);
    getCounterIcon()->setOpacity(255);
    // The counter's text stays invisible on an inactive button, as `setActive` left it.
    getCounterLabel()->setOpacity(active_ ? 255 : 0);
}

void AutoComplete::didSelect() {
    shouldFocunOff();
    // Calling a copy lets the callback replace itself through `setDidSelectCallback` without
    // destroying the function being run.
    SelectCallback callback = didSelect_;
    if (callback) {
        callback(this);
    }
}
