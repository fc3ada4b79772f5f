/*
 * Stores a cell's place within its section and derives from it whether the cell opens or closes
 * that section.
 */
#pragma once

#include "Space/Views/SPTableViewCell.h"

// A cell of a grid: its item within its section.
class SPCollectionViewCell : public SPTableViewCell {
public:
    static SPCollectionViewCell* create();

    bool isFirstInSection() const override { return itemIndex_ == 0; }
    // Needs both setters to have run: with 5 items, index 4 is last because 5 == 4 + 1.
    bool isLastInSection() const override { return itemsInSection_ == itemIndex_ + 1; }
    virtual int getItemIndex() const { return itemIndex_; }
    virtual void setItemIndex(int index) { itemIndex_ = index; }
    virtual int getItemsInSection() const { return itemsInSection_; }
    virtual void setItemsInSection(int items) { itemsInSection_ = items; }

protected:
    SPCollectionViewCell() = default;

private:
    // Starts at -1 so that a cell without an index does not count as first.
    int itemIndex_ = -1;
    int itemsInSection_ = 0;
};
