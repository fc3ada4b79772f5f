/*
 * Checks how a collection view lays out, shows, presses and removes its cells, using the grid
 * source and fixture shared with it. Tables of cases feed the parameterised tests for layout,
 * button presses and animated removal, while single tests cover special settings. The tests set
 * the source's counts before a reload or removal, then move the view with scroll calls or
 * simulated touches and step the clock by hand. Results are read from the view's cells, its
 * container and the recorded callbacks.
 */
#include "CollectionTestSupport.h"

#include "Space/Views/SPInteligentSpritesDelegate.h"

#include <string>

namespace {

// The expected centre of one cell in the container's coordinates, where y grows upward from the
// container's bottom edge.
struct Place {
    int section, item;
    float x, y;
};

// One grid with its expected result. `extent` is the container's length along the scroll
// direction, and `places` names only the cells worth checking.
struct LayoutCase {
    std::string name;
    SPSCROLLVIEW::DIRECTION direction;
    engine::Size view;
    engine::Size cell;
    std::vector<int> sections;
    float before, after;
    float extent;
    std::vector<Place> places;
};

// gtest prints a parameter through this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const LayoutCase& layout) {
    return out << layout.name;
}

// Vertical rows are counted down from the top of the extent. Five 360-point cells in two columns
// need three rows, 1080 points, so the first centre lies at 1080 - 180 = 900. With separators the
// extent is 760: the first row is centred at 760 - 50 - 100 = 610, and the second section's at 760
// - 480 - 50 - 100 = 130. Horizontal lists fill each column downward before starting the next.
const LayoutCase LAYOUTS[] = {
    {"TwoColumnsFiveItemsThreeRows",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 800},
     {360, 360},
     {5},
     0,
     0,
     1080,
     {{0, 0, 180, 900}, {0, 1, 540, 900}, {0, 2, 180, 540}, {0, 4, 180, 180}}},
    {"SectionsWithSeparatorsStartOnANewRow",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 600},
     {240, 200},
     {4, 2},
     50,
     30,
     50 + 400 + 30 + 50 + 200 + 30,
     {{0, 0, 120, 610}, {0, 2, 600, 610}, {0, 3, 120, 410}, {1, 0, 120, 130}, {1, 1, 360, 130}}},
    {"ShortContentIsTheViewHeight",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 800},
     {360, 360},
     {1},
     0,
     0,
     800,
     {{0, 0, 180, 620}}},
    {"OneColumnIsCentred",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 800},
     {500, 300},
     {3},
     0,
     0,
     900,
     {{0, 0, 360, 750}, {0, 2, 360, 150}}},
    {"CellWiderThanTheViewStillGetsARow",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 800},
     {900, 400},
     {3},
     0,
     0,
     1200,
     {{0, 1, 360, 600}}},
    {"HorizontalFillsColumnsFromTheLeft",
     SPSCROLLVIEW::DIRECTION_HORIZONTAL,
     {500, 400},
     {200, 200},
     {5},
     0,
     0,
     600,
     {{0, 0, 100, 300}, {0, 1, 100, 100}, {0, 2, 300, 300}, {0, 4, 500, 300}}},
    {"HorizontalSingleRowIsCentred",
     SPSCROLLVIEW::DIRECTION_HORIZONTAL,
     {500, 400},
     {200, 300},
     {3},
     0,
     0,
     600,
     {{0, 0, 100, 200}, {0, 2, 500, 200}}},
};

class CollectionLayoutTest : public CollectionTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CollectionLayoutTest, CellsFillRowsFromTheTop) {
    const LayoutCase& layout = GetParam();
    source.sections = layout.sections;
    source.cellSize = layout.cell;
    source.before = layout.before;
    source.after = layout.after;
    SPCollectionView* view = makeView(layout.view, layout.direction);
    // The length computed from the data and the size the container really got are compared
    // separately, as either could be wrong alone.
    EXPECT_FLOAT_EQ(view->getContainerSizeByData(), layout.extent);
    const engine::Size content = view->getContainer()->getContentSize();
    EXPECT_FLOAT_EQ(view->isDirectionVertical() ? content.height : content.width, layout.extent);
    for (const Place& place : layout.places) {
        SPCollectionViewCell* cell = view->getCellAt(place.section, place.item);
        // A missing cell ends this case here, before the pointer is used.
        ASSERT_NE(cell, nullptr) << place.section << "/" << place.item;
        EXPECT_EQ(cell->getPosition(), engine::Vec2(place.x, place.y))
            << place.section << "/" << place.item;
        EXPECT_EQ(cell->getContentSize(), layout.cell);
        EXPECT_EQ(cell->getItemsInSection(), layout.sections[place.section]);
    }
}

// gtest builds test names from these strings, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Layouts, CollectionLayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto& test) { return test.param.name; });

