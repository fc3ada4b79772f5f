/*
 * Draws a small still picture of a level, with no touch or animation. The board and its carpet are
 * transparent holders, and the shapes hang in one sprite batch under the carpet. Each `setLevel`
 * throws the old shapes away and builds new ones, sized from the width given at creation.
 */
#include "Board/BoardMini.h"

#include "Space/SPSheetBatch.h"

#include "engine/SpriteBatchNode.h"

#include <algorithm>
#include <vector>

namespace {

const char* const SHEET_FRAMES = "shapes_mini_sheet/sheet_shapes.plist";
constexpr float TILES_PER_WIDTH = 9;
// Small boards get larger tiles so that they fill the picture.
float sizeFactorFor(int cells) {
    switch (cells) {
    case 2:
        return 1.55f;
    case 3:
        return 1.4f;
    case 4:
        return 1.25f;
    default:
        return 1.0f;
    }
}

} // namespace

BoardMini* BoardMini::createWithSize(const engine::Size& size) {
    auto* board = new BoardMini();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    // The size must be set here, because `setLevel` works out the tile side from the board's
    // bounding box.
    board->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    board->setOpacity(0);
    board->setColor(engine::Color3B::WHITE);
    board->getCarpet();
    board->autorelease();
    return board;
}

BoardMini::~BoardMini() {
    for (engine::Sprite* sprite : tileSprites_) {
        sprite->release();
    }
}

engine::Sprite* BoardMini::getCarpet() {
    if (carpet_ == nullptr) {
        carpet_ = engine::Sprite::create();
        carpet_->setOpacity(0);
        addChild(carpet_);
    }
    return carpet_;
}

// The line tile's frame is the sample passed to the batch. If creation fails the pointer stays
// null, so `setLevel` draws nothing and the next call tries again.
engine::SpriteBatchNode* BoardMini::getSpritebatch() {
    if (batch_ == nullptr) {
        batch_ = SPSheetBatch::create(SHEET_FRAMES, frameNameFor(LOOP_TILE_LINE));
        if (batch_ != nullptr) {
            getCarpet()->addChild(batch_);
        }
    }
    return batch_;
}

// Picture number 3 gives "3_1.png". A type without a picture gives an empty name, which `setLevel`
// skips.
std::string BoardMini::frameNameFor(LOOP_TILE type) {
    const int number = pictureNumberFor(type);
    return number > 0 ? std::to_string(number) + "_1.png" : std::string();
}

float BoardMini::tileSideFor(float width, int cells) {
    return width / TILES_PER_WIDTH * sizeFactorFor(cells);
}

void BoardMini::removeTileSprites() {
    for (engine::Sprite* sprite : tileSprites_) {
        sprite->removeFromParent(true);
        sprite->release();
    }
    tileSprites_.clear();
}

// Null keeps the level from the last call, so the picture can be redrawn with another `completed`
// value. The level is not owned and must stay alive for such a redraw.
void BoardMini::setLevel(const Level* newLevel, int completed) {
    if (newLevel != nullptr) {
        level = newLevel;
    }
    removeTileSprites();
    engine::SpriteBatchNode* batch = getSpritebatch();
    if (level == nullptr || batch == nullptr) {
        return;
    }
    const ColumnRow largest = level->getColumnAndRowSize();
    const int columns = largest.column + 1;
    const int rows = largest.row + 1;
    const engine::Rect box = getBoundingBox();
    const float side = tileSideFor(box.size.width, std::max(columns, rows));
    engine::Sprite* carpet = getCarpet();
    carpet->setTextureRect(engine::Rect(0, 0, columns * side, rows * side));
    carpet->setPosition(box.size.width / 2, box.size.height / 2);

    const float height = rows * side;
    const int records = level->getTilesCount();
    // The first record of each cell, as the level's own look-up finds it, in one pass.
    std::vector<int> recordAt(static_cast<size_t>(columns * rows), -1);
    // Going backwards lets the earliest record win: if records 2 and 5 name the same cell, 5 is
    // written first and 2 replaces it.
    for (int i = records - 1; i >= 0; --i) {
        const ColumnRow address = TileData(level->getTileValueAt(i)).getColumnAndRow();
        recordAt[static_cast<size_t>(address.row * columns + address.column)] = i;
    }
    int record = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int at = recordAt[static_cast<size_t>(row * columns + column)];
            const LOOP_TILE type =
                at >= 0 ? TileData(level->getTileValueAt(at)).getType() : LOOP_TILE_EMPTY;
            if (type == LOOP_TILE_EMPTY) {
                continue;
            }
            // A record of the board's order is consumed even by a type without a shape.
            const int k = record < records ? record++ : -1;
            const std::string frame = frameNameFor(type);
            engine::Sprite* sprite =
                frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame);
            if (sprite == nullptr) {
                continue;
            }
            batch->addChild(sprite);
            // The scale comes from the width alone, so a frame 100 wide on a side of 12.5 is drawn
            // at 0.125.
            sprite->setScale(side / sprite->getContentSize().width);
            const engine::Size drawn = sprite->getBoundingBox().size;
            // Lines the shape up with the top left corner of its cell. The box is read after
            // scaling but before the rotation below, which would change its size.
            sprite->setPosition(drawn.width / 2 + column * side,
                                height - drawn.height / 2 - row * side);
            if (k >= 0) {
                // The solution angle is used only for a completed level whose record has a local
                // rotation; otherwise the last stored turn is shown. `k` counts drawn cells row by
                // row, unlike `at`, which is the record found by address.
                const bool solved = completed > 0 && level->isLocalTileRotation(k);
                sprite->setRotation(solved ? level->getTileCorrectRotationAngle(k)
                                           : level->getTileLastRotationAngle(k));
            }
            // The list holds its own reference, given back in `removeTileSprites` or the
            // destructor.
            sprite->retain();
            tileSprites_.push_back(sprite);
        }
    }
}
