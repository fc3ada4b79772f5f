/*
 * Runs the level editor: a board to draw on, a palette of shapes below it, and buttons to erase,
 * clear, recolour and save. A touch on the palette sets selectedShape_; a touch on a board tile
 * places that shape or turns the tile and ends in checkDrawing, which opens the save button once
 * the drawing is correct. onNextButtonPress then stores the drawing and pushes the final screen.
 * One overlay asks both the clear and the leave question, and leaveQuestion_ tells which answer is
 * awaited.
 */
#include "Creator/LevelCreateComposer.h"

#include "Board/BoardLayer.h"
#include "Board/ColorTheme.h"
#include "Board/LoopTile.h"
#include "Core/GameConstants.h"
#include "Core/Level.h"
#include "Core/LevelsDirector.h"
#include "Core/ProgressKeys.h"
#include "Creator/LevelCreateFinalScreen.h"
#include "Online/Connectivity.h"
#include "Online/FacebookService.h"
#include "Online/Stores/LevelsMyDataModel.h"
#include "Shell/AnalitycsManager.h"
#include "Shell/LumButton.h"
#include "Shell/LumTags.h"
#include "Shell/SoundDirector.h"
#include "Space/SPSprite.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using engine::Label;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int BOARD_Z = 100;
constexpr float BOARD_SCALE = 0.85f;
constexpr float RING_WIDTH = 1.3f;
// Out of 255. It dims the chosen palette tile, but makes the eraser's disc visible, which
// otherwise has opacity 0.
constexpr uint8_t SELECTED_OPACITY = 100;
constexpr uint8_t OVERLAY_OPACITY = 170;
const engine::Color3B SAVE_TINT(255, 214, 82);

using lumora::settings;

void logCreator(const char* label) {
    AnalitycsManager::logEvent("LEVEL_CREATOR", "CREATE_NEW_LEVEL", label, 0);
}

// The eraser is not listed here because touchEditingBoard writes an empty tile for it and does not
// put the tool itself on the board.
bool isDrawn(const LoopTile* tile) {
    return tile->getType() != LOOP_TILE_EMPTY && tile->getType() != LOOP_TILE_NOT_SET;
}

// A picture centred on the button's picture, behind or in front of it.
// `widthShare` of the button's picture wide: a ring must reach past the white disc it
// circles to be seen.
Sprite* decorate(LumButton* button, const char* file, int zOrder, float widthShare = 1) {
    Sprite* picture = button->getContentSprite();
    Sprite* decoration = Sprite::create(file);
    if (decoration == nullptr) {
        decoration = Sprite::create();
    }
    // Without a picture there is nothing to measure against, so the decoration hangs on the button
    // at its own size.
    if (picture == nullptr) {
        button->addChild(decoration, zOrder);
        return decoration;
    }
    const Size& own = picture->getContentSize();
    float width = decoration->getContentSize().width;
    if (width > 0) {
        // Worked out in the picture's own units, since the decoration becomes its child and
        // follows its scale: a ring 100 wide on a picture 200 wide with a share of 1.3 is scaled
        // by 2.6.
        decoration->setScale(widthShare * own.width / width);
    }
    decoration->setPosition(0.5f * own.width, 0.5f * own.height);
    // Starts invisible; the save state fades the ring in and setEraserMark shows the disc.
    decoration->setOpacity(0);
    picture->addChild(decoration, zOrder);
    return decoration;
}

} // namespace

LevelCreateComposer* LevelCreateComposer::create() {
    auto* composer = new LevelCreateComposer();
    // init may fail, so the composer is handed to the autorelease pool only after it has
    // succeeded; until then it is deleted here.
    if (!composer->init()) {
        delete composer;
        return nullptr;
    }
    composer->autorelease();
    return composer;
}

