/*
 * Lays a level out as a grid of tiles on one carpet node and then animates, hit-tests and edits
 * that grid. `setLevel` is the entry point: it drops the old tiles, resets the session, sizes the
 * carpet and makes one tile per cell, so the sizes and positions that later calls read from the
 * carpet are those of the last level. The tiles report changes through a callback to the session,
 * whose puzzle answers the solved test. Board animations act on the carpet, which carries the
 * tiles along, while fades act on the tiles' pictures.
 */
#include "Board/BoardLayer.h"

#include "Shell/LumButton.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

namespace {

// Tiles are a ninth of the screen width, larger on small boards.
constexpr float TILES_PER_SCREEN_WIDTH = 9;
constexpr float POP_IN_SECONDS = 0.6f;
constexpr float POP_IN_PERIOD = 0.9f;
// Share of the board's height, counted from its bottom, at which the carpet's centre rests while
// the menu is open.
constexpr float MENU_OPEN_HEIGHT = 0.575f;
constexpr float MENU_MOVE_SECONDS = 0.5f;
constexpr float MENU_MOVE_PERIOD = 0.6f;
constexpr uint8_t MENU_OPEN_OPACITY = 100;
constexpr uint8_t MENU_CLOSED_OPACITY = 255;
constexpr float PICTURE_FADE_SECONDS = 0.1f;
constexpr float SOLVED_HEIGHT = 0.52f;
constexpr float SOLVED_SCALE = 1.1f;
constexpr float SOLVED_SECONDS = 1.2f;
constexpr float SOLVED_PERIOD = 1.2f;
constexpr float MOVE_OUT_DELAY = 0.4f;
constexpr float MOVE_OUT_SECONDS = 0.4f;
constexpr float MOVE_OUT_RATE = 2.5f;
constexpr float SHAKE_SHARE_OF_WIDTH = 0.02f;
constexpr float SHAKE_STEP_SECONDS = 0.25f;
// Column 0 starts turning at once and column 3 waits 0.15 seconds, so the solution sweeps from
// left to right.
constexpr float COMPLETE_DELAY_PER_COLUMN = 0.05f;
constexpr float COMPLETE_TURN_SECONDS = 0.33f;
constexpr uint8_t CARPET_BACKGROUND_OPACITY = 70;
constexpr float STROKE_SHARE_OF_WIDTH = 0.005f;
constexpr float ARROW_SHARE_OF_WIDTH = 0.03f;
constexpr float ARROW_HEIGHT_PER_WIDTH = 1.97f;
constexpr float ARROW_TOUCH_AREA_SCALE = 3;
// Arrows stand this share of the carpet's size away from its centre.
constexpr float ARROW_DISTANCE = 0.58f;

// The y axis points up, so the bottom is the negative direction here although row numbers grow
// downwards.
engine::Vec2 towards(SIDES side, float distance) {
    switch (side) {
    case SIDE_LEFT:
        return {-distance, 0};
    case SIDE_RIGHT:
        return {distance, 0};
    case SIDE_BOTTOM:
        return {0, -distance};
    case SIDE_TOP:
        return {0, distance};
    }
    return {};
}

// The remainder keeps the sign of the dividend, so a negative rest needs a full turn added: -90
// gives 270, 450 gives 90 and 720 gives 0.
float reducedAngle(int degrees) {
    const int rest = degrees % 360;
    return static_cast<float>(rest < 0 ? rest + 360 : rest);
}

} // namespace

BoardLayer* BoardLayer::create() {
    auto* board = new BoardLayer();
    return engine::autoreleasedOrNull(board, board->init());
}

// The callbacks capture this board, so they are cleared before the board's reference is given up;
// a tile that something else still holds must not call into a destroyed board.
BoardLayer::~BoardLayer() {
    for (LoopTile* tile : tiles_) {
        tile->setSidesChangedCallback(nullptr);
        tile->release();
    }
    engine::assignRetained(colorTheme_, static_cast<ColorTheme*>(nullptr));
}

