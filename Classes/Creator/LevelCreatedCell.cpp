/*
 * Builds and runs one card in a scrolling list of puzzles: a coloured square carrying a mini
 * board, counters, buttons, the maker's photo and a yes/no question. Parts are made on first
 * request by their getters, and each new part triggers `layOut`, which places whatever exists so
 * far. `setLevelInfo` binds the card to an item; after that the item and the selection and
 * question flags decide what shows, through `refreshVisibility`. Counter texts and board tiles
 * take a slower path: setters mark them pending, and they are drawn only while the card is visible
 * and dropped when it is hidden.
 */
#include "Creator/LevelCreatedCell.h"

#include "Board/BoardMini.h"
#include "Board/ColorTheme.h"
#include "Core/GameConstants.h"
#include "Online/FacebookLinks.h"
#include "Online/LevelCreatedItem.h"
#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/Models/SPURLImage.h"
#include "Space/SPSheetBatch.h"
#include "Space/SpaceDirector.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/SpriteBatchNode.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const char* const SHEET_FRAMES = "creator_sheets/levelscreator_sheet.plist";
const char* const PLAY_FRAME = "creator_play_level.png";
const char* const GRID_PICTURE = "background/small_grid_bordered.png";
const char* const CELL_DEFAULT_PHOTO = "fb_user_default_image.png";
const char* const FONT = lumora::DISPLAY_FONT;
const char* const PHOTO_TAG = "GET_FACEBOOKE_USER_PHOTO";

// Shares of the cell width (Wc) and of the card side (S = 0.7 Wc).
constexpr float CARD_SHARE = 0.7f;
// The base of each share matters when changing one. Corner, small button, counter icon, new icon
// and photo are shares of Wc; board, big button, overlay and both confirm sizes are shares of S.
// PHOTO_INSET is a share of the photo's own side.
constexpr float CORNER_SHARE = 0.025f;
constexpr float GRID_HEIGHT_FACTOR = 1.02929f;
constexpr float BOARD_SHARE = 0.75f;
constexpr float BIG_BUTTON_SHARE = 0.4f;
constexpr float OVERLAY_SHARE = 0.975f;
constexpr float SMALL_BUTTON_SHARE = 0.15f;
constexpr float COUNTER_ICON_SHARE = 0.05f;
constexpr float NEW_ICON_SHARE = 0.15f;
constexpr float PHOTO_SHARE = 0.22f;
constexpr float PHOTO_INSET = 0.28f;
constexpr float PHOTO_FRAME_FACTOR = 1.06f;
constexpr float CONFIRM_BUTTON_SHARE = 0.33f;
constexpr float UNFAVOURITE_HEIGHT_FACTOR = 0.95f;
constexpr float CONFIRM_LABEL_SHARE = 0.8f;
constexpr float COUNTER_FONT_SIZE = 20;
constexpr float CONFIRM_FONT_SIZE = 45;

// Stacking inside the coloured square: the overlay dims the grid and the board below it, while the
// sheet icons and the photo stay bright above it. The question has the same z as the overlay, so
// there the order of adding decides.
constexpr int GRID_Z = 0;
constexpr int CELL_BOARD_Z = 9;
constexpr int OVERLAY_Z = 10;
constexpr int CONFIRM_LABEL_Z = 10;
constexpr int ICONS_Z = 11;
constexpr int PHOTO_Z = 12;
constexpr int PHOTO_FRAME_Z = -1;
constexpr int CELL_PHOTO_FRAME_TAG = 2;
constexpr uint8_t CELL_OVERLAY_OPACITY = 150;
constexpr uint8_t FOCUSED_OPACITY = 100;
constexpr int BOUNCE_TAG = 111;
constexpr float BOUNCE_SECONDS = 0.06f;
constexpr float BOUNCE_SCALE = 0.9f;
constexpr LUM_COLOR CREATE_LEVEL_COLOR = 2;
// Bits of `pending_`, so both kinds of work can wait at once: 1 | 2 = 3 means counters and board.
constexpr unsigned PENDING_COUNTERS = 1;
constexpr unsigned PENDING_BOARD = 2;
const engine::Color3B LIKED_TINT{157, 255, 72};

