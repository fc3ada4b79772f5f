/*
 * Supplies a collection view with made-up cells and puts such a view on the test scene. A test
 * fills `source` first and then calls makeView, which hands over the delegate before reloadData.
 * The view then calls back into the source for counts, sizes and cells, and reports which cells
 * come and go. The source records those reports, so a test can compare them with the cells' own
 * visibility.
 */
#pragma once

#include "support/SceneTestSupport.h"

#include "Space/Views/SPCollectionView.h"
#include "Space/Views/SPCollectionViewCell.h"
#include "Space/Views/SPCollectionViewDelegate.h"

#include <set>
#include <utility>
#include <vector>

// A data source of plain cells; `sections` holds the number of items of each. Each cell
// carries a "button": a plain child sprite in its middle.
class GridSource : public SPCollectionViewDelegate {
public:
    static constexpr int BUTTON_TAG = 7;
    static constexpr float BUTTON_SIDE = 100;

    int getNumberOfSections(SPCollectionView*) override {
        return static_cast<int>(sections.size());
    }
    int getNumberOfItems(SPCollectionView*, int section) override { return sections[section]; }
    engine::Size getCellSize(SPCollectionView*) override { return cellSize; }
    SPCollectionViewCell* getCellItem(SPCollectionView* view, int section, int item) override {
        // A cell the view already holds for this index is reused, so `created` counts only cells
        // really built and stays still when nothing is rebuilt.
        if (SPCollectionViewCell* cell = view->dequeCellItem(section, item)) {
            return cell;
        }
        SPCollectionViewCell* cell = SPCollectionViewCell::create();
        view->addCell(cell);
        auto* button = engine::Sprite::create();
        button->setTextureRect(engine::Rect(0, 0, BUTTON_SIDE, BUTTON_SIDE));
        // In the default 360 x 360 cell the centre is (180, 180), so the button covers 130 to 230
        // on both axes and leaves a border that belongs to the cell alone.
        button->setPosition(cellSize.width / 2, cellSize.height / 2);
        cell->addChild(button, 0, BUTTON_TAG);
        // Presses on the sprite reach the SPInteligentSpritesDelegate only for sprites registered
        // with the view.
        view->addInteligentSprite(button);
        ++created;
        return cell;
    }
    float getSeperatorBefore(SPCollectionView*, int) override { return before; }
    float getSeperatorAfter(SPCollectionView*, int) override { return after; }
    void didBecomeVisible(SPCollectionView*, int section, int item) override {
        // Each report moves the index pair from one set to the other, so no pair is in both; a
        // cell never reported on is in neither.
        shown.insert({section, item});
        hidden.erase({section, item});
    }
    void didBecomeUnVisible(SPCollectionView*, int section, int item) override {
        hidden.insert({section, item});
        shown.erase({section, item});
    }

    std::vector<int> sections;
    engine::Size cellSize{360, 360};
    float before = 0;
    float after = 0;
    int created = 0;
    std::set<std::pair<int, int>> shown;
    std::set<std::pair<int, int>> hidden;
};

// A collection view of 720 x 800 standing on y = 240 of a 720 x 1280 screen.
class CollectionTest : public SceneTest {
protected:
    static constexpr float VIEW_BOTTOM = 240;

    SPCollectionView*
    makeView(engine::Size size = {720, 800},
             SPSCROLLVIEW::DIRECTION direction = SPSCROLLVIEW::DIRECTION_VERTICAL) {
        SPCollectionView* view = SPCollectionView::createWithSize(size);
        view->setAnchorPoint({0, 0});
        view->setPosition(0, VIEW_BOTTOM);
        view->setDirection(direction);
        view->setCollectionViewDelegate(&source);
        scene->addChild(view);
        // The delegate and direction must be set by now: a reload without a delegate builds no
        // cells.
        view->reloadData();
        driver.step(4);
        return view;
    }

    // A cell's position is its centre in the scrolled container, so the result changes as the list
    // moves. The cell must have a parent.
    static engine::Vec2 worldCentreOf(SPCollectionViewCell* cell) {
        return cell->getParent()->convertToWorldSpace(cell->getPosition());
    }

    // The view is given this member's address. TearDown resets the director before the fixture's
    // members are destroyed.
    GridSource source;
};