bool BoardLayer::init() {
    return Layer::init();
}

ColorTheme* BoardLayer::getColorTheme() {
    if (colorTheme_ == nullptr) {
        engine::assignRetained(colorTheme_, ColorTheme::create());
    }
    return colorTheme_;
}

// Tiles already on the board keep their colour. The new theme shows when `setLevel` or
// `setAllTilesStyle` next reads it.
void BoardLayer::setColorTheme(ColorTheme* theme) {
    engine::assignRetained(colorTheme_, theme);
}

// Made on first use, so callers need no check for null, but until `setLevel` has run the carpet
// has no size taken from a level.
SPSprite* BoardLayer::getCarpet() {
    if (carpet_ == nullptr) {
        carpet_ = SPSprite::create();
        addChild(carpet_);
    }
    return carpet_;
}

// The board's own reference is released last, which keeps the pointer valid while the tile is
// taken off the carpet. The list is emptied afterwards, so the destructor cannot release the same
// tiles again.
void BoardLayer::removeTiles() {
    for (LoopTile* tile : tiles_) {
        tile->setSidesChangedCallback(nullptr);
        tile->removeFromParent(true);
        tile->release();
    }
    tiles_.clear();
}

// `cells` is the longer side of the grid. On a board 360 wide the base tile is 40; a longest side
// of 3 makes it 56, one of 4 makes it 50, and from 5 up it stays 40, before the 4:3 correction and
// the tile scale.
float BoardLayer::sizeFactorFor(int cells) const {
    float factor = 1.0f;
    switch (cells) {
    case 2:
        factor = 1.55f;
        break;
    case 3:
        factor = 1.4f;
        break;
    case 4:
        factor = 1.25f;
        break;
    default:
        break;
    }
    std::shared_ptr<SpaceDirector> space = SpaceDirector::getInstance();
    if (space->isAspectRatio4to3()) {
        factor *= space->getAspectRatio();
    }
    return factor;
}

// The tile node itself is made fully transparent; what the player sees is its picture, reached
// through `getTex`. The callback is set before `configure`, so a change reported from there
// already reaches the session.
LoopTile* BoardLayer::makeTile(ColumnRow address, LOOP_TILE type, float side) {
    LoopTile* tile = LoopTile::create();
    tile->setAddress(address);
    tile->setType(type);
    tile->setOpacity(0);
    tile->setTextureRect(engine::Rect(0, 0, side, side));
    getCarpet()->addChild(tile);
    tile->setSidesChangedCallback([this](LoopTile* changed) { noteSides(changed); });
    tile->configure();
    if (showGridBoxes_) {
        tile->getGridBox()->setVisible(true);
    }
    return tile;
}