TEST_F(CollectionTest, WithoutADelegateNothingIsBuilt) {
    SPCollectionView* view = SPCollectionView::createWithSize({720, 800});
    scene->addChild(view);
    view->reloadData();
    EXPECT_TRUE(view->getCells().empty());
    // With no data the length falls back to the height of the view.
    EXPECT_FLOAT_EQ(view->getContainerSizeByData(), 800);
}

// 200 cells of 360 x 360 in two columns: the view (world y 240 to 1040), scrolled 10
// points into a row, reaches into that row and the two below it.
TEST_F(CollectionTest, OnlyCellsInViewAreShownWhileScrollingALongList) {
    source.sections = {200};
    SPCollectionView* view = makeView();
    ASSERT_EQ(source.created, 200);
    const std::vector<SPCollectionViewCell*> cells = view->getCells();
    // The jumps go far down and back up, and no two successive stops share a row, so every cell
    // shown before must be hidden again.
    for (int firstRow : {0, 10, 57, 97, 3}) {
        // The height is measured from the top of the content to the lower edge of the view. For
        // row 57 it is 21330, so the view starts at 20530, inside the row beginning at 20520, and
        // ends inside row 59: items 114 to 119.
        view->scrollToHeight(800 + 360.0f * firstRow + 10);
        driver.advance(0.05f);
        std::set<std::pair<int, int>> expected;
        for (int item = 2 * firstRow; item < 2 * firstRow + 6 && item < 200; ++item) {
            expected.insert({0, item});
        }
        std::set<std::pair<int, int>> visible;
        for (SPCollectionViewCell* cell : view->getCells()) {
            if (cell->isVisible()) {
                visible.insert({cell->getSectionIndex(), cell->getItemIndex()});
            }
        }
        EXPECT_EQ(visible, expected) << "rows from " << firstRow;
        // Entries leave `shown` only through didBecomeUnVisible, so equality here also proves that
        // the hide reports arrived.
        EXPECT_EQ(source.shown, expected) << "reported shown from row " << firstRow;
    }
    EXPECT_EQ(view->getCells(), cells) << "scrolling keeps the same cells";
    EXPECT_EQ(source.created, 200);
    // Item 42 is far outside the rows now in view, yet its cell is still held and handed back.
    EXPECT_EQ(view->dequeCellItem(0, 42), cells[42]);
}

TEST_F(CollectionTest, WithoutAutoVisibilityEveryCellIsShownAtOnce) {
    source.sections = {30};
    SPCollectionView* view = SPCollectionView::createWithSize({720, 800});
    view->setCollectionViewDelegate(&source);
    // The switch is set before the reload, which is why makeView is not used. Thirty items make 15
    // rows, 5400 points in a view of 800, so most of the cells lie outside it and are shown all
    // the same.
    view->setCellsAutoVisibility(false);
    scene->addChild(view);
    view->reloadData();
    for (SPCollectionViewCell* cell : view->getCells()) {
        EXPECT_TRUE(cell->isVisible());
    }
    EXPECT_EQ(source.shown.size(), 30u);
}

// Keeps what the view reports about buttons: the item in focus, or -1 for none, how often focus
// was lost, and each selected item in order.
class PressRecorder : public SPInteligentSpritesDelegate {
public:
    void inteligentSpriteStateOnFocus(SPCollectionView*, engine::Sprite*,
                                      SPCollectionViewCell* cell) override {
        focused = cell->getItemIndex();
    }
    void inteligentSpriteStateLooseFocus(SPCollectionView*, engine::Sprite*,
                                         SPCollectionViewCell*) override {
        focused = -1;
        ++focusLost;
    }
    void inteligentSpriteStateOnDidSelect(SPCollectionView*, engine::Sprite*,
                                          SPCollectionViewCell* cell) override {
        selected.push_back(cell->getItemIndex());
    }
    int focused = -1;
    int focusLost = 0;
    std::vector<int> selected;
};

struct Press {
    std::string name;
    // Where the finger lands, measured from the middle of the button, which extends 50 points each
    // way.
    engine::Vec2 fromButtonCentre;
    // Movement up to the release. A press selects only if it stays within 18 points and ends on
    // the button: 17 passes; from -45 a travel of 40 ends on the button but is too long; from 40 a
    // travel of 15 is short enough but ends at 55, off the button.
    engine::Vec2 travel;
    bool selects;
    bool focuses;
};

std::ostream& operator<<(std::ostream& out, const Press& press) {
    return out << press.name;
}

// 2.5 % of the 720-point screen is 18 points.
const Press PRESSES[] = {
    {"StillPressSelects", {0, 0}, {0, 0}, true, true},
    {"SmallWobbleSelects", {10, 10}, {0, 17}, true, true},
    {"TravelBeyondTheReachDoesNotSelect", {0, -45}, {0, 40}, false, true},
    {"ReleaseOffTheButtonDoesNotSelect", {40, 0}, {15, 0}, false, true},
    {"PressBesideTheButtonIsNoPress", {70, 0}, {0, 0}, false, false},
};