engine::Scene* LevelCreateComposer::createScene() {
    LevelCreateComposer* composer = create();
    if (composer == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(composer);
    return scene;
}

LevelCreateComposer::~LevelCreateComposer() = default;

bool LevelCreateComposer::init() {
    if (!LevelCreateLayer::init()) {
        return false;
    }
    setTitleWithImage("EDITOR", "buttons/creator_icon.png");
    int stored = settings().getIntegerForKey(COLOR_KEY, 0);
    // A missing key reads as 0, so the first visit starts with colour 2, the lowest one
    // setNextColor cycles through.
    if (stored < 1) {
        setThemeColor(2);
        nextColor_ = 2;
        applyColor(2);
    } else {
        setThemeColor(stored);
        nextColor_ = stored;
        applyColor(stored);
    }
    // The order matters: the overlay hangs in the board's carpet, the buttons line up with the
    // palette's carpet, and setSaveButtonState uses the next button and its ring.
    buildBoards();
    getOverlay()->setVisible(false);
    selectedShape_ = LOOP_TILE_EMPTY;
    buildButtons();
    setSaveButtonState(false);
    // Gives the board's theme the starting colour and moves nextColor_ on, so with 5 stored the
    // editor opens in 5 and the first press of the colour button brings 6.
    setNextColor(false);
    logCreator("STARTED");
    return true;
}

// Gives the degrees by which a shape is turned when it is first shown: corners 180, tees 270, ends
// 90, lines and crosses 0. A corner at rest opens left and top, so it appears opening right and
// bottom. The palette and the board both use these values, so a placed tile matches the one
// picked. A new shape type needs its number added here if it is to be turned.
float LevelCreateComposer::getRotationByTileType(int type) {
    switch (type) {
    case 1:
    case 8:
    case 13:
        return 180;
    case 3:
    case 11:
    case 16:
        return 270;
    case 4:
    case 12:
    case 17:
        return 90;
    default:
        return 0;
    }
}

BoardLayer* LevelCreateComposer::getBoardTop() {
    if (boardTop_ == nullptr) {
        boardTop_ = BoardLayer::create();
        boardTop_->setShowGridBoxes(true);
        boardTop_->setDisableShuffle(true);
        // turnTile hides the grid box of a turning tile, and this handler brings it back when the
        // turn has ended.
        boardTop_->getSession().setTurnEndedHandler(
            [this](LoopTile* turned) { resetTileBoudingBoxDraw(turned); });
        addChild(boardTop_, BOARD_Z);
    }
    return boardTop_;
}

// The palette needs no turn handler, because touchPalette only selects its tiles and does not turn
// them.
BoardLayer* LevelCreateComposer::getBoardBottom() {
    if (boardBottom_ == nullptr) {
        boardBottom_ = BoardLayer::create();
        boardBottom_->setShowGridBoxes(true);
        boardBottom_->setDisableShuffle(true);
        boardBottom_->setRowGap(0.01f * getContentSize().height);
        boardBottom_->setTileScale(0.85f);
        addChild(boardBottom_, BOARD_Z);
    }
    return boardBottom_;
}

void LevelCreateComposer::buildBoards() {
    const Size& size = getContentSize();
    LevelsDirector& levels = LevelsDirector::getInstance();
    // The boards are given plain pointers to these levels, so members hold on to them.
    emptyLevel_ = levels.getEmptyLevel();
    paletteLevel_ = levels.getLevelItemsWitNewShapes();

    BoardLayer* top = getBoardTop();
    top->setLevel(emptyLevel_.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
    SPSprite* carpet = top->getCarpet();
    carpet->setPosition(0.5f * size.width, 0.62f * size.height);
    carpet->setScale(BOARD_SCALE);
    top->setCarpetStroke();
    top->setCarpetBackground();
    top->addBoardArrows();

    BoardLayer* palette = getBoardBottom();
    palette->setLevel(paletteLevel_.get(), LOOP_LEVELS_ANIMATION_POP_IN, false);
    // The lower edge of the board's carpet, with its scale counted in, so the scale must be set
    // before this. The palette goes halfway between it and the screen's bottom: a centre at 620
    // and a scaled height of 600 give an edge at 320 and a palette centre at 160.
    float topLower = carpet->getPositionY() - 0.5f * carpet->getBoundingBox().size.height;
    palette->getCarpet()->setPosition(0.5f * size.width, 0.5f * topLower);
    for (LoopTile* tile : palette->getTiles()) {
        tile->rotateBy(static_cast<int>(getRotationByTileType(tile->getType())), false);
    }
}

// Arranges three buttons around the palette, so its carpet must already have its final position.
// The next button stands to the right; the eraser and the colour button stand to the left, at 70
// and 30 percent of the palette's height. Clear all goes by the screen's size instead, near the
// top right corner.
void LevelCreateComposer::buildButtons() {
    const Size& size = getContentSize();
    float margin = 0.03f * size.width;
    SPSprite* palette = getBoardBottom()->getCarpet();
    const Size paletteSize = palette->getBoundingBox().size;
    Vec2 at = palette->getPosition();
    float small = aspectScaled(0.095f * size.width);
    float big = aspectScaled(0.15f * size.width);

    nextButton_ = LumButton::createAndConfigure(LUM_TAG_NEXT, Size(big, big));
    nextButton_->setPosition(at.x + 0.5f * paletteSize.width + margin + 0.5f * big, at.y);
    nextButton_->setVoidTouchDownCallback([this] { onNextButtonPress(); });
    addChild(nextButton_, BOARD_Z);
    nextRing_ = decorate(nextButton_, "buttons/circle_troke.png", 1, RING_WIDTH);

    clearAllButton_ = LumButton::createAndConfigure(LUM_TAG_CLEAR_BOARD, Size(small, small));
    clearAllButton_->setPosition(0.92f * size.width, 0.95f * size.height);
    clearAllButton_->setVoidTouchDownCallback([this] { onClearAllButtonPress(); });
    addChild(clearAllButton_, BOARD_Z);

    // Half a button and the margin beyond the palette's left edge, since buttons are placed by
    // their centres.
    float left = at.x - 0.5f * paletteSize.width - 0.5f * small - margin;
    float bottom = at.y - 0.5f * paletteSize.height;
    eraserButton_ = LumButton::createAndConfigure(LUM_TAG_ERASER, Size(small, small));
    eraserButton_->setPosition(left, bottom + 0.7f * paletteSize.height);
    eraserButton_->setVoidTouchDownCallback([this] { onClearOneElementButtonPress(); });
    addChild(eraserButton_, BOARD_Z);
    eraserDisc_ = decorate(eraserButton_, "buttons/filled_circle.png", -1);

    colorButton_ = LumButton::createAndConfigure(LUM_TAG_CHANGE_COLOR, Size(small, small));
    colorButton_->setPosition(left, bottom + 0.3f * paletteSize.height);
    colorButton_->setVoidTouchDownCallback([this] { onColorChangeButtonPress(); });
    addChild(colorButton_, BOARD_Z);
}

LumButton* LevelCreateComposer::getNextButton() {
    return nextButton_;
}

LumButton* LevelCreateComposer::getClearAllButton() {
    return clearAllButton_;
}

LumButton* LevelCreateComposer::getEraserButton() {
    return eraserButton_;
}

LumButton* LevelCreateComposer::getColorButton() {
    return colorButton_;
}

// Builds the overlay on the first call and returns the same one afterwards. As a child of the
// board's carpet it covers the drawing area and follows the carpet's position and scale. The label
// starts empty, and showOverlay fills it in before each showing.
Sprite* LevelCreateComposer::getOverlay() {
    if (overlay_ == nullptr) {
        SPSprite* carpet = getBoardTop()->getCarpet();
        const Size& area = carpet->getContentSize();
        float w = getContentSize().width;
        overlay_ = Sprite::create();
        overlay_->setTextureRect(engine::Rect(0, 0, area.width, area.height));
        overlay_->setColor(engine::Color3B(0, 0, 0));
        overlay_->setOpacity(OVERLAY_OPACITY);
        // Keeps the backdrop's partial opacity from being passed on to the label and the two
        // buttons.
        overlay_->setCascadeOpacityEnabled(false);
        overlay_->setPosition(0.5f * area.width, 0.5f * area.height);
        carpet->addChild(overlay_, BOARD_Z);
        questionLabel_ = Label::create("", FONT, scaledFont(is4to3() ? 42 : 60), Size::ZERO,
                                       engine::TextAlignment::Center);
        questionLabel_->setPosition(0.5f * area.width, 0.7f * area.height);
        overlay_->addChild(questionLabel_);
        // In the carpet's space, like the positions, so the two stay apart at its scale.
        float side = aspectScaled(0.25f * w);
        LumButton* yes = LumButton::createAndConfigure(LUM_TAG_NAME_YES, Size(side, side));
        yes->setPosition(0.325f * area.width, 0.45f * area.height);
        yes->setVoidTouchDownCallback([this] { didSelectClearPuzzleYes(); });
        overlay_->addChild(yes);
        LumButton* no = LumButton::createAndConfigure(LUM_TAG_NAME_NO, Size(side, side));
        no->setPosition(0.675f * area.width, 0.45f * area.height);
        no->setVoidTouchDownCallback([this] { didSelectClearPuzzleNo(); });
        overlay_->addChild(no);
    }
    return overlay_;
}

Label* LevelCreateComposer::getQuestionLabel() {
    // Called for its side effect: the label is created together with the overlay.
    getOverlay();
    return questionLabel_;
}

// Drawing.

bool LevelCreateComposer::carpetContains(BoardLayer* board, Vec2 location) {
    SPSprite* carpet = board->getCarpet();
    // The carpet's position is in its parent's space, so the parent converts it to the world space
    // in which touches are given. The test then counts half a size to each side of that centre,
    // borders included.
    Vec2 centre = carpet->getParent()->convertToWorldSpace(carpet->getPosition());
    const Size& size = carpet->getContentSize();
    return location.x >= centre.x - 0.5f * size.width &&
           location.x <= centre.x + 0.5f * size.width &&
           location.y >= centre.y - 0.5f * size.height &&
           location.y <= centre.y + 0.5f * size.height;
}

// Tries the editing board first, then the palette, and returns true only if a tile took the touch.
// While the overlay is shown the board is not editable, and a touch outside the board's carpet
// counts as the answer no; on the palette it can still pick a shape in the same touch. Whatever
// hits no usable tile ends by dropping the selection.
bool LevelCreateComposer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Vec2 location = touch->getLocation();
    bool overlayShown = getOverlay()->isVisible();
    if (!overlayShown && carpetContains(getBoardTop(), location) && touchEditingBoard(location)) {
        return true;
    }
    if (carpetContains(getBoardBottom(), location)) {
        if (overlayShown) {
            didSelectClearPuzzleNo();
        }
        if (touchPalette(location)) {
            return true;
        }
    } else if (overlayShown && !carpetContains(getBoardTop(), location)) {
        didSelectClearPuzzleNo();
    }
    selectNothing();
    return false;
}

// With a shape selected, a tile of another type is replaced and a tile of the same type is turned,
// so tapping twice with the line places it and then turns it. With nothing selected, drawn tiles
// turn and empty ones stay as they are.
bool LevelCreateComposer::touchEditingBoard(Vec2 location) {
    LoopTile* tile = getBoardTop()->touchTileWithWorldSpace(location);
    if (tile == nullptr) {
        return false;
    }
    // Two values mean that nothing is selected: NOTHING_SELECTED, and LOOP_TILE_EMPTY, which init
    // starts with.
    bool selected = selectedShape_ != NOTHING_SELECTED && selectedShape_ != LOOP_TILE_EMPTY;
    if (selected && tile->getType() != selectedShape_) {
        // The eraser is a tool and not a shape to draw, so it becomes an empty cell.
        int type = selectedShape_ == LOOP_TILE_ERASER ? LOOP_TILE_EMPTY : selectedShape_;
        tile->setType(static_cast<LOOP_TILE>(type));
        tile->configure();
        tile->rotateBy(static_cast<int>(getRotationByTileType(type)), false);
    } else if (selected || isDrawn(tile)) {
        turnTile(tile);
    }
    tile->getTex()->setColor(engine::Color3B::WHITE);
    checkDrawing();
    return true;
}

void LevelCreateComposer::turnTile(LoopTile* tile) {
    if (tile->getType() == LOOP_TILE_EMPTY) {
        return;
    }
    // Stays hidden until the session reports the end of the turn and resetTileBoudingBoxDraw runs;
    // without that handler the box would not come back.
    tile->getGridBox()->setVisible(false);
    getBoardTop()->getSession().turn(tile);
    SoundDirector::getInstance()->playSound(SOUND_ROTATE);
}

void LevelCreateComposer::resetTileBoudingBoxDraw(LoopTile* tile) {
    tile->getGridBox()->setVisible(true);
}

// Uses boardTop_ directly and not its creating getter, so the board must have been built, as init
// does.
bool LevelCreateComposer::allEmpty() const {
    for (LoopTile* tile : boardTop_->getTiles()) {
        if (isDrawn(tile)) {
            return false;
        }
    }
    return true;
}

void LevelCreateComposer::checkDrawing() {
    // An empty board has no open ends that could be wrong, so it is caught before the correctness
    // check and cannot be saved. Erasing the last tile also puts the eraser away.
    if (allEmpty()) {
        setEraserMark(false);
        selectedShape_ = NOTHING_SELECTED;
        setSaveButtonState(false);
        return;
    }
    if (getBoardTop()->isSchemeCorrect()) {
        SoundDirector::getInstance()->playSound(SOUND_COMPLETE_LOOP);
        // Reached after every edit that leaves the drawing correct, so the sound can play again
        // while the button is already open.
        setSaveButtonState(true);
    } else {
        setSaveButtonState(false);
    }
}

bool LevelCreateComposer::touchPalette(Vec2 location) {
    LoopTile* tile = getBoardBottom()->touchTileWithWorldSpace(location);
    // An empty palette cell reports no hit, and onTouchBegan then drops the selection.
    if (tile == nullptr || tile->getType() == LOOP_TILE_EMPTY) {
        return false;
    }
    // Unmarks the tile chosen before, so that only one is dimmed at a time.
    getBoardBottom()->devUncheckAllTiles();
    tile->setOpacity(SELECTED_OPACITY);
    selectedShape_ = tile->getType();
    setEraserMark(false);
    return true;
}

void LevelCreateComposer::selectNothing() {
    selectedShape_ = NOTHING_SELECTED;
    getBoardBottom()->devUncheckAllTiles();
    setEraserMark(false);
}

void LevelCreateComposer::setEraserMark(bool on) {
    // The disc does not exist until buildButtons has run.
    if (eraserDisc_ != nullptr) {
        eraserDisc_->setOpacity(on ? SELECTED_OPACITY : 0);
    }
}

void LevelCreateComposer::onClearOneElementButtonPress() {
    // A second press puts the eraser away. selectedShape_ holds a single choice, a shape or the
    // eraser, so the palette's mark is removed in both cases.
    if (selectedShape_ == LOOP_TILE_ERASER) {
        selectedShape_ = NOTHING_SELECTED;
        setEraserMark(false);
    } else {
        selectedShape_ = LOOP_TILE_ERASER;
        setEraserMark(true);
    }
    getBoardBottom()->devUncheckAllTiles();
}

// Colour.

void LevelCreateComposer::setNextColor(bool) {
    LUM_COLOR current = nextColor_;
    setThemeColor(current);
    nextColor_ = current >= 9 ? 2 : current + 1;
    applySceneColor(true);
    ColorTheme* theme = getBoardTop()->getColorTheme();
    theme->setTextureColor(getTextureColor(current, LOOP_TILE_STYLE_PLAY));
    theme->setCompletedTextureColor(getTextureColor(current, LOOP_TILE_STYLE_SOLVED));
    theme->setColor(current);
}

void LevelCreateComposer::onColorChangeButtonPress() {
    setNextColor(true);
}

// The next button.

void LevelCreateComposer::setSaveButtonState(bool on) {
    // onNextButtonPress checks this flag, so it must be set along with the button's look. Both
    // animation calls use nextRing_, which buildButtons creates.
    saveState_ = on;
    if (on) {
        runNextButotnAnimation();
    } else {
        stopNextButtonAnimation();
    }
    if (Sprite* picture = nextButton_->getContentSprite()) {
        picture->setOpacity(on ? 255 : 100);
    }
    // Once a save has begun the button stays inactive here, even if the drawing is correct.
    nextButton_->setActive(on && !saving_);
    // Tints the whole drawing while it can be saved; the same loop turns it white again when an
    // edit breaks it.
    for (LoopTile* tile : getBoardTop()->getTiles()) {
        tile->getTex()->setColor(on ? SAVE_TINT : engine::Color3B::WHITE);
    }
}

void LevelCreateComposer::runNextButotnAnimation() {
    // This runs again after each correct edit, and without the stop several pulses would work on
    // the ring at once.
    nextRing_->stopAllActions();
    nextRing_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.4f, 255), engine::FadeTo::create(0.4f, 0)})));
}

