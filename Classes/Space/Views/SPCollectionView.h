#pragma once

#include "Space/Views/SPScrollView.h"

#include <functional>
#include <memory>
#include <vector>

class SPCollectionViewCell;
class SPCollectionViewDelegate;
class SPInteligentSpritesDelegate;

// A scroll view whose container holds equal cells laid out row by row from the top (column
// by column from the left when horizontal), supplied by a data-source delegate. Cells out
// of view are hidden (checked every 0.05 s). The view claims every touch itself and routes
// it to the registered touchable sprites of its cells, and it removes one cell with an
// animation that closes the gap.
class SPCollectionView : public SPScrollView {
public:
    static SPCollectionView* createWithSize(const engine::Size& size);
    ~SPCollectionView() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    SPCollectionViewDelegate* getCollectionViewDelegate() const { return collectionDelegate_; }
    void setCollectionViewDelegate(SPCollectionViewDelegate* delegate) {
        collectionDelegate_ = delegate;
    }
    SPInteligentSpritesDelegate* getInteligentSpritesDelegate() const {
        return inteligentDelegate_;
    }
    void setInteligentSpritesDelegate(SPInteligentSpritesDelegate* delegate) {
        inteligentDelegate_ = delegate;
    }
    // Copies, in the order they were added.
    std::vector<SPCollectionViewCell*> getCells() const { return cells_; }
    std::vector<engine::Sprite*> getInteligentSprites() const { return inteligentSprites_; }
    SPCollectionViewCell* getInteligentTargetCell() const { return targetCell_; }
    engine::Sprite* getInteligentTargetSprite() const { return targetSprite_; }
    bool getCellsAutoVisibility() const { return cellsAutoVisibility_; }
    void setCellsAutoVisibility(bool automatic) { cellsAutoVisibility_ = automatic; }

    // Drops every cell and builds the grid again from the delegate. Ends a removal that is
    // still animating, so touches come back.
    void reloadData();
    // The content height the data needs (width when horizontal), at least the view's.
    float getContainerSizeByData();
    // Animated: the cell shrinks away while the later cells glide into the gap; touches on
    // the view are off meanwhile. Not animated: reloads. The completion runs once at the end.
    void deleteCellAtIndex(int section, int item, bool animated,
                           const std::function<void()>& completion);
    bool isRemovingCell() const { return removal_ != nullptr; }

    // Sizes the cell from the delegate, hides it, adds it to the container when it has no
    // parent and lists it. Null is ignored.
    void addCell(SPCollectionViewCell* cell);
    // The first listed cell with these indices, or null.
    SPCollectionViewCell* dequeCellItem(int section, int item) const;
    SPCollectionViewCell* getCellAt(int section, int item) const;

    // Listed once however often added.
    void addInteligentSprite(engine::Sprite* sprite);
    void removeInteligentSprite(engine::Sprite* sprite);
    // The world point lies in the sprite's bounding-box size centred on its world position.
    bool isTouchingSprite(engine::Vec2 worldPoint, engine::Sprite* sprite) const;

    // Shows the cells that reach into the view and hides the others.
    void visibilityUpdate();

protected:
    SPCollectionView() = default;

private:
    struct Removal;
    struct Grid;

    Grid gridFor(engine::Size cellSize) const;
    void layOutVertically(const Grid& grid);
    void layOutHorizontally(const Grid& grid);
    void placeCell(SPCollectionViewCell* cell, int section, int item, int items);
    void dropCells();
    void endRemoval();
    void removalStepDone(const std::shared_ptr<Removal>& removal);
    void finishRemoval(const std::shared_ptr<Removal>& removal);
    void routeTouchBegan(engine::Touch* touch);
    void routeTouchEnded(engine::Touch* touch);
    void clearTargets();
    bool isShownInView(const engine::Node* node) const;
    void dropInteligentSpritesOf(const engine::Node* cell);

    SPCollectionViewDelegate* collectionDelegate_ = nullptr;
    SPInteligentSpritesDelegate* inteligentDelegate_ = nullptr;
    // Both lists hold a reference to each entry.
    std::vector<SPCollectionViewCell*> cells_;
    std::vector<engine::Sprite*> inteligentSprites_;
    SPCollectionViewCell* targetCell_ = nullptr;
    engine::Sprite* targetSprite_ = nullptr;
    bool cellsAutoVisibility_ = true;
    std::shared_ptr<Removal> removal_;
};
