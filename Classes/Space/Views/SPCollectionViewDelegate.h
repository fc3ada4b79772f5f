#pragma once

#include "engine/Size.h"

class SPCollectionView;
class SPCollectionViewCell;

// The data source of a collection view. `getCellItem` never returns null: it first asks the
// view's `dequeCellItem` for a cell it already holds, otherwise creates one and hands it to
// `addCell`.
class SPCollectionViewDelegate {
public:
    virtual ~SPCollectionViewDelegate() = default;
    virtual int getNumberOfSections(SPCollectionView* view) = 0;
    virtual int getNumberOfItems(SPCollectionView* view, int section) = 0;
    virtual engine::Size getCellSize(SPCollectionView* view) = 0;
    virtual SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) = 0;
    virtual void willDeleteCell(SPCollectionView*, SPCollectionViewCell*) {}
    virtual float getSeperatorBefore(SPCollectionView*, int) { return 0; }
    virtual float getSeperatorAfter(SPCollectionView*, int) { return 0; }
    virtual void didBecomeVisible(SPCollectionView*, int, int) {}
    virtual void didBecomeUnVisible(SPCollectionView*, int, int) {}
};