void LevelCreateComposer::stopNextButtonAnimation() {
    // The pulse repeats forever, so it has to be stopped or it would go on changing the opacity
    // against this fade.
    nextRing_->stopAllActions();
    nextRing_->runAction(engine::FadeTo::create(0.4f, 0));
}

void LevelCreateComposer::onNextButtonPress() {
    // One press saves: a second tap before the screen has changed must not store (and
    // later publish) the drawing again.
    if (!saveState_ || saving_ || store_ == nullptr) {
        return;
    }
    saving_ = true;
    nextButton_->setActive(false);
    // The key is missing until the first save and is set right below, so the first-level event is
    // logged once. The answer is kept in a local because the final screen needs it after the key
    // has changed.
    bool first = !settings().getBoolForKey(FIRST_LEVEL_KEY, false);
    if (first) {
        settings().setBoolForKey(FIRST_LEVEL_KEY, true);
        settings().flush();
        AnalitycsManager::logEvent(
            "FIRST_LEVEL_CREATOR", "CREATED_ON_LEVEL",
            std::to_string(settings().getIntegerForKey(ProgressKeys::PRESENT_LEVEL, 0)), 0);
    }
    logCreator("FINISHED");
    // Built from the board's puzzle and the current colour; the same document goes to the store
    // and then to the final screen.
    rapidjson::Document& level = LevelsDirector::getInstance().getLevelDataWithCurrentPosFrom(
        getBoardTop()->getPuzzle(), getThemeColor());
    store_->saveLevel(level);
    LevelCreateFinalScreen* saved = LevelCreateFinalScreen::create();
    // The drawing is already stored at this point, so if the screen cannot be created only the
    // showing is left out.
    if (saved != nullptr) {
        saved->setFirstLevel(first);
        saved->setLevelsStore(store_);
        saved->loadLevelWithData(level);
        FacebookService* facebook = FacebookService::getInstance();
        // An invitation needs both a Facebook login and a connection; the connection is asked
        // about only if the player is logged in.
        saved->setInviteLevelVisible(facebook != nullptr && facebook->isLoggedIn() &&
                                     Connectivity::isInternetConnection());
        pushScreen(saved, -1, -1, saved);
    }
    // init reads this, so the next visit opens in the colour of the drawing just saved. Colour
    // changes without a save are not kept.
    settings().setIntegerForKey(COLOR_KEY, getThemeColor());
    settings().flush();
}

