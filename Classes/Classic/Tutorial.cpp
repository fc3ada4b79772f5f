/*
 * Runs a single guided puzzle, from loading its level to handing over to the classic game. init()
 * fills the board and puts a marker on one tile, and touches then go through onTouchBegan() to
 * that tile alone. When the board's session reports the puzzle solved, showSolved() adds the
 * overlay, and a tap after its entrance swaps the scenes. The colours and the overlay read level_,
 * so it has to be loaded before either is used.
 */
#include "Classic/Tutorial.h"

#include "Board/BoardLayer.h"
#include "Classic/BoardCompletion.h"
#include "Classic/GameScene.h"
#include "Classic/LCompleteLayer.h"
#include "Core/GameConstants.h"
#include "Core/LevelsDirector.h"
#include "Shell/CustomTransitionSlideInR.h"
#include "Shell/ScreenNavigator.h"
#include "Shell/SoundDirector.h"
#include "Space/SPButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

constexpr const char* MARKER_PICTURE = "shapes/tutorial_marker.png";
constexpr const char* FONT = lumora::DISPLAY_FONT;
constexpr int MARKER_LABEL_TAG = 1;

// Hidden at once, then fully visible after 0.5 + 0.2 = 0.7 seconds.
void fadeInLater(Node* node) {
    node->setOpacity(0);
    node->runAction(Sequence::create({Delay::create(0.5f), FadeTo::create(0.2f, 255)}));
}

} // namespace