void BoardLayer::setLevel(Level* level, LUM_LOOP_LEVELS_ANIMATION_TYPE animation, bool animate) {
    level_ = level;
    SPSprite* carpet = getCarpet();
    // The menu, solved and pop-in animations leave their scale on the carpet, so a new level
    // starts again from 1.
    carpet->setScale(1);
    removeTiles();

    const ColumnRow largest = level != nullptr ? level->getColumnAndRowSize() : ColumnRow{};
    // The level gives the highest column and row index, not counts: {2, 3} means 3 columns and 4
    // rows.
    columns_ = largest.column + 1;
    rows_ = largest.row + 1;
    // This must come before the tiles are made, because they report into the session while they
    // are built and turned.
    session_.reset(columns_, rows_);

    // The longer side of the grid picks the factor for both directions, which keeps tiles square.
    // At width 360, a 3 by 4 grid gets side 50 and a carpet of 150 by 200, with no 4:3 correction
    // and a tile scale of 1.
    const engine::Rect box = getBoundingBox();
    const float side = box.size.width / TILES_PER_SCREEN_WIDTH *
                       sizeFactorFor(std::max(columns_, rows_)) * tileScale_;
    tileSize_ = engine::Size(side, side);
    const float width = static_cast<float>(columns_) * side;
    float height = static_cast<float>(rows_) * side;
    // Gaps lie between rows only, one fewer than the rows: 4 rows of 50 with a gap of 10 make 230.
    if (rowGap_ != 0 && rows_ != 0) {
        height += rowGap_ * static_cast<float>(rows_ - 1);
    }
    carpet->setOpacity(0);
    // The carpet is transparent, but its texture rectangle gives it the content size that the
    // fitting, the arrows and the stroke measure later.
    carpet->setTextureRect(engine::Rect(0, 0, width, height));
    carpet->setPosition(box.getMidX(), box.getMidY());

    // `record` counts the stored turns used so far, not cells; it moves on only when a tile that
    // is not empty takes one. Without a level there are no records, so the null pointer is never
    // followed in the loop.
    const int records = level != nullptr ? level->getTilesCount() : 0;
    int record = 0;
    bool tookStoredRotation = false;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const ColumnRow address{column, row};
            const auto data = level != nullptr ? level->getTileFor(address) : nullptr;
            LoopTile* tile =
                makeTile(address, data != nullptr ? data->getType() : LOOP_TILE_EMPTY, side);
            if (record < records && level->isSetCustomRotation(record) &&
                tile->getType() != LOOP_TILE_EMPTY) {
                tile->rotateBy(level->getTileLastRotationAngle(record), false);
                ++record;
                tookStoredRotation = true;
            }
            tile->getTex()->setColor(getColorTheme()->getTextureColor());
            // Row 0 is at the top, so heights are subtracted from the carpet's height. With side
            // 50, gap 10 and height 230, column 0 of row 1 is centred on (25, 145).
            tile->setPosition((static_cast<float>(column) + 0.5f) * side,
                              height - (static_cast<float>(row) + 0.5f) * side -
                                  static_cast<float>(row) * rowGap_);
            // This reference belongs to `tiles_`; `removeTiles` or the destructor gives it back.
            tile->retain();
            tiles_.push_back(tile);
            // Once one stored turn has been applied, no later tile is shuffled, as a random turn
            // would spoil the saved position.
            if (!disableShuffle_ && !tookStoredRotation) {
                tile->shuffle(false);
            }
        }
    }

    // Without this animation the carpet simply stays at the scale of 1 set above.
    if (animate && animation == LOOP_LEVELS_ANIMATION_POP_IN) {
        carpet->setScale(0);
        // With the menu open a new level pops in at the size the open menu leaves it.
        const float scale = menuOpen_ ? getMenuScale() : 1.0f;
        carpet->runAction(engine::EaseElasticOut::create(
            engine::ScaleTo::create(POP_IN_SECONDS, scale), POP_IN_PERIOD));
    }
}

LoopTile* BoardLayer::tileAt(ColumnRow address) const {
    // Tiles are laid out row-major, one per cell: the tile is normally at its cell's index.
    if (address.column >= 0 && address.column < columns_ && address.row >= 0) {
        // With 3 columns, column 1 of row 2 is at index 7. The column test above matters because
        // column 3 of row 0 would otherwise land on index 3, the first cell of row 1.
        const auto index = static_cast<size_t>(address.row * columns_ + address.column);
        if (index < tiles_.size() && tiles_[index]->getAddress() == address) {
            return tiles_[index];
        }
    }
    // The slower search covers a tile that is not at its usual index. An address off the board
    // falls through to null, which callers use to recognise the edge.
    for (LoopTile* tile : tiles_) {
        if (tile->getAddress() == address) {
            return tile;
        }
    }
    return nullptr;
}

LoopTile* BoardLayer::getNeighBourForTile(LoopTile* tile, SIDES side) const {
    // The range test relies on `SIDE_TOP` and `SIDE_LEFT` being the lowest and highest side
    // values.
    if (tile == nullptr || side < SIDE_TOP || side > SIDE_LEFT) {
        return nullptr;
    }
    return tileAt(neighbourAddress(tile->getAddress(), side));
}

// Reads the puzzle that `noteSides` keeps up to date instead of walking the tile nodes.
bool BoardLayer::isSchemeCorrect() const {
    return getPuzzle().isSolved();
}

