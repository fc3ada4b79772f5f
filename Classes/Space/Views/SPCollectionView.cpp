/*
 * Lays out a scrolling grid of cells from a delegate's sections and items, shows cells as they
 * come into view, animates single removals and routes touches to registered sprites inside cells.
 * reloadData rebuilds everything: it ends any removal, drops the old cells, sizes the container
 * and places the new cells. A scheduled visibility pass then shows or hides them. The cell and
 * sprite lists and the touch targets hold references of their own, so each removal from them is
 * paired with a release. removal_ identifies the one running removal, and callbacks from an
 * abandoned one are ignored by comparing against it.
 */
#include "Space/Views/SPCollectionView.h"

#include "Space/Views/SPCollectionViewCell.h"
#include "Space/Views/SPCollectionViewDelegate.h"
#include "Space/Views/SPInteligentSpritesDelegate.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float VISIBILITY_INTERVAL = 0.05f;
const char* const VISIBILITY_KEY = "visibilityUpdate";
// A press that travels further than this share of the screen width selects nothing.
constexpr float SELECT_DISTANCE_SHARE = 0.025f;
constexpr float CLOSE_GAP_SECONDS = 0.7f;
constexpr float CLOSE_GAP_PERIOD = 1.4f;
constexpr int CLOSE_GAP_TAG = 0x5c011;

void logMissingDelegate() {
    engine::log("Could not load collectionview, delegate [_collectionViewDelegate == NULL] not "
                "assigned to controller");
}

// Keeps a node alive until the end of the frame while callbacks may drop it.
template <class T> T* keptThisFrame(T* node) {
    if (node != nullptr) {
        node->retain();
        node->autorelease();
    }
    return node;
}

} // namespace

// One animated removal: the cells still moving, the shrinking cell and what happens at the
// end. A reload drops it, so the late steps of its cells find it gone.
struct SPCollectionView::Removal {
    // Animations still to finish: one for each moving cell plus one for the shrinking cell.
    int pending = 0;
    // New container height minus the old one, negative when the content shrinks.
    float diff = 0;
    bool contentUpdatesDisabled = false;
    // Holds the reference that the cell list gave up; null once it has been released.
    SPCollectionViewCell* deleted = nullptr;
    std::function<void()> completion;
};

// Cells per row (per column when horizontal) and the cell size.
struct SPCollectionView::Grid {
    int perLine = 1;
    engine::Size cell;
    // Length of the whole content along the scroll direction, filled in by reloadData.
    float extent = 0;
};

SPCollectionView* SPCollectionView::createWithSize(const engine::Size& size) {
    auto* view = new SPCollectionView();
    return engine::autoreleasedOrNull(view, view->initWithSize(size));
}

SPCollectionView::~SPCollectionView() {
    clearTargets();
    for (SPCollectionViewCell* cell : cells_) {
        cell->release();
    }
    for (engine::Sprite* sprite : inteligentSprites_) {
        sprite->release();
    }
    // A removal cut short by destruction still holds the reference to the shrinking cell.
    if (removal_ != nullptr && removal_->deleted != nullptr) {
        removal_->deleted->release();
    }
}

SPCollectionView::Grid SPCollectionView::gridFor(engine::Size cellSize) const {
    Grid grid;
    grid.cell = cellSize;
    const float room = isDirectionVertical() ? getViewSize().width : getViewSize().height;
    const float side = isDirectionVertical() ? cellSize.width : cellSize.height;
    // A cell larger than the view still gets a line of its own.
    if (side > 0) {
        // A view 320 wide with cells 100 wide gets floor(3.2) = 3 per row. A side of zero skips
        // the division and leaves one per line.
        grid.perLine = std::max(1, static_cast<int>(std::floor(room / side)));
    }
    return grid;
}