Scene* Tutorial::createScene() {
    Scene* scene = Scene::create();
    Tutorial* layer = Tutorial::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

Tutorial* Tutorial::create() {
    auto* layer = new Tutorial();
    return autoreleasedOrNull(layer, layer->init());
}

bool Tutorial::init() {
    if (!LumLayer::init()) {
        return false;
    }
    level_ = LevelsDirector::getInstance().getTutorialLevel();
    // Without a level there is nothing to show, so init() fails and createScene() returns null.
    if (level_ == nullptr) {
        return false;
    }
    // The board gets a bare pointer while level_ keeps the ownership. This comes before
    // addMarker(), which looks up a tile on the filled board.
    getBoard()->setLevel(level_.get(), LOOP_LEVELS_ANIMATION_POP_IN, true);
    Sprite* background = getBackground();
    // Drops any running action first, so that nothing competes with the fade to 25 of 255, about a
    // tenth of full opacity.
    background->stopAllActions();
    background->setOpacity(0);
    background->runAction(FadeTo::create(0.2f, 25));
    addMarker();
    applyLevelColors();
    return true;
}

// Makes the board on first use, so the solved handler is attached exactly once, before any level
// is set through this method.
BoardLayer* Tutorial::getBoard() {
    if (board_ == nullptr) {
        board_ = BoardLayer::create();
        addChild(board_, 100);
        board_->getSession().setSolvedHandler([this] { showSolved(); });
    }
    return board_;
}

LCompleteLayer* Tutorial::getCompleteLayer() const {
    // Looked up by tag instead of being stored; null until the puzzle is solved.
    return dynamic_cast<LCompleteLayer*>(getChildByTag(OVERLAY_TAG));
}

void Tutorial::addMarker() {
    LoopTile* tile = getBoard()->tileAt(ColumnRow{MARKED_COLUMN, MARKED_ROW});
    marker_ = Sprite::create(MARKER_PICTURE);
    // Without the tile or the picture the puzzle goes on unmarked. The label is made only after
    // this check, so a marker_ that is not null means the label exists too.
    if (tile == nullptr || marker_ == nullptr) {
        marker_ = nullptr;
        return;
    }
    marker_->setAnchorPoint(Vec2(0.5f, 0.32f));
    // The tile's position is used unconverted, which relies on the marker's parent, the carpet,
    // sharing the tiles' coordinates.
    marker_->setPosition(tile->getPosition());
    marker_->setScaleX(tile->getTex()->getScaleX());
    marker_->setScaleY(tile->getTex()->getScaleY());
    getBoard()->getCarpet()->addChild(marker_);

    float fontSize = SpaceDirector::getInstance()->getScaledFontSize(35);
    markerLabel_ = Label::create("TAP TO ROTATE", FONT, fontSize);
    // As a child of the marker, the label takes over its position and scale.
    marker_->addChild(markerLabel_, 0, MARKER_LABEL_TAG);
    const Size& markerSize = marker_->getContentSize();
    markerLabel_->setPosition(markerSize.width * 0.5f,
                              markerSize.height + markerLabel_->getContentSize().height * 0.6f);
    fadeInLater(marker_);
    fadeInLater(markerLabel_);
}

void Tutorial::applyLevelColors() {
    LUM_COLOR color = level_->getLevelColor();
    getBoard()->setLocalZOrder(100);
    setThemeColor(color);
    applySceneColor(true);
    getBoard()->getColorTheme()->setTheme(color);
    SoundDirector::getInstance()->playSound(SOUND_NEW_LOOP);
}

// Checks from the most general state down: busy, solved, then playing. Testing for the solved
// board before passing the touch on keeps a finished puzzle from being turned again.
bool Tutorial::onTouchBegan(Touch* touch, Event*) {
    if (getChildByTag(BUSY_CHILD_TAG) != nullptr) {
        return true;
    }
    if (getBoard()->isSchemeCorrect()) {
        LCompleteLayer* overlay = getCompleteLayer();
        // Taps are turned away until the overlay has finished its entrance, so a quick extra tap
        // cannot skip it.
        if (overlay == nullptr || overlay->isPresenting()) {
            return false;
        }
        openClassicGame();
        return true;
    }
    return touchOnBoard(touch->getLocation());
}

bool Tutorial::touchOnBoard(Vec2 location) {
    BoardLayer* board = getBoard();
    if (!board->isVisible()) {
        return true;
    }
    // The carpet's bounding box is in the board's coordinates, so the touch has to be converted
    // before the comparison.
    if (!board->getCarpet()->getBoundingBox().containsPoint(board->convertToNodeSpace(location))) {
        return false;
    }
    LoopTile* tile = board->touchTile(location);
    // Only the marked tile reacts; taps on other tiles neither turn anything nor count.
    if (tile == nullptr || tile->getAddress() != ColumnRow{MARKED_COLUMN, MARKED_ROW}) {
        return false;
    }
    ++tapCount_;
    // The hint outlasts the first turn and fades at the second. Testing for exactly 2 starts the
    // fade only once.
    if (tapCount_ == 2 && marker_ != nullptr) {
        marker_->runAction(FadeTo::create(0.2f, 0));
        markerLabel_->runAction(FadeTo::create(0.2f, 0));
    }
    board->getSession().turn(tile);
    if (tile->getType() != LOOP_TILE_EMPTY) {
        SoundDirector::getInstance()->playSound(SOUND_ROTATE);
    }
    return true;
}

void Tutorial::openClassicGame() {
    if (leaving_) {
        return;
    }
    ScreenNavigator* navigator = ScreenNavigator::get();
    if (navigator == nullptr) {
        return;
    }
    // Both scenes are built before the running one is touched, so a failure here leaves the
    // tutorial in place.
    Scene* game = GameScene::createScene();
    Scene* menu = navigator->createMenuSceneWithoutIntro();
    if (game == nullptr || menu == nullptr) {
        return;
    }
    Director& director = Director::getInstance();
    Director::ChangeGroup oneChange;
    // The menu takes the tutorial's place and the game is pushed on top, so leaving the game leads
    // to the menu.
    if (!director.replaceScene(menu)) {
        return;
    }
    // Set only after the replacement has worked, so that a failed attempt can be repeated with
    // another tap.
    leaving_ = true;
    CustomTransitionSlideInR* transition = CustomTransitionSlideInR::create(0, game);
    transition->setTag(GameScene::ENTRANCE_TRANSITION_TAG);
    transition->setDelegate(
        dynamic_cast<GameScene*>(game->getChildByTag(GameScene::SCENE_LAYER_TAG)));
    director.pushScene(transition);
}

void Tutorial::didReceiveCallback(Ref*, int code) {
    switch (code) {
    case CODE_SHOW_LEVEL: {
        getBoard()->setVisible(true);
        std::unique_ptr<Level> level = LevelsDirector::getInstance().presentLevel();
        if (level != nullptr) {
            // The board changes over while the old level is still alive; the move afterwards
            // destroys the old one and leaves the new one at the address the board was given.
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

void Tutorial::showSolved() {
    // Both the session's handler and CODE_SOLVED lead here; an overlay already present makes the
    // second call do nothing.
    if (getCompleteLayer() != nullptr) {
        return;
    }
    BoardCompletion::present(this, getBoard(), level_->getLevelColor(), OVERLAY_TAG);
    addContinueLabel();
    // Stored on solving, not on leaving, so it holds even if the player quits at the overlay.
    SettingsStore::getInstance().setBoolForKey("tutorialDone", true);
}

void Tutorial::addContinueLabel() {
    float fontSize = SpaceDirector::getInstance()->getScaledFontSize(48);
    Label* label = Label::create("TAP ANYWHERE\nTO CONTINUE", FONT, fontSize, Size::ZERO,
                                 TextAlignment::Center);
    label->setOpacity(0);
    // Far above the board's order of 100, so the text is drawn over it.
    addChild(label, 9999);
    label->setPosition(getContentSize().width * 0.5f, getBoundingBox().size.height * 0.15f);
    label->runAction(Sequence::create({Delay::create(0.2f), FadeTo::create(0.5f, 255)}));
}