void BoardLayer::noteSides(const LoopTile* tile) {
    session_.noteTile(*tile);
}

LoopTile* BoardLayer::touchTile(engine::Vec2 location) {
    // Tile boxes are in carpet coordinates. Converting the point once takes the carpet's current
    // position and scale into account, so touches still match after it has moved or shrunk.
    const engine::Vec2 point = getCarpet()->convertToNodeSpace(location);
    for (LoopTile* tile : tiles_) {
        if (tile->getBoundingBox().containsPoint(point)) {
            return tile;
        }
    }
    return nullptr;
}

LoopTile* BoardLayer::touchTileWithWorldSpace(engine::Vec2 location) {
    for (LoopTile* tile : tiles_) {
        const engine::Vec2 centre = tile->getParent()->convertToWorldSpace(tile->getPosition());
        const engine::Size box = tile->getBoundingBox().size;
        const float width = box.width * tile->getScale();
        const float height = box.height * tile->getScale();
        const engine::Rect area(centre.x - width / 2, centre.y - height / 2, width, height);
        if (area.containsPoint(location)) {
            return tile;
        }
    }
    return nullptr;
}

void BoardLayer::shuffleAllTiles(bool animated) {
    for (LoopTile* tile : tiles_) {
        tile->shuffle(animated);
    }
}

// The tiles stay in place and the grid keeps its size; only their types are emptied. `configure`
// follows each type change so that the tile is set up for its new type.
void BoardLayer::clearAllTiles() {
    for (LoopTile* tile : tiles_) {
        tile->setType(LOOP_TILE_EMPTY);
        tile->configure();
    }
}

void BoardLayer::setAllTilesStyle(LUM_LOOP_TILE_STYLE style) {
    const engine::Color3B color = getColorTheme()->getCompletedTextureColor();
    for (LoopTile* tile : tiles_) {
        tile->getTex()->setColor(color);
        tile->setStyle(style, false);
    }
}

void BoardLayer::setAllTilesTextureOpacityTo(float opacity, bool animated) {
    // Clamped before the cast, because converting a float outside the range of `uint8_t` is
    // undefined.
    const auto value = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    for (LoopTile* tile : tiles_) {
        if (animated) {
            tile->getTex()->runAction(engine::FadeTo::create(PICTURE_FADE_SECONDS, value));
        } else {
            tile->getTex()->setOpacity(value);
        }
    }
}

// Clears the tile nodes' own opacity, the state `makeTile` starts them in; their pictures are left
// alone.
void BoardLayer::devUncheckAllTiles() {
    for (LoopTile* tile : tiles_) {
        tile->setOpacity(0);
    }
}

// On a board 800 high whose box starts at 0, the carpet's centre goes to 460 with the menu open
// and back to 400 when it closes.
void BoardLayer::setAsMenuStateOn(bool menuOpen, bool animated) {
    const engine::Rect box = getBoundingBox();
    const engine::Vec2 target(box.getMidX(),
                              menuOpen ? box.getMinY() + MENU_OPEN_HEIGHT * box.size.height
                                       : box.getMidY());
    // Remembered so that a level set while the menu is open pops in at the menu's scale.
    menuOpen_ = menuOpen;
    // A mend: a tall board would run under the open menu's buttons; it shrinks to fit.
    const float scale = menuOpen ? getMenuScale() : 1.0f;
    if (animated) {
        getCarpet()->runAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(MENU_MOVE_SECONDS, target), MENU_MOVE_PERIOD));
        // The scale runs beside the move as a separate action, and is left out when the carpet
        // already has the right size.
        if (scale != getCarpet()->getScale()) {
            getCarpet()->runAction(engine::EaseElasticOut::create(
                engine::ScaleTo::create(MENU_MOVE_SECONDS, scale), MENU_MOVE_PERIOD));
        }
    } else {
        getCarpet()->setPosition(target);
        getCarpet()->setScale(scale);
    }
    setAllTilesTextureOpacityTo(menuOpen ? MENU_OPEN_OPACITY : MENU_CLOSED_OPACITY, animated);
}