// Adds up the delegate's current counts, not the cells on screen, so it gives the future size as
// soon as the data has changed. The result is at least the view's own length.
float SPCollectionView::getContainerSizeByData() {
    const float least = isDirectionVertical() ? getViewSize().height : getViewSize().width;
    if (collectionDelegate_ == nullptr) {
        logMissingDelegate();
        return least;
    }
    const Grid grid = gridFor(collectionDelegate_->getCellSize(this));
    const float line = isDirectionVertical() ? grid.cell.height : grid.cell.width;
    float extent = 0;
    const int sections = collectionDelegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        const int items = std::max(0, collectionDelegate_->getNumberOfItems(this, section));
        const int lines = (items + grid.perLine - 1) / grid.perLine;
        extent += collectionDelegate_->getSeperatorBefore(this, section) + lines * line +
                  collectionDelegate_->getSeperatorAfter(this, section);
    }
    return std::max(extent, least);
}

void SPCollectionView::reloadData() {
    if (collectionDelegate_ == nullptr) {
        logMissingDelegate();
        return;
    }
    // The removal goes first, because it still owns a cell that is no longer in cells_ and that
    // dropCells would miss.
    endRemoval();
    clearTargets();
    for (engine::Sprite* sprite : inteligentSprites_) {
        sprite->release();
    }
    inteligentSprites_.clear();
    dropCells();

    Grid grid = gridFor(collectionDelegate_->getCellSize(this));
    // The extent must be known before layout, since the vertical layout starts at the top edge and
    // works down from it.
    grid.extent = getContainerSizeByData();
    if (isDirectionVertical()) {
        setContainerSize({getViewSize().width, grid.extent});
        layOutVertically(grid);
    } else {
        setContainerSize({grid.extent, getViewSize().height});
        layOutHorizontally(grid);
    }

    if (cellsAutoVisibility_) {
        // Cells stay hidden after layout until this pass reaches them. Without automatic
        // visibility, the loop below shows and reports all of them at once.
        schedule([this](float) { visibilityUpdate(); }, VISIBILITY_INTERVAL, VISIBILITY_KEY);
        return;
    }
    for (SPCollectionViewCell* cell : getCells()) {
        cell->setVisible(true);
        collectionDelegate_->didBecomeVisible(this, cell->getSectionIndex(), cell->getItemIndex());
    }
}

void SPCollectionView::dropCells() {
    // The list is emptied before the delegate is told, so a lookup from its callback finds none of
    // the cells being dropped.
    const std::vector<SPCollectionViewCell*> cells = std::move(cells_);
    cells_.clear();
    for (SPCollectionViewCell* cell : cells) {
        collectionDelegate_->willDeleteCell(this, cell);
        cell->removeFromParent(true);
        cell->release();
    }
}

// Sets the indexes before updateContent, so that the content can be built from them. The cell ends
// hidden, leaving it to the visibility step to show and report it.
void SPCollectionView::placeCell(SPCollectionViewCell* cell, int section, int item, int items) {
    cell->setSectionIndex(section);
    cell->setItemIndex(item);
    cell->setItemsInSection(items);
    cell->updateContent();
    cell->setLocalZOrder(item);
    cell->setVisible(false);
}

// Walks down from the top of the container because y grows upward. With an extent of 400, cells of
// 100 by 50 and three per row, items 0 to 2 have their centres at y 375 and x 50, 150 and 250;
// item 3 starts the next row at (50, 325).
void SPCollectionView::layOutVertically(const Grid& grid) {
    const float width = getViewSize().width;
    float x = 0;
    float y = grid.extent;
    const int sections = collectionDelegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        y -= collectionDelegate_->getSeperatorBefore(this, section);
        const int items = std::max(0, collectionDelegate_->getNumberOfItems(this, section));
        int inRow = 0;
        for (int item = 0; item < items; ++item) {
            // The layout only positions the returned cell; it joins cells_ through addCell.
            SPCollectionViewCell* cell = collectionDelegate_->getCellItem(this, section, item);
            if (cell == nullptr) {
                engine::log("Collection view: no cell for section %d item %d", section, item);
                // A missing cell leaves no hole: the next one takes its slot, while the container
                // size still counts the item.
                continue;
            }
            placeCell(cell, section, item, items);
            // A single column is centred in the view instead of starting at the left edge.
            cell->setPosition(grid.perLine == 1 ? width / 2 : x + grid.cell.width / 2,
                              y - grid.cell.height / 2);
            if (++inRow == grid.perLine) {
                inRow = 0;
                x = 0;
                y -= cell->getContentSize().height;
            } else {
                x += cell->getContentSize().width;
            }
        }
        // Closes a part-filled last row. After an exactly full row inRow is already 0 and y has
        // moved, so no empty row is added.
        if (inRow > 0) {
            x = 0;
            y -= grid.cell.height;
        }
        y -= collectionDelegate_->getSeperatorAfter(this, section);
    }
}