// Clearing and leaving.

void LevelCreateComposer::showOverlay(const char* question) {
    // Fetching the label also builds the overlay if need be, so the text is in place before it is
    // shown.
    getQuestionLabel()->setString(question);
    getOverlay()->setVisible(true);
}

void LevelCreateComposer::hideOverlay() {
    getOverlay()->setVisible(false);
}

void LevelCreateComposer::onClearAllButtonPress() {
    showOverlay("CLEAR ALL?");
}

void LevelCreateComposer::didSelectClearPuzzleYes() {
    // The yes button serves both questions; for the leave question the tiles are left untouched.
    if (leaveQuestion_) {
        leave();
        return;
    }
    // Called directly because emptying the tiles in this loop does not pass through checkDrawing.
    setSaveButtonState(false);
    for (LoopTile* tile : getBoardTop()->getTiles()) {
        tile->setType(LOOP_TILE_EMPTY);
        tile->configure();
    }
    selectNothing();
    hideOverlay();
}

void LevelCreateComposer::didSelectClearPuzzleNo() {
    // Also reached from onTouchBegan by a touch beside the overlay. Resetting the flag makes the
    // next yes mean clearing again, unless the back button asks anew.
    leaveQuestion_ = false;
    hideOverlay();
}

// An empty board is left at once. Otherwise the first press asks, and a second press takes the
// question back instead of leaving, so a drawing is given up only through the yes button.
void LevelCreateComposer::onBackButtonPress() {
    if (allEmpty()) {
        leave();
    } else if (leaveQuestion_) {
        hideOverlay();
        leaveQuestion_ = false;
        return;
    } else {
        showOverlay("LEAVE?");
        leaveQuestion_ = true;
    }
    // Logged when the screen is left at once or the question is put, but not when the question is
    // taken back.
    logCreator("NOT_FINISHED");
}

void LevelCreateComposer::leave() {
    // Names the base class on purpose: a plain call would come back to this class's own handler
    // and ask the question again.
    LevelCreateLayer::onBackButtonPress();
}
