/*
 * Places the auto-complete, skip and complete buttons and runs the automatic solving of the board.
 * The auto-complete and complete buttons both lead to use(), which asks for a slot, locks touch
 * input, lets the board finish itself and then calls solved_. The callbacks capture this object,
 * so it has to live as long as they can still run.
 */
#include "Community/PuzzleAutoComplete.h"

#include "Board/BoardLayer.h"
#include "Community/LevelCreatorPlayLevel.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/AutoComplete.h"
#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

using namespace engine;

namespace {

constexpr const char* FIRST_USE_KEY = "usedFirstTimeAutocomplete";
constexpr int BUTTONS_Z = LevelCreatorPlayLevel::BUTTONS_Z;

Size visibleSize() {
    return Director::getInstance().getVisibleSize();
}

// Widened on 4:3 screens.
float aspectScaled(float value) {
    auto metrics = SpaceDirector::getInstance();
    return metrics->isAspectRatio4to3() ? value * metrics->getAspectRatio() : value;
}

} // namespace

void PuzzleAutoComplete::create() {
    // A second call changes nothing, so the screen gets one button with one callback.
    if (button_ != nullptr) {
        return;
    }
    float width = visibleSize().width;
    float side = aspectScaled(0.225f * width);
    button_ = AutoComplete::createWithSize(side);
    screen_.addChild(button_, BUTTONS_Z);
    button_->setShowPoint(Vec2(width - side / 2, side / 2));
    // One side further right and down than the show point: with a width of 640 and no 4:3 widening
    // the side is 144, shown at (568, 72) and hidden at (712, -72).
    button_->setHidePoint(Vec2(width + side / 2, -side / 2));
    button_->setPosition(button_->getShowPoint());
    button_->setDidSelectCallback([this](AutoComplete*) { use(); });
}

// x is a share of the screen width. The button starts invisible, so whoever needs it has to show
// it.
LumButton* PuzzleAutoComplete::makeButton(int tag, float x) {
    Size screen = visibleSize();
    float side = aspectScaled(0.2f * screen.width);
    LumButton* button = LumButton::createAndConfigure(tag, Size(side, 0.4f * side));
    screen_.addChild(button, BUTTONS_Z);
    button->setPosition(x * screen.width, 0.07f * screen.height);
    button->setVisible(false);
    return button;
}

LumButton* PuzzleAutoComplete::getSkipButton() {
    if (skip_ == nullptr) {
        skip_ = makeButton(LUM_TAG_SKIP, 0.2f);
        skip_->setVoidTouchDownCallback([this] { screen_.didSelectNextButton(); });
    }
    return skip_;
}

LumButton* PuzzleAutoComplete::getCompleteButton() {
    if (complete_ == nullptr) {
        complete_ = makeButton(LUM_TAG_COMPLETE, 0.5f);
        complete_->setVoidTouchDownCallback([this] { use(); });
    }
    return complete_;
}

void PuzzleAutoComplete::setHidden(bool hidden) {
    if (button_ != nullptr) {
        button_->setHidden(hidden);
    }
}

void PuzzleAutoComplete::use() {
    // Checked before a slot is asked for, so none is requested for a board that is already solved
    // or covered by the overlay.
    if (button_ == nullptr || screen_.getCompleteLayer() != nullptr ||
        screen_.getBoard()->isSchemeCorrect()) {
        return;
    }
    button_->use(false, [this](bool available) {
        if (!available) {
            return;
        }
        SettingsStore& settings = SettingsStore::getInstance();
        if (!settings.getBoolForKey(FIRST_USE_KEY, false)) {
            settings.setBoolForKey(FIRST_USE_KEY, true);
            settings.flush();
            AnalitycsManager::logEvent("SCREEN_GLOBAL_PUZZLES", "USED_AUTOCOMPLETE", "", 0);
        }
        button_->setTouchEnabled(false);
        // Input goes off before the board starts to fill itself and comes back in the completion
        // callback, ahead of solved_.
        Director::getInstance().setTouchEnabled(false);
        for (LumButton* button : {getSkipButton(), getCompleteButton()}) {
            button->runAction(FadeTo::create(0.3f, 0));
        }
        screen_.getBoard()->completeCorrectScheme([this] {
            Director::getInstance().setTouchEnabled(true);
            solved_();
        });
    });
}
