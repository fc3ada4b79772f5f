/*
 * Checks that the button gallery is complete and that its buttons can be seen on real screen
 * sizes. One test compares the gallery's lists of kinds with the kinds that have a picture. The
 * other runs the gallery scene, renders it, and reads the pixels back, then measures each button's
 * world box against the screen, the drawn frame and the other boxes. The boxes come from the scene
 * and the pixels from the window, so the frame must be drawn before it is read.
 */
#include "support/ToolkitTestSupport.h"

#include "ButtonGallery.h"
#include "Shell/LumButton.h"

#include "engine/Image.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr LUM_COLOR THEME = 3;

// Where a button shows on the screen: its picture, and a bubble standing on it.
engine::Rect drawnBox(LumButton* button) {
    SPSprite* content = button->getContentSprite();
    const engine::AffineTransform toWorld = content->getNodeToWorldTransform();
    engine::Rect box = toWorld.apply(engine::Rect(engine::Vec2::ZERO, content->getContentSize()));
    for (int bubble : {LUM_TAG_SEND_PUZZLE_BUBBLE, LUM_TAG_SLOTS_FULL_BUBBLE}) {
        if (engine::Node* shown = content->getChildByTag(bubble); shown && shown->isVisible()) {
            // A bubble's bounding box is given in the space of its parent, the content sprite, so
            // the same transform takes it to the world. A hidden bubble adds nothing.
            box = box.unionWithRect(toWorld.apply(shown->getBoundingBox()));
        }
    }
    return box;
}

// The share of the box's pixels that stand out from the theme's background.
float drawnShare(const engine::Image& frame, const engine::Rect& box) {
    const engine::Color3B background = ColorTheme::backgroundColorFor(THEME);
    int differing = 0, total = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            // World y grows upwards but the frame's rows count from the top: on a frame 1280 high,
            // y = 0 reads row 1279.
            const auto pixel = frame.getPixel(x, frame.getHeight() - 1 - y);
            const int difference =
                std::max({std::abs(pixel.r - background.r), std::abs(pixel.g - background.g),
                          std::abs(pixel.b - background.b)});
            // The largest difference of the three channels decides, so a change in one colour
            // alone is enough, while differences up to 40 count as background.
            differing += difference > 40 ? 1 : 0;
            ++total;
        }
    }
    // A box without pixels yields 0, which fails the caller's check instead of dividing by zero.
    return total > 0 ? static_cast<float>(differing) / total : 0;
}

class ButtonGalleryTest : public ToolkitTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The screen size has to reach the base constructor. GoogleTest sets the parameter before it
    // builds the fixture, so GetParam already works here.
    ButtonGalleryTest()
        : ToolkitTest(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)) {}
};

} // namespace

TEST(ButtonGalleryKinds, TheGalleryHoldsEveryKindWithALook) {
    std::multiset<int> shown;
    for (const auto* list : {&ButtonGallery::gridKinds(), &ButtonGallery::textKinds()}) {
        shown.insert(list->begin(), list->end());
    }
    // Text kinds go into both sides, so equality comes down to the grid kinds matching the tags
    // with a picture. Multisets keep repeats, so a kind listed twice in the grid fails as well.
    std::multiset<int> withALook(ButtonGallery::textKinds().begin(),
                                 ButtonGallery::textKinds().end());
    for (int tag = 0; tag <= LUM_TAG_SLOTS_FULL_BUBBLE; ++tag) {
        if (!LumButton::pictureFor(tag).empty()) {
            withALook.insert(tag);
        }
    }
    EXPECT_EQ(shown, withALook);
    EXPECT_EQ(withALook.size(), 52u);
}

TEST_P(ButtonGalleryTest, EveryButtonIsDrawnOnScreenWithoutOverlaps) {
    engine::Director::getInstance().replaceScene(ButtonGallery::createScene(THEME));
    driver.advance(1.0f);
    drawFrames();
    const auto frame = backend->getWindow().readPixels();
    ASSERT_NE(frame, nullptr);
    const engine::Rect screen(0, 0, screenWidth(), screenHeight());

    const std::vector<LumButton*> buttons =
        ButtonGallery::buttonsOf(engine::Director::getInstance().getRunningScene());
    ASSERT_EQ(buttons.size(), 54u);
    std::vector<engine::Rect> boxes;
    for (LumButton* button : buttons) {
        const std::string what = "kind " + std::to_string(button->getTag());
        const engine::Rect box = drawnBox(button);
        EXPECT_TRUE(screen.containsPoint(box.origin) &&
                    screen.containsPoint({box.getMaxX(), box.getMaxY()}))
            << what;
        EXPECT_GT(drawnShare(*frame, box), 0.05f) << what << " shows on the screen";
        // Comparing each box only with those before it covers each pair once: 54 * 53 / 2 = 1431
        // checks.
        for (const engine::Rect& other : boxes) {
            EXPECT_FALSE(box.intersectsRect(other)) << what << " overlaps another button";
        }
        boxes.push_back(box);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, ButtonGalleryTest,
                         ::testing::Values(engine::Size(720, 1280), engine::Size(320, 480)),
                         [](const ::testing::TestParamInfo<engine::Size>& instance) {
                             return std::to_string(static_cast<int>(instance.param.width)) + "x" +
                                    std::to_string(static_cast<int>(instance.param.height));
                         });
