/*
 * Builds sample level cards and shows them in a scrolling two-column collection. everyState and
 * uniform make the items, whose board text levelText assembles from pieceAt. createScene puts a
 * gallery of those cards on a themed layer, and initWithCards retains the items and hands the
 * collection view this object as its delegate. From then on getCellItem fills each new cell from
 * cards_ and dresses it in the card's look. The items come autoreleased, so a gallery has to take
 * them before the pool drains.
 */
#include "CardGallery.h"

#include "Board/LumLayer.h"
#include "Creator/LevelCreatedCell.h"
#include "Online/LevelCreatedItem.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

#include <algorithm>
#include <string>

namespace {

constexpr LUM_COLOR GALLERY_THEME = 3;
constexpr int COLUMNS = 2;
const LOOP_TILE LINES[] = {LOOP_TILE_LINE, LOOP_TILE_LINE_B, LOOP_TILE_LINE_C};
const LOOP_TILE CORNERS[] = {LOOP_TILE_CORNER, LOOP_TILE_CORNER_B, LOOP_TILE_CORNER_C};

// The rotation is the solved one in degrees; levelText adds the scramble on top.
struct Placed {
    LOOP_TILE type;
    int rotation;
};

// The border loop's piece for a cell on the border, else an inner block's corner or nothing.
Placed pieceAt(int column, int row, int columns, int rows, int shapeSet) {
    // Corners turn in steps of 90 from the bottom right: 0 there, 90 bottom left, 180 top left,
    // 270 top right. The inner loops below use the same values.
    const bool left = column == 0, right = column == columns - 1;
    const bool top = row == 0, bottom = row == rows - 1;
    const LOOP_TILE corner = CORNERS[shapeSet];
    if ((left || right) && (top || bottom)) {
        return {corner, top ? (left ? 180 : 270) : (left ? 90 : 0)};
    }
    if (top || bottom) {
        return {LINES[shapeSet], 0};
    }
    if (left || right) {
        return {LINES[shapeSet], 90};
    }
    // Inner cells pair up into 2 x 2 loops from (1, 1); a row or column left over stays empty.
    const int x = column - 1, y = row - 1;
    // Rounded down to an even count, so that no 2 x 2 loop is cut in half. With 7 columns the
    // inside is 5 wide, innerColumns is 5 / 2 * 2 = 4, and a cell in column 5 has x = 4 and stays
    // empty.
    const int innerColumns = (columns - 2) / 2 * 2, innerRows = (rows - 2) / 2 * 2;
    if (x >= innerColumns || y >= innerRows) {
        return {LOOP_TILE_EMPTY, 0};
    }
    // An even x or y is the first of its pair: the cell at column 2, row 1 has x = 1 and y = 0, so
    // it is a block's top right corner, turned 270.
    const bool blockLeft = x % 2 == 0, blockTop = y % 2 == 0;
    return {corner, blockTop ? (blockLeft ? 180 : 270) : (blockLeft ? 90 : 0)};
}

// Every value follows from the index, so each run gives the same cards. Index 7 gives shape set 1,
// 49 % 40 = 9 likes and 91 % 120 + 1 = 92 plays; the added 1 keeps the played count above zero.
LevelCreatedItem* makeItem(int columns, int rows, int color, int index) {
    LevelCreatedItem* item = LevelCreatedItem::create();
    item->setLevelString(CardGallery::levelText(columns, rows, color, index % 3, false));
    item->setLevelId("gallery-" + std::to_string(index));
    item->setLikedCount(index * 7 % 40);
    item->setPlayedCount(index * 13 % 120 + 1);
    item->setUserId("10000" + std::to_string(index));
    item->setIsPublished(1);
    return item;
}

} // namespace

std::string CardGallery::levelText(int columns, int rows, int color, int shapeSet, bool solved) {
    std::string data;
    int turn = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Placed piece = pieceAt(column, row, columns, rows, shapeSet);
            if (piece.type == LOOP_TILE_EMPTY) {
                continue;
            }
            // The turn depends on the position and the turn before it, so a board scrambles the
            // same way each time. On a 2 x 2 board the turns run 1, 3, 3, 0: the top left corner
            // starts at 270 instead of 180, while the bottom right one starts solved.
            turn = (turn * 5 + column + 3 * row + 1) % 4;
            const int start = solved ? piece.rotation : (piece.rotation + 90 * turn) % 360;
            data += (data.empty() ? "" : ",") + std::string("{\"type\":") +
                    std::to_string(piece.type) + ",\"column\":" + std::to_string(column) +
                    ",\"row\":" + std::to_string(row) +
                    ",\"lastRotation\":" + std::to_string(start) +
                    ",\"correctRotation\":" + std::to_string(piece.rotation) + "}";
        }
    }
    return "{\"staticColor\":" + std::to_string(color) + ",\"data\":[" + data + "]}";
}