void setVisibleIfAny(engine::Node* node, bool visible) {
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

// Uniformly scaled to the width.
void fitWidth(engine::Node* node, float width) {
    // A sprite without a picture has zero width; it gets scale 0 instead of a division by zero.
    const float own = node->getContentSize().width;
    node->setScale(own > 0 ? width / own : 0);
}

// Scales each axis by itself, so the picture may be stretched, unlike with `fitWidth`.
void fitSize(engine::Node* node, float width, float height) {
    const engine::Size own = node->getContentSize();
    node->setScaleX(own.width > 0 ? width / own.width : 0);
    node->setScaleY(own.height > 0 ? height / own.height : 0);
}

std::string counterText(int count) {
    // Sixteen characters hold the longest 32-bit value, "-2147483648", which needs 11 and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%i", count);
    return text;
}

} // namespace

LevelCreatedCell* LevelCreatedCell::create() {
    auto* cell = new LevelCreatedCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    // Makes the batch, and with it the coloured square, before the caller can ask for a sheet
    // part.
    cell->getIconsBatchNode();
    cell->autorelease();
    return cell;
}

LevelCreatedCell::~LevelCreatedCell() {
    // A picture load may still be aimed at this photo, so its delegate is cleared and the photo
    // taken out of the request helper before the card goes.
    if (userPhoto_ != nullptr) {
        userPhoto_->setDelegate(nullptr);
        SPHTTPRequestHelper::getInstance()->removeObject(userPhoto_);
    }
    cleanUp();
}

float LevelCreatedCell::cellWidth() const {
    return getContentSize().width;
}

float LevelCreatedCell::cardSide() const {
    return CARD_SHARE * cellWidth();
}

engine::Color3B LevelCreatedCell::getColorBy(int color) {
    return ColorTheme::backgroundColorFor(color);
}

// Root of all the card's parts: they are its children, so their positions run from 0 to S inside
// the square and not across the whole cell. It is an empty sprite, which gets its size from the
// texture rect set in `layOut`.
engine::Sprite* LevelCreatedCell::getGridBackground() {
    if (gridBackground_ == nullptr) {
        gridBackground_ = engine::Sprite::create();
        gridBackground_->setColor(getColorBy(CREATE_LEVEL_COLOR));
        addChild(gridBackground_);
        layOut();
    }
    return gridBackground_;
}

engine::Sprite* LevelCreatedCell::getGrid() {
    if (grid_ == nullptr) {
        grid_ = engine::Sprite::create(GRID_PICTURE);
        // Without the picture an empty sprite takes its place, so callers can use the result
        // without a null check.
        if (grid_ == nullptr) {
            grid_ = engine::Sprite::create();
        }
        getGridBackground()->addChild(grid_, GRID_Z);
        layOut();
    }
    return grid_;
}

engine::SpriteBatchNode* LevelCreatedCell::getIconsBatchNode() {
    if (iconsBatchNode_ == nullptr) {
        iconsBatchNode_ = SPSheetBatch::create(SHEET_FRAMES, PLAY_FRAME);
        // If the sheet cannot be loaded the field stays null: the next call tries again, and
        // `sheetPart` adds its sprites straight to the square at the same z.
        if (iconsBatchNode_ != nullptr) {
            getGridBackground()->addChild(iconsBatchNode_, ICONS_Z);
        }
    }
    return iconsBatchNode_;
}

// Shared by all the sheet getters. `part` is a reference to the caller's field, so the sprite is
// made once and returned unchanged afterwards. `visible` counts only at that first call; later
// changes come from `refreshVisibility`. A missing frame gives an empty sprite, never null.
engine::Sprite* LevelCreatedCell::sheetPart(engine::Sprite*& part, const char* frame,
                                            bool visible) {
    if (part == nullptr) {
        part = engine::Sprite::createWithSpriteFrameName(frame);
        if (part == nullptr) {
            part = engine::Sprite::create();
        }
        part->setVisible(visible);
        if (engine::SpriteBatchNode* batch = getIconsBatchNode()) {
            batch->addChild(part);
        } else {
            getGridBackground()->addChild(part, ICONS_Z);
        }
        layOut();
    }
    return part;
}