class CellButtonPressTest : public CollectionTest, public ::testing::WithParamInterface<Press> {};

// The list is flicked; while it still runs a finger lands on the button of the cell that is
// under it at that moment.
TEST_P(CellButtonPressTest, AButtonInAMovingListTakesThePress) {
    const Press& press = GetParam();
    source.sections = {60};
    SPCollectionView* view = makeView();
    PressRecorder recorder;
    view->setInteligentSpritesDelegate(&recorder);
    // The flick covers 150 points in five moves, one frame apart, which gives the list a speed to
    // keep after the release.
    driver.touchBegan({360, 300});
    for (int move = 1; move <= 5; ++move) {
        driver.step();
        driver.touchMoved({360, 300 + 30.0f * move});
    }
    driver.touchEnded({360, 450});
    driver.step(12);
    // If the list had already stopped, the rest would only test a press on a resting list.
    ASSERT_GT(view->getScrollSpeed().length(), 1) << "the list is still moving";

    SPCollectionViewCell* target = nullptr;
    for (SPCollectionViewCell* cell : view->getCells()) {
        // Takes the left-column cell nearest the middle of the view, 240 + 400 = 640. Rows are 360
        // apart, so at most one centre lies within 180 of it.
        if (cell->isVisible() && worldCentreOf(cell).x < 360 &&
            std::abs(worldCentreOf(cell).y - 640) < 180) {
            target = cell;
        }
    }
    ASSERT_NE(target, nullptr);
    // The button sits in the middle of its cell, so the cell's centre is also the button's. It is
    // read right before the touch, with no frame between for the list to move on.
    const engine::Vec2 start = worldCentreOf(target) + press.fromButtonCentre;
    driver.touchBegan(start);
    // Focus has to come with the touch itself, before another frame runs.
    EXPECT_EQ(recorder.focused, press.focuses ? target->getItemIndex() : -1);
    driver.step();
    if (press.travel != engine::Vec2::ZERO) {
        driver.touchMoved(start + press.travel * 0.5f);
        driver.step();
        driver.touchMoved(start + press.travel);
    }
    driver.touchEnded(start + press.travel);
    EXPECT_EQ(recorder.selected,
              press.selects ? std::vector<int>{target->getItemIndex()} : std::vector<int>{});
    EXPECT_EQ(recorder.focused, -1) << "the button lost its focus";
    // Focus may go during the travel or at the release, but it must be reported lost exactly once.
    EXPECT_EQ(recorder.focusLost, press.focuses ? 1 : 0);
    EXPECT_EQ(view->getInteligentTargetCell(), nullptr);
    // Checked only for presses without travel, since a moving finger may give the list a speed of
    // its own. The press beside the button is included, so catching the list does not depend on
    // hitting a button.
    if (press.travel == engine::Vec2::ZERO) {
        driver.step();
        EXPECT_EQ(view->getScrollSpeed(), engine::Vec2::ZERO) << "the press caught the list";
    }
    // The recorder is a local that ends with this test, while the view lives on until TearDown, so
    // the view must let go of it first.
    view->setInteligentSpritesDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Presses, CellButtonPressTest, ::testing::ValuesIn(PRESSES),
                         [](const auto& test) { return test.param.name; });

TEST_F(CollectionTest, AHiddenButtonTakesNoPress) {
    source.sections = {4};
    SPCollectionView* view = makeView();
    PressRecorder recorder;
    view->setInteligentSpritesDelegate(&recorder);
    SPCollectionViewCell* cell = view->getCellAt(0, 0);
    // Only the button is hidden; the cell stays visible, and the tap lands exactly where the
    // button would be.
    cell->getChildByTag(GridSource::BUTTON_TAG)->setVisible(false);
    driver.tap(worldCentreOf(cell));
    EXPECT_TRUE(recorder.selected.empty());
    view->setInteligentSpritesDelegate(nullptr);
}

// `removed` is an index into a single section, and `scrolledTo` is the height passed to
// scrollToHeight before the removal.
struct Removal {
    std::string name;
    int items;
    int removed;
    float scrolledTo;
};

std::ostream& operator<<(std::ostream& out, const Removal& removal) {
    return out << removal.name;
}

// Five items take three rows, 1080 points, and a height of 800 shows their top. Twenty-one items
// take 11 rows, 3960 points, so 3960 is the very bottom. Removing item 20 there drops a whole row
// and leaves 3600, so the container has to move back into its limits.
const Removal REMOVALS[] = {
    {"First", 5, 0, 800},
    {"Middle", 5, 2, 800},
    {"Last", 5, 4, 800},
    {"MiddleOfALongListScrolledDown", 21, 9, 2000},
    {"LastOfALongListAtTheBottom", 21, 20, 3960},
};

