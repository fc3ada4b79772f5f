/*
 * Builds a gallery of level cards in their various states and checks, on several screen sizes,
 * that nothing shown spills out. For each cell it walks down the tree of visible nodes, turns each
 * node's bounding box into world coordinates and compares it with the box of the cell or of the
 * card. World coordinates are what make nodes at different depths and scales comparable.
 */
#include "support/ToolkitTestSupport.h"

#include "CardGallery.h"
#include "Creator/LevelCreatedCell.h"
#include "Space/Views/SPCollectionView.h"

#include "engine/Label.h"

#include <functional>
#include <string>

namespace {

class CardGalleryTest : public ToolkitTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    CardGalleryTest()
        : ToolkitTest(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}
};

engine::Rect worldBox(const engine::Node* node) {
    // A bounding box is expressed in the parent's space, so the parent's transform is the right
    // one. The node must therefore have a parent.
    return node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
}

bool inside(const engine::Rect& outer, const engine::Rect& inner) {
    // Half a point of tolerance absorbs rounding from the chained transforms.
    const float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// Every part a player sees on a card of any state stays on its own cell, and every text on
// the card itself, whatever the screen's size class and shape.
TEST_P(CardGalleryTest, EveryShownPartStaysOnItsCell) {
    CardGallery* gallery = CardGallery::create(CardGallery::everyState());
    scene->addChild(gallery);
    const std::vector<SPCollectionViewCell*> cells = gallery->getCollectionView()->getCells();
    ASSERT_EQ(cells.size(), 60u);
    for (SPCollectionViewCell* cell : cells) {
        // Cards out of view are hidden and have not drawn their counters and board yet.
        cell->setVisible(true);
        const engine::Rect cellBox = worldBox(cell);
        const engine::Rect cardBox =
            worldBox(static_cast<LevelCreatedCell*>(cell)->getGridBackground());
        // The walk calls itself, which a lambda can do here only through a named std::function
        // captured by reference.
        const std::function<void(engine::Node*)> check = [&](engine::Node* node) {
            // Returning here skips the whole subtree, since children of a hidden node are not seen
            // either.
            if (!node->isVisible()) {
                return;
            }
            // The cell is the yardstick and is not measured against itself. Nodes without a width
            // are not measured, but their children still are.
            if (node != cell && node->getContentSize().width > 0) {
                const bool text = dynamic_cast<engine::Label*>(node) != nullptr;
                EXPECT_TRUE(inside(text ? cardBox : cellBox, worldBox(node)))
                    << "card " << cell->getItemIndex() << (text ? " text " : " part at z ")
                    << node->getLocalZOrder();
            }
            for (engine::Node* child : node->getChildren()) {
                check(child);
            }
        };
        check(cell);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CardGalleryTest,
                         ::testing::Values(engine::Size(720, 1280), engine::Size(768, 1024),
                                           engine::Size(320, 480)),
                         [](const ::testing::TestParamInfo<engine::Size>& test) {
                             return std::to_string(static_cast<int>(test.param.width)) + "x" +
                                    std::to_string(static_cast<int>(test.param.height));
                         });

} // namespace