std::vector<CardGallery::Card> CardGallery::everyState() {
    std::vector<Card> cards;
    LevelCreatedItem* create = LevelCreatedItem::create();
    create->setIsCreateLevel(1);
    cards.push_back({create, Look::Normal});
    constexpr int STATES = 14;
    // Each pass adds one card, so index runs from 1 to 59 and every state comes up at least four
    // times.
    for (int index = 1; cards.size() < 60; ++index) {
        // STATES is a multiple of 7, so a state keeps its column count each time: case 7 has 2
        // columns, case 13 has 8. Every third index adds a row, which makes index 6 a board of 8 x
        // 9.
        const int size = 2 + index % 7;
        const int color = 1 + index % 9;
        LevelCreatedItem* item = makeItem(size, size + (index % 3 == 0 ? 1 : 0), color, index);
        Look look = Look::Normal;
        switch (index % STATES) {
        case 1:
            item->setIsMyLevel(1);
            item->setIsPublished(0);
            item->setLikedCount(0);
            item->setPlayedCount(0);
            break;
        case 2:
            item->setIsMyLevel(1);
            break;
        case 3:
            item->setIsNew(1);
            break;
        case 4:
            item->setIsLiked(1);
            item->setIsFavourited(1);
            break;
        case 5:
            item->setIsCompleted(1);
            break;
        case 6:
            item->setLikedCount(1234567);
            item->setPlayedCount(98765432);
            break;
        case 7:
            item->setUserId("");
            break;
        case 8:
            look = Look::Selected;
            break;
        case 9:
            item->setIsMyLevel(1);
            look = Look::SelectedWithDeleteAndShare;
            break;
        case 10:
            item->setIsFavourited(1);
            look = Look::SelectedWithRemoveAndShare;
            break;
        case 11:
            item->setIsMyLevel(1);
            look = Look::ConfirmingDelete;
            break;
        case 12:
            look = Look::ConfirmingUnfavourite;
            break;
        case 13:
            // Replaces the text from makeItem with one of colour 0, outside the 1 to 9 that the
            // other level cards get.
            item->setLevelString(levelText(size, size, 0, 0, false));
            item->setIsNew(1);
            item->setIsCompleted(1);
            item->setIsLiked(1);
            break;
        default:
            item->setLevel(nullptr);
            break;
        }
        cards.push_back({item, look});
    }
    return cards;
}

std::vector<CardGallery::Card> CardGallery::uniform(int count, int columns, int rows) {
    std::vector<Card> cards;
    for (int index = 0; index < count; ++index) {
        cards.push_back({makeItem(columns, rows, 1 + index % 9, index), Look::Normal});
    }
    return cards;
}

CardGallery* CardGallery::create(const std::vector<Card>& cards) {
    auto* gallery = new CardGallery();
    return engine::autoreleasedOrNull(gallery, gallery->initWithCards(cards));
}

engine::Scene* CardGallery::createScene(const std::vector<Card>& cards, float offset) {
    engine::Scene* scene = engine::Scene::create();
    LumLayer* layer = LumLayer::create();
    layer->applyColor(GALLERY_THEME);
    scene->addChild(layer);
    CardGallery* gallery = create(cards);
    layer->addChild(gallery, 1);
    gallery->scrollTo(offset);
    return scene;
}

CardGallery::~CardGallery() {
    // Balances the retain in initWithCards; if init failed, cards_ is still empty and nothing is
    // released.
    for (const Card& card : cards_) {
        card.item->release();
    }
}

bool CardGallery::initWithCards(const std::vector<Card>& cards) {
    if (!init()) {
        return false;
    }
    cards_ = cards;
    for (const Card& card : cards_) {
        card.item->retain();
    }
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    view_ = SPCollectionView::createWithSize(screen);
    view_->setAnchorPoint({0, 0});
    // The delegate and cards_ have to be in place before reloadData, since the view gets its
    // count, sizes and cells from this object.
    view_->setCollectionViewDelegate(this);
    addChild(view_);
    view_->reloadData();
    return true;
}

void CardGallery::scrollTo(float offset) {
    // Offset 0 passes the view's own height, which stands for the top; in a view 1280 high an
    // offset of 300 passes 1580.
    view_->scrollToHeight(view_->getContentSize().height + offset);
    view_->visibilityUpdate();
}

int CardGallery::getNumberOfItems(SPCollectionView*, int) {
    return static_cast<int>(cards_.size());
}

engine::Size CardGallery::getCellSize(SPCollectionView* view) {
    const float side = view->getContentSize().width / COLUMNS;
    return {side, side};
}

SPCollectionViewCell* CardGallery::getCellItem(SPCollectionView* view, int section, int item) {
    // A cell the view hands back is returned untouched, so level and look are set once, when the
    // cell is built below.
    if (SPCollectionViewCell* cell = view->dequeCellItem(section, item)) {
        return cell;
    }
    LevelCreatedCell* cell = LevelCreatedCell::create();
    view->addCell(cell);
    const Card& card = cards_[static_cast<size_t>(item)];
    cell->setLevelInfo(card.item);
    dress(cell, card.look);
    return cell;
}

void CardGallery::willDeleteCell(SPCollectionView*, SPCollectionViewCell* cell) {
    if (auto* card = dynamic_cast<LevelCreatedCell*>(cell)) {
        card->cleanUp();
    }
}

// Normal leaves before setActive. Every other look activates the cell, and the two confirming
// looks then switch on their question as well.
void CardGallery::dress(LevelCreatedCell* cell, Look look) {
    switch (look) {
    case Look::Normal:
        return;
    case Look::SelectedWithDeleteAndShare:
        // The returned buttons are not used; the calls are made for their effect on the cell,
        // ahead of setActive.
        cell->getDeleteButton();
        cell->getShareButton();
        break;
    case Look::SelectedWithRemoveAndShare:
        cell->getRemoveButton();
        cell->getShareButton();
        break;
    default:
        break;
    }
    cell->setActive(true);
    if (look == Look::ConfirmingDelete) {
        cell->setConfirmDeleteActive(true);
    } else if (look == Look::ConfirmingUnfavourite) {
        cell->getDeleteConfirmLabel()->setString("REMOVE?");
        cell->setConfirmUnfavouriteActive(true);
    }
}
