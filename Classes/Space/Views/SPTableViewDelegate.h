#pragma once

class SPTableView;
class SPTableViewCell;

// The data source of a table view. `getCellForRow` never returns null: it first asks the
// view's `dequeCellForRow` for a cell it already holds, otherwise creates one and hands it
// to `addCell`.
class SPTableViewDelegate {
public:
    virtual ~SPTableViewDelegate() = default;
    virtual int getNumberOfSections(SPTableView*) { return 1; }
    virtual int getNumberOfRows(SPTableView* view, int section) = 0;
    virtual float getRowHeight(SPTableView* view, int section, int row) = 0;
    virtual SPTableViewCell* getCellForRow(SPTableView* view, int section, int row) = 0;
    virtual void willDeleteCell(SPTableView*, SPTableViewCell*) {}
    virtual void didBecomeVisible(SPTableView*, int, int) {}
    virtual void didBecomeUnVisible(SPTableView*, int, int) {}
};