class CellRemovalTest : public CollectionTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(CellRemovalTest, TheGapClosesAndTouchesComeBack) {
    const Removal& removal = GetParam();
    source.sections = {removal.items};
    SPCollectionView* view = makeView();
    view->scrollToHeight(removal.scrolledTo);
    driver.step(4);
    std::vector<SPCollectionViewCell*> kept = view->getCells();
    SPCollectionViewCell* gone = kept[removal.removed];
    // The extra reference lets the test look at the removed cell after the view has dropped it; it
    // is released once its parent has been checked.
    gone->retain();
    kept.erase(kept.begin() + removal.removed);

    // The source must already report the smaller count, since the view takes its numbers from
    // there.
    source.sections = {removal.items - 1};
    int completions = 0;
    view->deleteCellAtIndex(0, removal.removed, true, [&] { ++completions; });
    driver.touchBegan({360, 640});
    EXPECT_FALSE(view->getIsTouching()) << "no touches while cells move";
    driver.touchEnded({360, 640});
    // After 0.2 seconds the animation must still be running; 1.5 seconds more are enough to finish
    // it, and the callback must come once.
    driver.advance(0.2f);
    EXPECT_EQ(completions, 0);
    driver.advance(1.5f);

    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(view->isRemovingCell());
    EXPECT_TRUE(view->getTouchEnabled());
    EXPECT_FALSE(view->getDisableContentUpdate());
    EXPECT_EQ(gone->getParent(), nullptr);
    gone->release();
    // The survivors must be the same cell objects in the same order, not rebuilt ones.
    EXPECT_EQ(view->getCells(), kept);

    // Where a fresh layout of the remaining items puts them.
    const float extent = view->getContainerSizeByData();
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height, extent);
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i]->getItemIndex(), static_cast<int>(i));
        EXPECT_EQ(kept[i]->getItemsInSection(), removal.items - 1);
        EXPECT_NEAR(kept[i]->getPositionX(), i % 2 == 0 ? 180 : 540, 0.01f);
        // Integer division gives the row. With four items left the extent is the view's 800, so
        // item 3 belongs in row 1 at (540, 800 - 180 - 360 = 260).
        EXPECT_NEAR(kept[i]->getPositionY(), extent - 180 - 360.0f * (i / 2), 0.01f);
    }
    // After the content shrinks the container must still lie between its two scroll limits, give
    // or take half a point.
    EXPECT_GE(view->getContainer()->getPositionY(), view->getMaxTop() - 0.5f);
    EXPECT_LE(view->getContainer()->getPositionY(), view->getMaxBottom() + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Removals, CellRemovalTest, ::testing::ValuesIn(REMOVALS),
                         [](const auto& test) { return test.param.name; });

TEST_F(CollectionTest, RemovingWithoutAnimationReloadsAtOnce) {
    source.sections = {5};
    SPCollectionView* view = makeView();
    source.sections = {4};
    int completions = 0;
    view->deleteCellAtIndex(0, 1, false, [&] { ++completions; });
    // No frame is stepped in between: the callback has to run before deleteCellAtIndex returns.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->getCells().size(), 4u);
    EXPECT_TRUE(view->getTouchEnabled());
}

// A late reply reloads the list while a removal still animates: the removal ends there and
// the view takes touches again.
TEST_F(CollectionTest, AReloadDuringARemovalGivesTouchesBack) {
    source.sections = {21};
    SPCollectionView* view = makeView();
    view->scrollToHeight(2000);
    driver.step(4);
    source.sections = {20};
    int completions = 0;
    view->deleteCellAtIndex(0, 3, true, [&] { ++completions; });
    driver.advance(0.1f);
    // Without a removal still in progress the reload below would prove nothing.
    ASSERT_TRUE(view->isRemovingCell());
    view->reloadData();
    // Two seconds outlast the animation, so a completion left over from the replaced removal would
    // show up in the count.
    driver.advance(2.0f);

    EXPECT_FALSE(view->isRemovingCell());
    EXPECT_TRUE(view->getTouchEnabled());
    EXPECT_FALSE(view->getDisableContentUpdate());
    EXPECT_EQ(completions, 0) << "the reload replaced the removal";
    // Counting the container's children also finds a cell that is still on the scene though no
    // longer part of the list.
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 20u) << "the shrinking cell is gone";
    const float before = view->getContainer()->getPositionY();
    driver.touchBegan({360, 640});
    driver.step();
    driver.touchMoved({360, 700});
    driver.touchEnded({360, 700});
    // The finger went from 640 to 700, and the container must follow by the same 60 points.
    EXPECT_NEAR(view->getContainer()->getPositionY(), before + 60, 0.01f) << "the list scrolls";
}

} // namespace