engine::Sprite* LevelCreatedCell::getPlayButton() {
    return sheetPart(playButton_, PLAY_FRAME, showsSelection());
}

engine::Sprite* LevelCreatedCell::getLikeButton() {
    return sheetPart(likeButton_, "creator_like_button.png", showsSelection());
}

engine::Sprite* LevelCreatedCell::getDeleteButton() {
    return sheetPart(deleteButton_, "creator_remove_level.png", showsSelection());
}

engine::Sprite* LevelCreatedCell::getCreateLevelButton() {
    return sheetPart(createLevelButton_, "creator_add_level.png", isCreateLevelCard());
}

engine::Sprite* LevelCreatedCell::getShareButton() {
    return sheetPart(shareButton_, "creator_share_small.png", showsSelection());
}

engine::Sprite* LevelCreatedCell::getYesButton() {
    return sheetPart(yesButton_, "creator_yes.png", confirming());
}

engine::Sprite* LevelCreatedCell::getNoButton() {
    return sheetPart(noButton_, "cretor_no.png", confirming());
}

engine::Sprite* LevelCreatedCell::getRemoveButton() {
    return sheetPart(removeButton_, "creator_delete_button.png", showsSelection());
}

engine::Sprite* LevelCreatedCell::getLikedIcon() {
    return sheetPart(likedIcon_, "creator_liked_icon.png", showsCounters());
}

engine::Sprite* LevelCreatedCell::getPlayedIcon() {
    return sheetPart(playedIcon_, "creator_played_icon.png", showsCounters());
}

engine::Sprite* LevelCreatedCell::getIsNewIcon() {
    // Starts hidden whatever the card's state, since only `setIsNew` knows whether the badge
    // applies.
    return sheetPart(isNewIcon_, "creator_new_level.png", false);
}

BoardMini* LevelCreatedCell::getBoard() {
    if (board_ == nullptr) {
        // Starts at zero size; `layOut` gives it its real size once the cell has a width.
        board_ = BoardMini::createWithSize(engine::Size::ZERO);
        board_->setVisible(isLevelCard());
        getGridBackground()->addChild(board_, CELL_BOARD_Z);
        layOut();
    }
    return board_;
}

engine::Sprite* LevelCreatedCell::getActiveOverlay() {
    if (activeOverlay_ == nullptr) {
        activeOverlay_ = engine::Sprite::create();
        activeOverlay_->setColor(engine::Color3B::BLACK);
        activeOverlay_->setOpacity(CELL_OVERLAY_OPACITY);
        activeOverlay_->setVisible(isLevelCard() && (isActive_ || confirming()));
        getGridBackground()->addChild(activeOverlay_, OVERLAY_Z);
        layOut();
    }
    return activeOverlay_;
}

engine::Label* LevelCreatedCell::counterLabel(engine::Label*& label) {
    if (label == nullptr) {
        const float size = SpaceDirector::getInstance()->getScaledFontSize(COUNTER_FONT_SIZE);
        label = engine::Label::create("", FONT, size);
        label->setVisible(showsCounters());
        // Same z as the grid, so the label is seen over it only because `setLevelInfo` makes the
        // grid first.
        getGridBackground()->addChild(label, 0);
        layOut();
    }
    return label;
}

engine::Label* LevelCreatedCell::getLikedLabel() {
    return counterLabel(likedLabel_);
}

engine::Label* LevelCreatedCell::getPlayedLabel() {
    return counterLabel(playedLabel_);
}

engine::Label* LevelCreatedCell::getDeleteConfirmLabel() {
    if (deleteConfirmLabel_ == nullptr) {
        auto metrics = SpaceDirector::getInstance();
        float size = metrics->getScaledFontSize(CONFIRM_FONT_SIZE);
        if (metrics->isAspectRatio4to3()) {
            size *= metrics->getAspectRatio();
        }
        deleteConfirmLabel_ = engine::Label::create("DELETE?", FONT, size);
        deleteConfirmLabel_->setVisible(confirming());
        getGridBackground()->addChild(deleteConfirmLabel_, CONFIRM_LABEL_Z);
        layOut();
    }
    return deleteConfirmLabel_;
}