void BoardLayer::showAsCompleted(int zOrder) {
    setLocalZOrder(zOrder);
    setAllTilesStyle(LOOP_TILE_STYLE_COMPLETED);
    setSchemeAsCorrectAnimation(true);
}

void BoardLayer::setSchemeAsCorrectAnimation(bool animated) {
    const engine::Size size = getBoundingBox().size;
    // `getSolvedScale` fits the carpet around this same centre; change both together, or the
    // fitted scale will belong to another position.
    const engine::Vec2 target(0.5f * size.width, SOLVED_HEIGHT * size.height);
    SPSprite* carpet = getCarpet();
    const float scale = getSolvedScale();
    if (animated) {
        carpet->runAction(engine::EaseElasticOut::create(
            engine::ScaleTo::create(SOLVED_SECONDS, scale), SOLVED_PERIOD));
        carpet->runAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(SOLVED_SECONDS, target), SOLVED_PERIOD));
    } else {
        carpet->setPosition(target);
        carpet->setScale(scale);
    }
}

float BoardLayer::getSolvedScale() const {
    const engine::Size size = getBoundingBox().size;
    return scaleToFit(solvedArea_, {0.5f * size.width, SOLVED_HEIGHT * size.height}, SOLVED_SCALE);
}

float BoardLayer::getMenuScale() const {
    const engine::Rect box = getBoundingBox();
    return scaleToFit(menuArea_,
                      {box.getMidX(), box.getMinY() + MENU_OPEN_HEIGHT * box.size.height}, 1);
}

// The largest scale up to `largest` at which the carpet, centred on `centre`, stays inside
// the area; `largest` when there is no area.
float BoardLayer::scaleToFit(const engine::Rect& area, engine::Vec2 centre, float largest) const {
    // The content size leaves out the carpet's current scale, so the result is an absolute scale
    // and not a factor on top of the present one. A carpet not yet made counts as having no size.
    const engine::Size carpet = carpet_ != nullptr ? carpet_->getContentSize() : engine::Size::ZERO;
    if (area.size.width <= 0 || area.size.height <= 0 || carpet.width <= 0 || carpet.height <= 0) {
        return largest;
    }
    // The nearer edge on each axis decides, since the carpet grows evenly from its centre. For an
    // area with x from 0 to 300 and y from 100 to 500, centre (150, 260) leaves 150 and 160; a
    // carpet of 200 by 400 then fits at the smaller of 1.5 and 0.8.
    const float halfWide = std::min(area.getMaxX() - centre.x, centre.x - area.getMinX());
    const float halfHigh = std::min(area.getMaxY() - centre.y, centre.y - area.getMinY());
    const float fits = std::min(2 * halfWide / carpet.width, 2 * halfHigh / carpet.height);
    // A centre outside the area gives a negative fit, which becomes 0.
    return std::clamp(fits, 0.0f, largest);
}

void BoardLayer::setBoardMoveOutWhenCompleted() {
    SPSprite* carpet = getCarpet();
    const engine::Vec2 below(0.5f * getBoundingBox().size.width,
                             -0.5f * carpet->getContentSize().height);
    // Only the move is eased; the delay stands outside the easing and keeps its full length.
    carpet->runAction(engine::Sequence::create(
        {engine::Delay::create(MOVE_OUT_DELAY),
         engine::EaseIn::create(engine::MoveTo::create(MOVE_OUT_SECONDS, below), MOVE_OUT_RATE)}));
}

// The two steps cancel out, so the carpet ends where it began, wherever that was. On a screen 400
// wide it moves by 8.
void BoardLayer::shakeBoard(SIDES side) {
    const float distance =
        SHAKE_SHARE_OF_WIDTH * engine::Director::getInstance().getVisibleSize().width;
    const engine::Vec2 step = towards(side, distance);
    getCarpet()->runAction(engine::EaseBounceOut::create(engine::Sequence::create(
        {engine::MoveBy::create(SHAKE_STEP_SECONDS, step),
         engine::MoveBy::create(SHAKE_STEP_SECONDS, engine::Vec2(-step.x, -step.y))})));
}