// The same walk turned sideways: each column fills from the top down, then x advances to the next.
// The first column starts at x 0 plus the section's leading separator.
void SPCollectionView::layOutHorizontally(const Grid& grid) {
    const float height = getViewSize().height;
    float x = 0;
    float y = height;
    const int sections = collectionDelegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        x += collectionDelegate_->getSeperatorBefore(this, section);
        const int items = std::max(0, collectionDelegate_->getNumberOfItems(this, section));
        int inColumn = 0;
        for (int item = 0; item < items; ++item) {
            SPCollectionViewCell* cell = collectionDelegate_->getCellItem(this, section, item);
            if (cell == nullptr) {
                engine::log("Collection view: no cell for section %d item %d", section, item);
                continue;
            }
            placeCell(cell, section, item, items);
            cell->setPosition(x + grid.cell.width / 2,
                              grid.perLine == 1 ? height / 2 : y - grid.cell.height / 2);
            if (++inColumn == grid.perLine) {
                inColumn = 0;
                y = height;
                x += cell->getContentSize().width;
            } else {
                y -= cell->getContentSize().height;
            }
        }
        // As with rows, only a part-filled column still needs its width added here.
        if (inColumn > 0) {
            y = height;
            x += grid.cell.width;
        }
        x += collectionDelegate_->getSeperatorAfter(this, section);
    }
}

void SPCollectionView::addCell(SPCollectionViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    if (collectionDelegate_ != nullptr) {
        const engine::Size size = collectionDelegate_->getCellSize(this);
        // Gives the cell the delegate's size up front, since the layout advances by the cell's own
        // content size within and between full lines.
        cell->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    }
    // Out of view until the visibility pass finds it in view, so a cell that draws its
    // content when shown draws nothing for the cells the player never sees.
    cell->setVisible(false);
    // A cell that already has a parent stays where it is and is only listed.
    if (cell->getParent() == nullptr) {
        getContainer()->addChild(cell);
    }
    // This reference belongs to cells_; dropCells or the destructor releases it, and a removal
    // takes it over.
    cell->retain();
    cells_.push_back(cell);
}

SPCollectionViewCell* SPCollectionView::dequeCellItem(int section, int item) const {
    return getCellAt(section, item);
}

// Searches by the indexes stored in the cells, so those must be kept in step when a cell is
// removed. Returns null when nothing matches.
SPCollectionViewCell* SPCollectionView::getCellAt(int section, int item) const {
    const auto found = std::find_if(cells_.begin(), cells_.end(), [&](SPCollectionViewCell* cell) {
        return cell->getSectionIndex() == section && cell->getItemIndex() == item;
    });
    return found != cells_.end() ? *found : nullptr;
}

void SPCollectionView::addInteligentSprite(engine::Sprite* sprite) {
    // A sprite is listed once, so the single release on removal matches the single retain here.
    if (sprite == nullptr || std::find(inteligentSprites_.begin(), inteligentSprites_.end(),
                                       sprite) != inteligentSprites_.end()) {
        return;
    }
    sprite->retain();
    inteligentSprites_.push_back(sprite);
}

void SPCollectionView::removeInteligentSprite(engine::Sprite* sprite) {
    const auto found = std::find(inteligentSprites_.begin(), inteligentSprites_.end(), sprite);
    if (found != inteligentSprites_.end()) {
        inteligentSprites_.erase(found);
        sprite->release();
    }
}