SPURLImage* LevelCreatedCell::getUserPhoto() {
    if (userPhoto_ == nullptr) {
        userPhoto_ = SPURLImage::create(CELL_DEFAULT_PHOTO);
        // `isLevelCard` is false without an item, so `levelItem_` is not read when null.
        userPhoto_->setVisible(isLevelCard() && levelItem_->getIsMyLevel() == 0);
        auto* frame = engine::Sprite::create();
        // The frame is a blank sprite behind the photo, 1.06 times its size, which leaves a rim of
        // 3% on each side. As a child it scales along with the photo.
        frame->setTextureRect(
            engine::Rect(engine::Vec2::ZERO, userPhoto_->getContentSize() * PHOTO_FRAME_FACTOR));
        frame->setPosition(userPhoto_->getContentSize().width / 2,
                           userPhoto_->getContentSize().height / 2);
        userPhoto_->addChild(frame, PHOTO_FRAME_Z, CELL_PHOTO_FRAME_TAG);
        getGridBackground()->addChild(userPhoto_, PHOTO_Z);
        layOut();
    }
    return userPhoto_;
}

void LevelCreatedCell::updateContent() {
    SPCollectionViewCell::updateContent();
    layOut();
}

// Reads the fields directly and never the getters: a getter would create the missing part and call
// back in here. Parts that do not exist yet are skipped, so it can run at any time and be repeated
// after every new part or size change.
void LevelCreatedCell::layOut() {
    const float wc = cellWidth();
    const float s = cardSide();
    const auto centre = [s](engine::Node* node) { node->setPosition(s / 2, s / 2); };
    if (gridBackground_ != nullptr) {
        gridBackground_->setTextureRect(engine::Rect(0, 0, s, s));
        gridBackground_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    if (grid_ != nullptr) {
        fitSize(grid_, s, s * GRID_HEIGHT_FACTOR);
        // The picture is slightly taller than the square, so it is aligned to the top edge and the
        // excess hangs below. With S = 280 it is about 288.2 high, its centre is at y = 135.9 and
        // its bottom at about -8.2.
        grid_->setPosition(s / 2, s - s * GRID_HEIGHT_FACTOR / 2);
    }
    // Setting the size is worth doing only when it changed, because the tiles must then be drawn
    // again. The check also ends the recursion: drawing may create parts that call `layOut`, and
    // that inner pass finds the width already right.
    if (board_ != nullptr && board_->getContentSize().width != BOARD_SHARE * s) {
        board_->setTextureRect(engine::Rect(0, 0, BOARD_SHARE * s, BOARD_SHARE * s));
        centre(board_);
        if (board_->level != nullptr) {
            drawWhenShown(PENDING_BOARD);
        }
    }
    if (activeOverlay_ != nullptr) {
        activeOverlay_->setTextureRect(engine::Rect(0, 0, OVERLAY_SHARE * s, OVERLAY_SHARE * s));
        centre(activeOverlay_);
    }
    // The two share the middle of the card, which works because one shows only on the create card
    // and the other only on a level card.
    for (engine::Sprite* big : {createLevelButton_, playButton_}) {
        if (big != nullptr) {
            fitSize(big, BIG_BUTTON_SHARE * s, BIG_BUTTON_SHARE * s);
            centre(big);
        }
    }
    const struct {
        engine::Sprite* button;
        float x, y;
    } corners[] = {{deleteButton_, 0.15f, 0.85f},
                   {likeButton_, 0.85f, 0.85f},
                   {removeButton_, 0.85f, 0.15f},
                   {shareButton_, 0.15f, 0.15f}};
    for (const auto& placed : corners) {
        if (placed.button != nullptr) {
            fitWidth(placed.button, SMALL_BUTTON_SHARE * wc);
            placed.button->setPosition(placed.x * s, placed.y * s);
        }
    }
    layOutCounters();
    if (isNewIcon_ != nullptr) {
        fitWidth(isNewIcon_, NEW_ICON_SHARE * wc);
        // The anchor puts the badge over the lower right corner, with 40% of its width past the
        // right edge and 40% of its height below the bottom.
        isNewIcon_->setAnchorPoint({0.6f, 0.4f});
        isNewIcon_->setPosition(s, 0);
    }
    if (userPhoto_ != nullptr) {
        const float side = PHOTO_SHARE * wc;
        fitSize(userPhoto_, side, side);
        // The inset is smaller than half the side, so the photo overhangs the upper left corner.
        // With Wc = 400 the side is 88 and the centre lies 24.64 in from the left and the top, so
        // 19.36 sticks out each way.
        userPhoto_->setPosition(PHOTO_INSET * side, s - PHOTO_INSET * side);
    }
    layOutConfirmation();
}

// The played counter starts at the middle of the top edge and the liked one ends at the
// corner; long numbers shrink so that the two never run into each other.
void LevelCreatedCell::layOutCounters() {
    const float wc = cellWidth();
    const float s = cardSide();
    const float corner = CORNER_SHARE * wc;
    const float icon = COUNTER_ICON_SHARE * wc;
    const float gap = corner / 2;
    // Half of what is left between the two counters once icons and gaps are taken off. With Wc =
    // 400: S = 280, corner 10, icon 20, gap 5, so (140 - 10 - 10 - 20 - 10) / 2 = 45. The played
    // text then ends at 195 at most and the liked icon begins at 200 at the earliest. A text 60
    // wide is scaled to 0.75.
    const float widest = (s / 2 - corner - icon / 2 - icon - 2 * gap) / 2;
    const auto fitLabel = [widest](engine::Label* label) {
        const float width = label->getContentSize().width;
        label->setScale(width > widest && width > 0 ? widest / width : 1);
    };
    if (likedLabel_ != nullptr) {
        fitLabel(likedLabel_);
        likedLabel_->setAnchorPoint({1, 1});
        likedLabel_->setPosition(s - corner, s - corner);
    }
    if (likedIcon_ != nullptr && likedLabel_ != nullptr) {
        fitWidth(likedIcon_, icon);
        likedIcon_->setAnchorPoint({1, 0.5f});
        // The icon hangs on the left edge of the scaled label, so the label must be fitted and
        // placed first.
        const engine::Rect label = likedLabel_->getBoundingBox();
        likedIcon_->setPosition(label.getMinX() - gap, label.getMidY());
    }
    if (playedIcon_ != nullptr) {
        fitWidth(playedIcon_, icon);
        playedIcon_->setAnchorPoint({0.5f, 1});
        playedIcon_->setPosition(s / 2, s - corner);
    }
    if (playedLabel_ != nullptr && playedIcon_ != nullptr) {
        fitLabel(playedLabel_);
        playedLabel_->setAnchorPoint({0, 1});
        playedLabel_->setPosition(s / 2 + icon / 2, s - corner);
    }
}

void LevelCreatedCell::layOutConfirmation() {
    const float s = cardSide();
    // The unfavourite question sits 5% lower. With S = 200 the text is at y = 128.25 instead of
    // 135, and the buttons at 66.5 instead of 70.
    const float lift = confirmUnfavourite_ ? UNFAVOURITE_HEIGHT_FACTOR : 1;
    if (deleteConfirmLabel_ != nullptr) {
        // A longer question (the favourites screen's) or a narrow screen must not run off.
        const float width = deleteConfirmLabel_->getContentSize().width;
        const float widest = CONFIRM_LABEL_SHARE * s;
        deleteConfirmLabel_->setScale(width > widest ? widest / width : 1);
        deleteConfirmLabel_->setPosition(0.5f * s, 0.675f * s * lift);
    }
    if (yesButton_ != nullptr) {
        fitWidth(yesButton_, CONFIRM_BUTTON_SHARE * s);
        yesButton_->setPosition(0.3f * s, 0.35f * s * lift);
    }
    if (noButton_ != nullptr) {
        fitWidth(noButton_, CONFIRM_BUTTON_SHARE * s);
        noButton_->setPosition(0.7f * s, 0.35f * s * lift);
    }
}

bool LevelCreatedCell::confirming() const {
    return confirmDelete_ || confirmUnfavourite_;
}

// A card without an item is neither a create card nor a level card: both tests are false, and
// `refreshVisibility` then hides everything but the coloured square.
bool LevelCreatedCell::isCreateLevelCard() const {
    return levelItem_ != nullptr && levelItem_->getIsCreateLevel() != 0;
}

bool LevelCreatedCell::isLevelCard() const {
    return levelItem_ != nullptr && levelItem_->getIsCreateLevel() == 0;
}

// An open question takes the place of the selection buttons, so the two sets are not shown
// together.
bool LevelCreatedCell::showsSelection() const {
    return isLevelCard() && isActive_ && !confirming();
}

bool LevelCreatedCell::showsCounters() const {
    return isLevelCard() && !isActive_;
}

void LevelCreatedCell::setLevelInfo(LevelCreatedItem* item) {
    // The new item is retained before `cleanUp` releases the old one. If both are the same object,
    // the other order could destroy it in between.
    if (item != nullptr) {
        item->retain();
    }
    cleanUp();
    levelItem_ = item;
    // The player's own levels do not reach `setIsNew` below, so a badge left from the previous
    // item has to be cleared here.
    isNewShown_ = false;
    if (item == nullptr) {
        return;
    }
    // Made first so that labels with the same z are added after it and drawn on top.
    getGrid();
    if (isCreateLevelCard()) {
        getGridBackground()->setColor(getColorBy(CREATE_LEVEL_COLOR));
        getCreateLevelButton();
        refreshVisibility();
        return;
    }
    const Level* level = item->getLevel();
    const int color = level != nullptr ? level->getLevelColor() : CREATE_LEVEL_COLOR;
    // Colour 0 and a missing level both fall back to the create card's colour, 2.
    getGridBackground()->setColor(getColorBy(color == 0 ? CREATE_LEVEL_COLOR : color));
    getBoard()->level = level;
    setIsLiked(item->getIsLiked());
    setPlayedCount(item->getPlayedCount());
    setLikedCount(item->getLikedCount());
    setIsCompleted(item->getIsCompleted());
    // The badge and the photo are made only for levels of other players.
    if (item->getIsMyLevel() == 0) {
        setIsNew(item->getIsNew());
        getUserPhoto();
    }
    refreshVisibility();
}

// Every part that exists shows as the card's state says.
void LevelCreatedCell::refreshVisibility() {
    const bool levelCard = isLevelCard();
    const bool othersLevel = levelCard && levelItem_->getIsMyLevel() == 0;
    setVisibleIfAny(grid_, levelItem_ != nullptr);
    setVisibleIfAny(createLevelButton_, isCreateLevelCard());
    setVisibleIfAny(board_, levelCard);
    setVisibleIfAny(userPhoto_, othersLevel);
    setVisibleIfAny(isNewIcon_, othersLevel && isNewShown_);
    setVisibleIfAny(activeOverlay_, levelCard && (isActive_ || confirming()));
    for (engine::Node* button :
         {playButton_, likeButton_, deleteButton_, shareButton_, removeButton_}) {
        setVisibleIfAny(button, showsSelection());
    }
    for (engine::Node* counter :
         {static_cast<engine::Node*>(likedIcon_), static_cast<engine::Node*>(likedLabel_),
          static_cast<engine::Node*>(playedIcon_), static_cast<engine::Node*>(playedLabel_)}) {
        setVisibleIfAny(counter, showsCounters());
    }
    for (engine::Node* part :
         {static_cast<engine::Node*>(deleteConfirmLabel_), static_cast<engine::Node*>(yesButton_),
          static_cast<engine::Node*>(noButton_)}) {
        setVisibleIfAny(part, levelCard && confirming());
    }
}

void LevelCreatedCell::cleanUp() {
    if (levelItem_ != nullptr) {
        levelItem_->release();
        levelItem_ = nullptr;
    }
}

// Tints the counter icon and the button together, so both agree whether or not the card is
// selected. Either is created here if needed, hidden unless the state shows it.
void LevelCreatedCell::setIsLiked(int liked) {
    const engine::Color3B tint = liked != 0 ? LIKED_TINT : engine::Color3B::WHITE;
    getLikedIcon()->setColor(tint);
    getLikeButton()->setColor(tint);
}

void LevelCreatedCell::setLikedCount(int count) {
    // The number is kept beside its label, because the text is emptied when the card is hidden and
    // has to be rebuilt from here.
    likedCount_ = count;
    drawWhenShown(PENDING_COUNTERS);
}

void LevelCreatedCell::setPlayedCount(int count) {
    playedCount_ = count;
    drawWhenShown(PENDING_COUNTERS);
}

void LevelCreatedCell::setIsNew(int isNew) {
    isNewShown_ = isNew != 0;
    getIsNewIcon()->setVisible(isNewShown_);
}

void LevelCreatedCell::setIsCompleted(int completed) {
    completed_ = completed;
    drawWhenShown(PENDING_BOARD);
}

// Text and mini boards are the costly parts of a card: a long list draws them only for the
// cards that come into view (the list hides the others).
void LevelCreatedCell::drawWhenShown(unsigned parts) {
    pending_ |= parts;
    // Looks at the card's own visible flag. A hidden card only collects bits, so several changes
    // end in one drawing when `setVisible` shows it.
    if (isVisible()) {
        drawPending();
    }
}

void LevelCreatedCell::setVisible(bool visible) {
    SPCollectionViewCell::setVisible(visible);
    if (!visible) {
        releaseDrawn();
    } else if (pending_ != 0) {
        drawPending();
    }
}

// A card out of view keeps no text pictures or board tiles: a list of hundreds would hold
// those of every card ever shown. They are drawn again when it comes back.
void LevelCreatedCell::releaseDrawn() {
    // If the labels were never made, there is no text to drop and the counter bit set by the count
    // setters is still waiting.
    if (likedLabel_ != nullptr && playedLabel_ != nullptr) {
        likedLabel_->setString("");
        playedLabel_->setString("");
        pending_ |= PENDING_COUNTERS;
    }
    // Marks the board only when tiles were really removed, so a board that never had any is not
    // drawn for nothing.
    if (board_ != nullptr && !board_->getTileSprites().empty()) {
        board_->removeTileSprites();
        pending_ |= PENDING_BOARD;
    }
}

void LevelCreatedCell::drawPending() {
    const unsigned parts = pending_;
    // Cleared before the work starts: the getters below can run `layOut`, which may mark the board
    // and enter this method again. The inner call then sees only the new bit and does not repeat
    // the counters.
    pending_ = 0;
    if ((parts & PENDING_COUNTERS) != 0) {
        getPlayedIcon();
        getLikedIcon();
        getLikedLabel()->setString(counterText(likedCount_));
        getPlayedLabel()->setString(counterText(playedCount_));
        // New texts have new widths, so the labels are fitted again and the liked icon moves with
        // its label.
        layOut();
    }
    if ((parts & PENDING_BOARD) != 0) {
        BoardMini* board = getBoard();
        // Takes the level from the current item, as the card may have been given another one since
        // the board was marked.
        if (levelItem_ != nullptr) {
            board->level = levelItem_->getLevel();
        }
        board->setLevel(nullptr, completed_);
    }
}

void LevelCreatedCell::tryToLoadFacebookUserImage() {
    // The order of the tests matters: `getUserPhoto` creates the photo, which happens only after
    // the item and its user id are known to be there. Past this line `userPhoto_` is therefore
    // set.
    if (levelItem_ == nullptr || levelItem_->getUserId().empty() || getUserPhoto()->isLoaded()) {
        return;
    }
    // The same share as in `layOut`, so the picture is requested at the size it is shown. The
    // fraction is cut off: a width of 410 gives 90.2, so 90 is asked for.
    const int pixels = static_cast<int>(PHOTO_SHARE * cellWidth());
    SPHTTPRequestHelper::getInstance()->loadImageFromURL(
        FacebookLinks::profilePictureUrl(levelItem_->getUserId(), pixels, pixels), PHOTO_TAG,
        userPhoto_);
}

void LevelCreatedCell::setActive(bool active) {
    // Recorded for every card, but only a level card changes its look.
    isActive_ = active;
    if (!isLevelCard()) {
        return;
    }
    // Selecting or deselecting closes an open question. The flags must be set before the getters
    // run, since a part made now takes its first visibility from them.
    confirmDelete_ = false;
    confirmUnfavourite_ = false;
    getActiveOverlay();
    getPlayButton();
    getLikeButton();
    refreshVisibility();
}

void LevelCreatedCell::setConfirmDeleteActive(bool active) {
    showConfirmation(active, false);
}

void LevelCreatedCell::setConfirmUnfavouriteActive(bool active) {
    // Passing `active` twice makes this the unfavourite question when opening; when closing, both
    // flags end up false, just as for the delete question.
    showConfirmation(active, active);
}

// The buttons hidden by the question return with the next `setActive`.
void LevelCreatedCell::showConfirmation(bool active, bool unfavourite) {
    confirmDelete_ = active && !unfavourite;
    confirmUnfavourite_ = active && unfavourite;
    if (active) {
        // The overlay has to come before the label: they share a z, so the one added later is
        // drawn on top.
        getActiveOverlay();
        getDeleteConfirmLabel();
        getYesButton();
        getNoButton();
        // Called even when the parts already exist, because the height depends on which question
        // is open.
        layOutConfirmation();
        refreshVisibility();
        return;
    }
    // Closing hides only the question; the overlay stays as it is.
    for (engine::Node* part :
         {static_cast<engine::Node*>(deleteConfirmLabel_), static_cast<engine::Node*>(yesButton_),
          static_cast<engine::Node*>(noButton_)}) {
        setVisibleIfAny(part, false);
    }
}

void LevelCreatedCell::setInteligentOnFocus(engine::Sprite* sprite) {
    // The square is left out, so pressing the card's background does not fade it.
    if (sprite != nullptr && sprite != gridBackground_) {
        sprite->setOpacity(FOCUSED_OPACITY);
    }
}

void LevelCreatedCell::setInteligentLostFocus(engine::Sprite* sprite) {
    if (sprite != nullptr && sprite != gridBackground_) {
        sprite->setOpacity(255);
    }
}

// Returns whether the tap counts. A tap on the background of a level card counts without a bounce,
// while the create card's background bounces like a button.
bool LevelCreatedCell::setInteligentOnDidSelect(engine::Sprite* sprite) {
    if (sprite == nullptr) {
        return false;
    }
    if (sprite == gridBackground_ && !isCreateLevelCard()) {
        return true;
    }
    // A second tap during the 0.12 seconds of the bounce is refused. It would also read the
    // half-shrunk scale as the resting one and leave the sprite too small.
    if (sprite->getActionByTag(BOUNCE_TAG) != nullptr) {
        return false;
    }
    const float x = sprite->getScaleX();
    const float y = sprite->getScaleY();
    // Shrinks to 0.9 of the current scale and returns to it, for example 0.5 to 0.45 and back, so
    // the size set by `layOut` is kept.
    auto* bounce = engine::Sequence::create(
        {engine::ScaleTo::create(BOUNCE_SECONDS, x * BOUNCE_SCALE, y * BOUNCE_SCALE),
         engine::ScaleTo::create(BOUNCE_SECONDS, x, y)});
    bounce->setTag(BOUNCE_TAG);
    sprite->runAction(bounce);
    return true;
}

// Lists every such part that exists, hidden ones included, so visibility is left to the caller.
// The background comes first, before the buttons that lie on it.
std::vector<engine::Sprite*> LevelCreatedCell::getTouchableSprites() const {
    std::vector<engine::Sprite*> sprites;
    for (engine::Sprite* part :
         {gridBackground_, createLevelButton_, playButton_, likeButton_, deleteButton_,
          shareButton_, removeButton_, yesButton_, noButton_}) {
        if (part != nullptr) {
            sprites.push_back(part);
        }
    }
    return sprites;
}

// Only the photo's delegate is cleared; the photo itself stays on the card.
void LevelCreatedCell::LevelCreatorPlayLevelIsRemoved(engine::Ref*) {
    if (userPhoto_ != nullptr) {
        userPhoto_->setDelegate(nullptr);
    }
}