// Without a level this returns and the callback never runs.
void BoardLayer::completeCorrectScheme(const std::function<void()>& callback) {
    if (level_ == nullptr) {
        return;
    }
    // The level's correct angles are looked up by position among the tiles that are not empty, row
    // by row, so this list must keep the order of `tiles_`.
    std::vector<LoopTile*> solvable;
    for (LoopTile* tile : tiles_) {
        const auto data = level_->getTileFor(tile->getAddress());
        if (data != nullptr && data->getType() != LOOP_TILE_EMPTY) {
            solvable.push_back(tile);
        }
    }
    if (solvable.empty()) {
        // Nothing to turn: the puzzle is solved as it stands, so say so on the next step.
        runAction(engine::CallFunction::create([callback] {
            if (callback) {
                callback();
            }
        }));
        return;
    }
    for (size_t j = 0; j < solvable.size(); ++j) {
        LoopTile* tile = solvable[j];
        const float target = reducedAngle(level_->getTileCorrectRotationAngle(static_cast<int>(j)));
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::Delay::create(COMPLETE_DELAY_PER_COLUMN *
                                  static_cast<float>(tile->getAddress().column)),
            engine::RotateTo::create(COMPLETE_TURN_SECONDS, target)};
        // Only one tile carries the callback, so it runs once and not once per tile. The test
        // inside is needed because calling an empty `std::function` throws.
        if (j + 1 == solvable.size()) {
            steps.push_back(engine::CallFunction::create([callback] {
                if (callback) {
                    callback();
                }
            }));
        }
        tile->runAction(engine::Sequence::create(steps));
    }
}

void BoardLayer::printLevelData() const {
    if (level_ != nullptr) {
        level_->logLevelData();
    }
}

// Call this after `setLevel`, as the places come from the carpet's present position and size. The
// arrows are children of the board and do not follow the carpet when it moves later. A carpet 200
// high puts the upper arrow 116 above its centre, 16 beyond the edge.
void BoardLayer::addBoardArrows() {
    const float a = ARROW_SHARE_OF_WIDTH * getContentSize().width;
    const engine::Vec2 centre = getCarpet()->getPosition();
    const engine::Size carpet = getCarpet()->getContentSize();
    struct Arrow {
        float rotation;
        engine::Vec2 offset;
    };
    // The rotation also tells the press handler which way to move, so these four values must match
    // the ones it tests.
    const Arrow arrows[] = {{90, {0, ARROW_DISTANCE * carpet.height}},
                            {270, {0, -ARROW_DISTANCE * carpet.height}},
                            {0, {-ARROW_DISTANCE * carpet.width, 0}},
                            {180, {ARROW_DISTANCE * carpet.width, 0}}};
    for (const Arrow& arrow : arrows) {
        LumButton* button =
            LumButton::createAndConfigure(LUM_TAG_BOARD_ARROW, {a, ARROW_HEIGHT_PER_WIDTH * a});
        if (button == nullptr) {
            continue;
        }
        button->setRotation(arrow.rotation);
        button->setPosition(centre + arrow.offset);
        button->setTouchAreaScale(ARROW_TOUCH_AREA_SCALE);
        button->setTouchDownCallback(
            [this](engine::Ref* sender) { onBoardArrowButtonPress(sender); });
        addChild(button);
    }
}

void BoardLayer::onBoardArrowButtonPress(engine::Ref* sender) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    // Comparing floats exactly works here because the arrows are given whole numbers that a float
    // holds exactly; an arrow turned to another angle would do nothing.
    const float rotation = button->getRotation();
    if (rotation == 90) {
        moveAllTiles(SIDE_TOP);
    } else if (rotation == 270) {
        moveAllTiles(SIDE_BOTTOM);
    } else if (rotation == 0) {
        moveAllTiles(SIDE_LEFT);
    } else if (rotation == 180) {
        moveAllTiles(SIDE_RIGHT);
    }
}