// Builds a world rectangle around the sprite's position, so the position is taken as the centre.
bool SPCollectionView::isTouchingSprite(engine::Vec2 worldPoint, engine::Sprite* sprite) const {
    const engine::Size size = sprite->getBoundingBox().size;
    const engine::Vec2 centre =
        sprite->getParent() != nullptr
            ? sprite->getParent()->convertToWorldSpace(sprite->getPosition())
            : sprite->getPosition();
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width,
                        size.height)
        .containsPoint(worldPoint);
}

void SPCollectionView::visibilityUpdate() {
    if (collectionDelegate_ == nullptr) {
        return;
    }
    // A delegate told of a change may reload; the cells of this pass stay alive until then.
    for (SPCollectionViewCell* cell : getCells()) {
        keptThisFrame(cell);
    }
    for (SPCollectionViewCell* cell : getCells()) {
        const bool inView = reachesIntoView(cell);
        if (inView && !cell->isVisible()) {
            // Visibility changes before the delegate is told, so the same change is not reported
            // again on the next pass.
            cell->setVisible(true);
            collectionDelegate_->didBecomeVisible(this, cell->getSectionIndex(),
                                                  cell->getItemIndex());
        } else if (!inView && cell->isVisible()) {
            cell->setVisible(false);
            collectionDelegate_->didBecomeUnVisible(this, cell->getSectionIndex(),
                                                    cell->getItemIndex());
        }
    }
}

// Expects the delegate's data to have lost the item already: both the reload and the new container
// size are computed from its current counts. The animated path shrinks the cell while each later
// cell slides into its predecessor's place, and the completion runs after the last step.
void SPCollectionView::deleteCellAtIndex(int section, int item, bool animated,
                                         const std::function<void()>& completion) {
    if (!animated || removal_ != nullptr) {
        // A second removal while one animates would move cells that are still moving.
        reloadData();
        if (completion) {
            completion();
        }
        return;
    }
    SPCollectionViewCell* cell = getCellAt(section, item);
    if (cell == nullptr || collectionDelegate_ == nullptr) {
        return;
    }
    // Touches stay off until the last cell animation ends, or until a reload abandons the removal.
    setTouchEnabled(false);
    collectionDelegate_->willDeleteCell(this, cell);

    auto removal = std::make_shared<Removal>();
    removal->completion = completion;
    if (isDirectionVertical()) {
        const float before = getContainer()->getContentSize().height;
        const float after = getContainerSizeByData();
        // Going from a height of 600 to 550 gives -50.
        removal->diff = after - before;
        const float viewHeight = getViewSize().height;
        if (removal->diff < 0 && before > viewHeight) {
            setContainerSize({getViewSize().width, after});
            for (SPCollectionViewCell* listed : cells_) {
                // Positions are measured from the container's bottom, so when the height drops by
                // 50 each cell must drop by 50 to keep its distance from the top. The removed cell
                // is still listed and moves too.
                listed->setPositionY(listed->getPositionY() + removal->diff);
            }
            if (getContainer()->getPositionY() > viewHeight || after > viewHeight) {
                setDisableContentUpdate(true);
                // Remembered so that removalStepDone can tell whether a gap may need closing after
                // the cells have settled.
                removal->contentUpdatesDisabled = true;
            }
        }
    }

    const auto at = std::find(cells_.begin(), cells_.end(), cell);
    const size_t index = static_cast<size_t>(at - cells_.begin());
    // Recorded after the shift above, so these are places in the resized container, starting with
    // the removed cell's own.
    std::vector<engine::Vec2> places;
    for (size_t i = index; i < cells_.size(); ++i) {
        places.push_back(cells_[i]->getPosition());
    }
    // Removing B from A, B, C, D records three places: two for C and D, which move, and one that
    // stands for B's shrinking. The count is set before an animation starts, so an early finish
    // cannot end the removal too soon.
    removal->pending = static_cast<int>(places.size());
    removal->deleted = cell;
    removal_ = removal;
    // Erased without a release, as the reference passes to removal->deleted.
    cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(index));
    // Sprites inside the shrinking cell must stop receiving touches, and their list references
    // must go with it.
    dropInteligentSpritesOf(cell);

    for (size_t i = index; i < cells_.size(); ++i) {
        SPCollectionViewCell* later = cells_[i];
        // Cells of later sections move as well but keep their item numbers.
        if (later->getSectionIndex() == section) {
            later->setItemIndex(later->getItemIndex() - 1);
        }
        // After the erase, the cell at i belongs in the slot i - index: with B gone, C takes
        // places[0] and D takes places[1].
        later->animateMoveCell(places[i - index], [this, removal] { removalStepDone(removal); });
    }
    // The item count changes for the cells before the removed one too, so this pass covers the
    // whole list.
    for (SPCollectionViewCell* listed : cells_) {
        if (listed->getSectionIndex() == section) {
            listed->setItemsInSection(listed->getItemsInSection() - 1);
        }
    }
    cell->animateDeleteCell([this, removal] {
        removal->deleted->removeFromParent(true);
        removalStepDone(removal);
    });
}

