#pragma once

#include "Space/Views/SPScrollView.h"

#include <vector>

class SPTableViewCell;
class SPTableViewDelegate;

// A vertical scroll view of full-width rows, each as tall as the delegate says, stacked
// from the top section by section. Rows out of view are hidden (checked every 0.05 s).
class SPTableView : public SPScrollView {
public:
    static SPTableView* createWithSize(const engine::Size& size);
    ~SPTableView() override;

    SPTableViewDelegate* getTableViewDelegate() const { return delegate_; }
    void setTableViewDelegate(SPTableViewDelegate* delegate) { delegate_ = delegate; }
    // A copy, in the order the cells were added.
    std::vector<SPTableViewCell*> getCells() const { return cells_; }

    // Drops every cell and stacks the rows again from the delegate.
    void reloadData();
    // The height of all rows, at least the view's.
    float getContainerSizeByData();
    // Sizes nothing: the row height comes with the layout. Adds the cell to the container when
    // it has no parent and lists it; null is ignored.
    void addCell(SPTableViewCell* cell);
    // The first listed cell with these indices, or null.
    SPTableViewCell* dequeCellForRow(int section, int row) const;
    void visibilityUpdate();

protected:
    SPTableView() = default;

private:
    void dropCells();

    SPTableViewDelegate* delegate_ = nullptr;
    // Holds a reference to each cell.
    std::vector<SPTableViewCell*> cells_;
};