bool BoardLayer::isOnEdge(const LoopTile* tile, SIDES side) const {
    const ColumnRow address = tile->getAddress();
    switch (side) {
    case SIDE_TOP:
        return address.row == 0;
    case SIDE_BOTTOM:
        return address.row == rows_ - 1;
    case SIDE_LEFT:
        return address.column == 0;
    case SIDE_RIGHT:
        return address.column == columns_ - 1;
    }
    return false;
}

void BoardLayer::moveAllTiles(SIDES side) {
    const auto isDrawn = [](const LoopTile* tile) {
        return tile->getType() != LOOP_TILE_NOT_SET && tile->getType() != LOOP_TILE_EMPTY;
    };
    // Every tile is checked before anything changes, so a refused move leaves the drawing
    // untouched.
    for (LoopTile* tile : tiles_) {
        if (isDrawn(tile) && isOnEdge(tile, side)) {
            shakeBoard(side);
            return;
        }
    }
    struct Copy {
        LOOP_TILE type;
        int rotation;
        engine::Color3B color;
        ColumnRow address;
    };
    // The drawing is copied and emptied first and written back afterwards. Moving tiles one at a
    // time would overwrite neighbours that have not been read yet.
    std::vector<Copy> copies;
    for (LoopTile* tile : tiles_) {
        if (!isDrawn(tile)) {
            continue;
        }
        const ColumnRow next = neighbourAddress(tile->getAddress(), side);
        if (tileAt(next) != nullptr) {
            // The settled rotation is taken because a tile may still be in the middle of a turn,
            // when its displayed angle is only passing through.
            copies.push_back({tile->getType(), static_cast<int>(tile->getSettledRotation()),
                              tile->getTex()->getColor(), next});
        }
        // A turn still running would otherwise go on rotating the emptied tile.
        tile->stopActionByTag(LoopTile::TURN_ACTION_TAG);
        tile->setType(LOOP_TILE_EMPTY);
        tile->configure();
    }
    for (const Copy& copy : copies) {
        LoopTile* tile = tileAt(copy.address);
        tile->setType(copy.type);
        tile->configure();
        // The turn comes after the type and `configure`, the same order in which `setLevel` builds
        // a tile.
        tile->rotateBy(copy.rotation, false);
        tile->getTex()->setColor(copy.color);
    }
}

// Bars are children of the carpet and move and scale with it. `removeTiles` takes out only tiles,
// so they stay when the level changes.
void BoardLayer::addBar(engine::Size size, engine::Vec2 position) {
    SPSprite* bar = SPSprite::create();
    bar->setTextureRect(engine::Rect(engine::Vec2::ZERO, size));
    bar->setPosition(position);
    getCarpet()->addChild(bar);
}

void BoardLayer::setCarpetBackground() {
    SPSprite* carpet = getCarpet();
    const engine::Size size = carpet->getContentSize();
    SPSprite* background = SPSprite::create();
    background->setTextureRect(engine::Rect(engine::Vec2::ZERO, size));
    background->setPosition(size.width / 2, size.height / 2);
    background->setColor(engine::Color3B::BLACK);
    background->setOpacity(CARPET_BACKGROUND_OPACITY);
    // The negative z-order puts the background behind the tiles, whatever order they were added
    // in.
    carpet->addChild(background, -1);
}

// Each bar is centred on its edge and longer by one thickness, so the corners close. With
// thickness 2 and a carpet of 150 by 200, the top bar is 152 long and runs from -1 to 151.
void BoardLayer::setCarpetStroke() {
    const float t = STROKE_SHARE_OF_WIDTH * getContentSize().width;
    const engine::Size size = getCarpet()->getContentSize();
    const float w = size.width;
    const float h = size.height;
    addBar({w + t, t}, {w / 2, h});
    addBar({w + t, t}, {w / 2, 0});
    addBar({t, h + t}, {0, h / 2});
    addBar({t, h + t}, {w, h / 2});
}