void SPCollectionView::removalStepDone(const std::shared_ptr<Removal>& removal) {
    // The identity test comes first, so a step from an abandoned removal changes nothing.
    // Otherwise the step is counted off, and only the last one goes on.
    if (removal != removal_ || --removal->pending > 0) {
        return;
    }
    removal->deleted->release();
    // Null marks the reference as given back, so a reload during the closing move below does not
    // release it twice.
    removal->deleted = nullptr;
    setTouchEnabled(true);
    // The container sits higher than the view's height after shrinking, so it is moved down by the
    // lost height before the removal counts as finished.
    if (removal->contentUpdatesDisabled && getContainer()->getPositionY() > getViewSize().height) {
        // The tracking point takes its final place before the animation. If a reload interrupts
        // the move, endRemoval puts the container at that point.
        moveTrackingPointBy({0, removal->diff});
        auto* close = engine::Sequence::create(
            {engine::EaseElasticOut::create(
                 engine::MoveBy::create(CLOSE_GAP_SECONDS, {0, removal->diff}), CLOSE_GAP_PERIOD),
             engine::CallFunction::create([this, removal] { finishRemoval(removal); })});
        // The tag lets endRemoval stop this move.
        close->setTag(CLOSE_GAP_TAG);
        getContainer()->runAction(close);
        return;
    }
    finishRemoval(removal);
}

void SPCollectionView::finishRemoval(const std::shared_ptr<Removal>& removal) {
    setTouchEnabled(true);
    setDisableContentUpdate(false);
    // Cleared before the completion runs, so the completion may start another removal or reload.
    // The caller's own reference keeps the record alive meanwhile.
    removal_.reset();
    if (removal->completion) {
        removal->completion();
    }
}

// Abandons a running removal without calling its completion. Resetting removal_ makes the
// remaining steps fail the identity test in removalStepDone.
void SPCollectionView::endRemoval() {
    if (removal_ == nullptr) {
        return;
    }
    getContainer()->stopActionByTag(CLOSE_GAP_TAG);
    if (removal_->deleted != nullptr) {
        removal_->deleted->removeFromParent(true);
        removal_->deleted->release();
    }
    removal_.reset();
    // Stopping the closing move can leave the container partway, so it is put at its tracking
    // point.
    setContainerPosition(getTrackingPoint());
    setTouchEnabled(true);
    setDisableContentUpdate(false);
}

void SPCollectionView::dropInteligentSpritesOf(const engine::Node* cell) {
    for (engine::Sprite* sprite : getInteligentSprites()) {
        // Climbs the parents, so a sprite nested at any depth inside the cell is found.
        for (const engine::Node* node = sprite; node != nullptr; node = node->getParent()) {
            if (node == cell) {
                removeInteligentSprite(sprite);
                break;
            }
        }
    }
}

