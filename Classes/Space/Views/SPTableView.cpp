/*
 * Turns the row counts and heights a delegate gives into a column of cells and keeps those outside
 * the view hidden. reloadData sizes the container and places the cells hidden; from then on a
 * timer runs visibilityUpdate, which shows or hides them as the container moves. The delegate has
 * to be set before reloadData, and cells enter the list through addCell, which takes one reference
 * per entry.
 */
#include "Space/Views/SPTableView.h"

#include "Space/Views/SPTableViewCell.h"
#include "Space/Views/SPTableViewDelegate.h"

#include "engine/Log.h"

#include <algorithm>

namespace {

constexpr float TABLE_VISIBILITY_INTERVAL = 0.05f;
const char* const TABLE_VISIBILITY_KEY = "visibilityUpdate";

} // namespace

SPTableView* SPTableView::createWithSize(const engine::Size& size) {
    auto* view = new SPTableView();
    return engine::autoreleasedOrNull(view, view->initWithSize(size));
}

SPTableView::~SPTableView() {
    for (SPTableViewCell* cell : cells_) {
        cell->release();
    }
}

float SPTableView::getContainerSizeByData() {
    if (delegate_ == nullptr) {
        return getViewSize().height;
    }
    float height = 0;
    const int sections = delegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        const int rows = delegate_->getNumberOfRows(this, section);
        for (int row = 0; row < rows; ++row) {
            height += delegate_->getRowHeight(this, section, row);
        }
    }
    return std::max(height, getViewSize().height);
}

void SPTableView::reloadData() {
    if (delegate_ == nullptr) {
        engine::log("Could not load tableview, no delegate assigned");
        return;
    }
    dropCells();
    const float width = getViewSize().width;
    const float height = getContainerSizeByData();
    setContainerSize({width, height});
    // Rows are placed from the container's top edge downwards, with y growing upwards. In a view
    // 800 high, rows of 100 and 200 give a height of 800, so their centres land at 750 and 600 and
    // the spare space stays below them.
    float top = height;
    const int sections = delegate_->getNumberOfSections(this);
    for (int section = 0; section < sections; ++section) {
        const int rows = delegate_->getNumberOfRows(this, section);
        for (int row = 0; row < rows; ++row) {
            const float rowHeight = delegate_->getRowHeight(this, section, row);
            if (SPTableViewCell* cell = delegate_->getCellForRow(this, section, row)) {
                cell->setTextureRect(engine::Rect(0, 0, width, rowHeight));
                cell->setSectionIndex(section);
                cell->setRowIndex(row);
                cell->setRowsInSection(rows);
                cell->updateContent();
                // Starting hidden makes the first visibilityUpdate see a change for each cell in
                // view and report it through didBecomeVisible.
                cell->setVisible(false);
                cell->setPosition(width / 2, top - rowHeight / 2);
            }
            // Moves down even when the delegate gave no cell, so the rows below keep their places.
            top -= rowHeight;
        }
    }
    schedule([this](float) { visibilityUpdate(); }, TABLE_VISIBILITY_INTERVAL,
             TABLE_VISIBILITY_KEY);
}

void SPTableView::dropCells() {
    // The list is emptied before the delegate hears of any cell, so a dequeCellForRow call from
    // willDeleteCell finds none of the cells being dropped. The list's reference keeps each cell
    // alive until its release.
    const std::vector<SPTableViewCell*> cells = std::move(cells_);
    cells_.clear();
    for (SPTableViewCell* cell : cells) {
        delegate_->willDeleteCell(this, cell);
        cell->removeFromParent(true);
        cell->release();
    }
}

void SPTableView::addCell(SPTableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    if (cell->getParent() == nullptr) {
        getContainer()->addChild(cell);
    }
    cell->retain();
    cells_.push_back(cell);
}

SPTableViewCell* SPTableView::dequeCellForRow(int section, int row) const {
    const auto found = std::find_if(cells_.begin(), cells_.end(), [&](SPTableViewCell* cell) {
        return cell->getSectionIndex() == section && cell->getRowIndex() == row;
    });
    return found != cells_.end() ? *found : nullptr;
}

void SPTableView::visibilityUpdate() {
    if (delegate_ == nullptr) {
        return;
    }
    // The delegate may reload the table from the callbacks below, which releases the cells. The
    // extra reference, given back by the autorelease pool, keeps the pointers in the copied list
    // valid until the loop ends.
    for (SPTableViewCell* cell : getCells()) {
        cell->retain();
        cell->autorelease();
    }
    for (SPTableViewCell* cell : getCells()) {
        const bool inView = reachesIntoView(cell);
        if (inView != cell->isVisible()) {
            cell->setVisible(inView);
            if (inView) {
                delegate_->didBecomeVisible(this, cell->getSectionIndex(), cell->getRowIndex());
            } else {
                delegate_->didBecomeUnVisible(this, cell->getSectionIndex(), cell->getRowIndex());
            }
        }
    }
}
