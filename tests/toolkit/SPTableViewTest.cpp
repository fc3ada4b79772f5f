/*
 * Lays out a table view from a fixed row source and checks where the cells land and which of them
 * show. Reloading the view builds the cells through the source, and the test then reads them once
 * as a list of pointers. Scrolling is judged on that same list, so a cell has to keep standing for
 * its row while the view moves.
 */
#include "support/SceneTestSupport.h"

#include "Space/Views/SPTableView.h"
#include "Space/Views/SPTableViewCell.h"
#include "Space/Views/SPTableViewDelegate.h"

#include <vector>

namespace {

// Two sections of rows 100, 300 and 200 points tall, repeated.
class RowSource : public SPTableViewDelegate {
public:
    int getNumberOfSections(SPTableView*) override { return 2; }
    int getNumberOfRows(SPTableView*, int section) override { return section == 0 ? 6 : 3; }
    float getRowHeight(SPTableView*, int, int row) override { return HEIGHTS[row % 3]; }
    SPTableViewCell* getCellForRow(SPTableView* view, int section, int row) override {
        if (SPTableViewCell* cell = view->dequeCellForRow(section, row)) {
            return cell;
        }
        SPTableViewCell* cell = SPTableViewCell::create();
        view->addCell(cell);
        return cell;
    }
    static constexpr float HEIGHTS[3] = {100, 300, 200};
};

class TableViewTest : public SceneTest {};

TEST_F(TableViewTest, RowsStackFromTheTopAndHideOutOfView) {
    RowSource source;
    SPTableView* view = SPTableView::createWithSize({600, 500});
    view->setAnchorPoint({0, 0});
    view->setTableViewDelegate(&source);
    scene->addChild(view);
    view->reloadData();
    // Six rows in section 0 make two rounds of 100 + 300 + 200 and three rows in section 1 make
    // one more, so 3 * 600 = 1800.
    const float total = 3 * 600;
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, total);

    std::vector<SPTableViewCell*> cells = view->getCells();
    ASSERT_EQ(cells.size(), 9u);
    float top = total;
    for (SPTableViewCell* cell : cells) {
        const float height = RowSource::HEIGHTS[cell->getRowIndex() % 3];
        // Positions count up from the container's bottom: row 0 is centred at 1800 - 50 = 1750,
        // row 1 at 1700 - 150 = 1550.
        EXPECT_EQ(cell->getPosition(), engine::Vec2(300, top - height / 2));
        EXPECT_EQ(cell->getContentSize(), engine::Size(600, height));
        top -= height;
    }
    EXPECT_TRUE(cells[0]->isFirstInSection());
    EXPECT_TRUE(cells[5]->isLastInSection());
    EXPECT_EQ(cells[6]->getSectionIndex(), 1);

    // Scrolled 10 points in, the view shows 10 to 510 points from the top: rows 0 to 2.
    struct Window {
        float scrolled;
        std::vector<bool> shown;
    };
    for (const Window& window :
         {Window{10, {1, 1, 1, 0, 0, 0, 0, 0, 0}}, Window{710, {0, 0, 0, 0, 1, 1, 1, 0, 0}},
          Window{1310, {0, 0, 0, 0, 0, 0, 0, 1, 1}}}) {
        // The argument is the depth of the view's lower edge, its own 500 points plus the scrolled
        // distance. At 710 the span 710 to 1210 meets rows 4 (700 to 1000), 5 (1000 to 1200) and 6
        // (1200 to 1300).
        view->scrollToHeight(500 + window.scrolled);
        driver.advance(0.05f);
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->isVisible(), window.shown[i]) << window.scrolled << " row " << i;
        }
    }
}

} // namespace