bool SPCollectionView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Scrolling decides first; a touch it refuses is not offered to the sprites.
    if (!SPScrollView::onTouchBegan(touch, event)) {
        return false;
    }
    if (inteligentDelegate_ != nullptr) {
        routeTouchBegan(touch);
    }
    return true;
}

void SPCollectionView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    SPScrollView::onTouchMoved(touch, event);
    if (targetCell_ == nullptr || inteligentDelegate_ == nullptr) {
        return;
    }
    // clearTargets gives up the references, and the delegate may drop the nodes, so both are held
    // for the rest of the frame.
    engine::Sprite* sprite = keptThisFrame(targetSprite_);
    SPCollectionViewCell* cell = keptThisFrame(targetCell_);
    if (isTouchingSprite(touch->getLocation(), sprite)) {
        inteligentDelegate_->inteligentSpriteStateOnFocus(this, sprite, cell);
    } else {
        // Once the finger leaves the sprite the target is gone for this touch; coming back does
        // not focus it again.
        clearTargets();
        inteligentDelegate_->inteligentSpriteStateLooseFocus(this, sprite, cell);
    }
}

void SPCollectionView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    SPScrollView::onTouchEnded(touch, event);
    if (targetCell_ != nullptr && inteligentDelegate_ != nullptr) {
        routeTouchEnded(touch);
    }
    // Targets are cleared even without a delegate, so none outlives its touch.
    clearTargets();
}

// Looks for a shown sprite and a cell both under the touch, and offers each such pair to the
// delegate until one is accepted. That pair becomes the target for the moves and the end that
// follow.
void SPCollectionView::routeTouchBegan(engine::Touch* touch) {
    clearTargets();
    const engine::Vec2 at = touch->getLocation();
    for (engine::Sprite* sprite : getInteligentSprites()) {
        if (!isShownInView(sprite) || !isTouchingSprite(at, sprite)) {
            continue;
        }
        for (SPCollectionViewCell* cell : getCells()) {
            if (!isTouchingSprite(at, cell)) {
                continue;
            }
            // Done before the delegate is asked, so it holds even when the delegate refuses the
            // pair.
            setTapDetected(false);
            if (inteligentDelegate_->inteligentSpriteEnableTouch(this, sprite, cell)) {
                // The targets are stored and retained before the focus callback, which may change
                // the view.
                targetSprite_ = sprite;
                targetCell_ = cell;
                sprite->retain();
                cell->retain();
                inteligentDelegate_->inteligentSpriteStateOnFocus(this, sprite, cell);
                return;
            }
        }
    }
}

void SPCollectionView::routeTouchEnded(engine::Touch* touch) {
    engine::Sprite* sprite = keptThisFrame(targetSprite_);
    SPCollectionViewCell* cell = keptThisFrame(targetCell_);
    // Losing focus is reported for each end that still has a target, ahead of a possible
    // selection.
    inteligentDelegate_->inteligentSpriteStateLooseFocus(this, sprite, cell);
    // On a visible width of 1000 the press may end up to 25 from its start and still select,
    // provided it ends on the sprite.
    const float reach =
        SELECT_DISTANCE_SHARE * engine::Director::getInstance().getVisibleSize().width;
    if (isTouchingSprite(touch->getLocation(), sprite) &&
        touch->getStartLocation().distance(touch->getLocation()) <= reach) {
        inteligentDelegate_->inteligentSpriteStateOnDidSelect(this, sprite, cell);
    }
}

// May be called with no targets set, and setting both to null makes a second call harmless.
void SPCollectionView::clearTargets() {
    if (targetSprite_ != nullptr) {
        targetSprite_->release();
    }
    if (targetCell_ != nullptr) {
        targetCell_->release();
    }
    targetSprite_ = nullptr;
    targetCell_ = nullptr;
}

// Requires the node to be running and visible with all its ancestors, so sprites in cells hidden
// by the visibility pass get no touches.
bool SPCollectionView::isShownInView(const engine::Node* node) const {
    if (!node->isRunning()) {
        return false;
    }
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}
