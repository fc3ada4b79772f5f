/*
 * Plays a single level on one board, taken from a text or from LevelsDirector. Loading hands the
 * level to the board and keeps it in level_. Touches go to the board's session, whose solved
 * handler calls showSolved to put up the overlay and record the completion. didReceiveCallback is
 * a second way in, steering the same steps by code. Once the board is solved, a touch goes back to
 * the previous scene, and the replay button loads the kept text again.
 */
#include "Classic/FastPlayLevel.h"

#include "Board/BoardLayer.h"
#include "Classic/BoardCompletion.h"
#include "Classic/LCompleteLayer.h"
#include "Core/LevelsDirector.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/LumButton.h"
#include "Shell/SoundDirector.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

using namespace engine;

Scene* FastPlayLevel::createScene() {
    Scene* scene = Scene::create();
    FastPlayLevel* layer = FastPlayLevel::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

Scene* FastPlayLevel::createSceneWithLevelDataString(const std::string& text) {
    Scene* scene = Scene::create();
    FastPlayLevel* layer = FastPlayLevel::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    layer->loadLevelWithDataString(text);
    return scene;
}

FastPlayLevel* FastPlayLevel::create() {
    auto* layer = new FastPlayLevel();
    return autoreleasedOrNull(layer, layer->init());
}

bool FastPlayLevel::init() {
    if (!LumLayer::init()) {
        return false;
    }
    addButtons();
    return true;
}

void FastPlayLevel::addButtons() {
    float side = 0.075f * getBoundingBox().size.width;
    const Size& size = getContentSize();
    backButton_ = LumButton::createAndConfigure(LUM_TAG_BACK_SMALL, Size(side, side));
    addChild(backButton_, 9999);
    float backWidth = backButton_->getContentSize().width;
    float backHeight = backButton_->getContentSize().height;
    backButton_->setPosition(backWidth, size.height - backHeight);
    backButton_->setVoidTouchDownCallback([this] { backButtonPressed(); });

    replayButton_ = LumButton::createAndConfigure(LUM_TAG_REPLAY, Size(side, side));
    addChild(replayButton_, 9999);
    // Uses the back button's measures, so the two buttons mirror each other.
    replayButton_->setPosition(size.width - backWidth, size.height - backHeight);
    replayButton_->setVoidTouchDownCallback([this] { restartButtonPressed(); });
}

BoardLayer* FastPlayLevel::getBoard() {
    // The board is made on first use, so the solved handler is set just once, whichever method
    // asks first.
    if (board_ == nullptr) {
        board_ = BoardLayer::create();
        addChild(board_, 100);
        board_->getSession().setSolvedHandler([this] { showSolved(); });
    }
    return board_;
}

LCompleteLayer* FastPlayLevel::getCompleteLayer() const {
    // Null when there is no overlay. Its presence also serves as the mark that the finish has
    // already been shown.
    return dynamic_cast<LCompleteLayer*>(getChildByTag(OVERLAY_TAG));
}

void FastPlayLevel::loadLevelWithDataString(const std::string& text) {
    // Kept for the replay button, which passes this same string back in; assigning a string to
    // itself leaves it unchanged.
    levelText_ = text;
    std::unique_ptr<Level> level = LevelsDirector::getInstance().levelFromString(text);
    getBoard()->setLevel(level.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);
    // The previous level is freed only here, after the board has been given the new one. Moving
    // the pointer does not move the level, so the address given to the board stays valid.
    level_ = std::move(level);
    applyShuffledColors();
}

void FastPlayLevel::applyShuffledColors() {
    // Returns the board to its normal place after a finish, which raises it to 1020.
    getBoard()->setLocalZOrder(100);
    // The colour must be chosen first, since the scene and the board both take it from here.
    shuffleThemeColor();
    applySceneColor(true);
    getBoard()->getColorTheme()->setTheme(getThemeColor());
}

void FastPlayLevel::backButtonPressed() {
    Director::getInstance().popScene();
}

void FastPlayLevel::restartButtonPressed() {
    // Must go before the next solve, because showSolved does nothing while an overlay is there.
    if (LCompleteLayer* overlay = getCompleteLayer()) {
        overlay->removeFromParent();
    }
    loadLevelWithDataString(levelText_);
}

bool FastPlayLevel::onTouchBegan(Touch* touch, Event*) {
    // While the busy child is present, touches are taken and have no effect.
    if (getChildByTag(BUSY_CHILD_TAG) != nullptr) {
        return true;
    }
    if (getBoard()->isSchemeCorrect()) {
        backButtonPressed();
        return true;
    }
    return touchOnBoard(touch->getLocation());
}

bool FastPlayLevel::touchOnBoard(Vec2 location) {
    BoardLayer* board = getBoard();
    if (!board->isVisible()) {
        return true;
    }
    // The touch is converted to the board's space to be compared with the carpet's box, while tap
    // below gets the unconverted location.
    if (!board->getCarpet()->getBoundingBox().containsPoint(board->convertToNodeSpace(location))) {
        return false;
    }
    LoopTile* tile = board->getSession().tap(location);
    if (tile == nullptr) {
        return false;
    }
    // A tap on an empty tile is still taken, but makes no sound.
    if (tile->getType() != LOOP_TILE_EMPTY) {
        SoundDirector::getInstance()->playSound(SOUND_ROTATE);
    }
    return true;
}

void FastPlayLevel::didReceiveCallback(Ref*, int code) {
    switch (code) {
    case CODE_START_LEVEL:
        applyShuffledColors();
        break;
    case CODE_SHOW_LEVEL: {
        getBoard()->setVisible(true);
        std::unique_ptr<Level> level = LevelsDirector::getInstance().presentLevel();
        // Without a present level the board keeps the one it has.
        if (level != nullptr) {
            getBoard()->setLevel(level.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);
            level_ = std::move(level);
        }
        break;
    }
    case CODE_SOLVED:
        showSolved();
        break;
    default:
        break;
    }
}

void FastPlayLevel::showSolved() {
    // The session's handler and CODE_SOLVED can both report the same solve; this check keeps the
    // completion from being counted twice.
    if (getCompleteLayer() != nullptr) {
        return;
    }
    // The theme colour stands in when no level has been kept.
    BoardCompletion::present(this, getBoard(),
                             level_ != nullptr ? level_->getLevelColor() : getThemeColor(),
                             OVERLAY_TAG);
    LevelsDirector::Completion done = LevelsDirector::getInstance().completePresentLevel(
        LevelsDirector::CompletionOf::QUICK_PLAY);
    // Logged only for a level at or below the best one: with best 12 and present 7 it is, with
    // best 6 it is not.
    if (done.best >= done.present) {
        AnalitycsManager::logEvent("Complete level", "Completed level, which was already completed",
                                   "", 0);
    }
}
