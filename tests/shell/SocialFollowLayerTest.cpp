/*
 * Drives the follow prompt with simulated taps and simulated time, and checks what accepting or
 * declining leaves behind. The native page-opening calls are replaced by recorders that write into
 * the fixture, and the layer's finish callback counts into it too, so a test reads side effects
 * from the fixture and the stored flag from the settings store. Each test first gets a prompt that
 * has been on screen for a moment, then taps one of its buttons or reads its drawing. One test is
 * repeated for several screen shapes and examines rendered pixels.
 */
#include "support/ScreenShapes.h"
#include "support/ScreenTest.h"

#include "Shell/AutoComplete.h"
#include "Shell/NativeHelper.h"
#include "Shell/SocialFollowLayer.h"
#include "Space/SPButton.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace {

class SocialFollowLayerTest : public ScreenTest {
protected:
    explicit SocialFollowLayerTest(int width = 720, int height = 1280)
        : ScreenTest(width, height) {}
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* page : {"open_facebook", "open_twitter", "open_instagram"}) {
            // The lambda keeps the pointer by value; it points to a string literal, so it stays
            // valid after the loop has ended. It also keeps this, which is why TearDown has to
            // unregister the handlers.
            NativeHelper::registerMethod(
                page, [this, page](const std::vector<std::string>&) { opened.push_back(page); });
        }
        screen = engine::Layer::create();
        show(screen);
    }
    void TearDown() override {
        // The registered handlers hold a pointer to this fixture, so they must be gone before it
        // is destroyed.
        NativeHelper::unregisterAll();
        ScreenTest::TearDown();
    }

    // Returns a layer that is already on screen and has had 0.7 seconds of simulated time. The
    // callback adds to a counter instead of setting a flag, so a second call would show up as 2.
    SocialFollowLayer* prompt(SOCIAL_TYPE type) {
        SocialFollowLayer* layer = SocialFollowLayer::createWithType(type);
        screen->addChild(layer, 1025, 81);
        layer->finishCallback = [this] { ++finished; };
        driver.advance(0.7f);
        return layer;
    }
    void tap(engine::Node* node) {
        // A node's position is given in its parent's coordinates, so the parent does the
        // conversion. The offset puts the tap slightly beside that point.
        driver.tap(node->getParent()->convertToWorldSpace(node->getPosition()) +
                   engine::Vec2(3, -3));
    }
    static bool follows(int type) {
        // The default of false makes a key that was never written read as not followed.
        return engine::SettingsStore::getInstance().getBoolForKey(
            SocialFollowLayer::followKey(type), false);
    }

    engine::Layer* screen = nullptr;
    std::vector<std::string> opened;
    int finished = 0;
};

TEST_F(SocialFollowLayerTest, AcceptingGrantsTheRewardAndOpensThePage) {
    struct Case {
        SOCIAL_TYPE type;
        engine::Color3B color;
        const char* page;
        // Counts autocomplete slots only. Twitter rewards favorites slots instead, so its row has
        // 0 and checks that the autocompletes stay as they were.
        int slotsAdded;
        const char* thanks;
    };
    const Case cases[] = {
        {SOCIAL_FACEBOOK,
         {60, 65, 198},
         "open_facebook",
         5,
         "GREAT!\nYOU'VE GOT 5 AUTOCOMPLETES\nFOR GLOBAL PUZZLES"},
        {SOCIAL_TWITTER,
         {62, 144, 243},
         "open_twitter",
         0,
         "GREAT!\nYOU'VE GOT 10 SLOTS\nFOR FAVORITES"},
        {SOCIAL_INSTAGRAM,
         {140, 65, 180},
         "open_instagram",
         5,
         "GREAT!\nYOU'VE GOT 5 AUTOCOMPLETES\nFOR GLOBAL PUZZLES"},
    };
    for (const Case& c : cases) {
        // The cases share the stored count and the recorders, so each starts from the same state.
        // From 3 slots, Facebook and Instagram must end at 8 and Twitter at 3.
        AutoComplete::setSlots(3);
        opened.clear();
        finished = 0;
        SocialFollowLayer* layer = prompt(c.type);
        EXPECT_EQ(layer->getBg()->getColor(), c.color);
        tap(layer->getOkButton());
        EXPECT_TRUE(follows(c.type));
        EXPECT_EQ(AutoComplete::getAutoCompleteSlots(), 3 + c.slotsAdded);
        // Comparing the whole vector proves that exactly one page was opened, and before any more
        // time is advanced here.
        EXPECT_EQ(opened, std::vector<std::string>{c.page});
        EXPECT_FALSE(layer->getOkButton()->isActive());
        // The thanks text must be up at 5.2 seconds with the callback still outstanding. The next
        // 0.15 seconds must bring it, so the finish is pinned between 5.2 and 5.35 seconds after
        // these advances begin.
        driver.advance(5.2f);
        EXPECT_EQ(layer->getTitle()->getString(), c.thanks);
        EXPECT_EQ(finished, 0) << c.page;
        driver.advance(0.15f);
        EXPECT_EQ(finished, 1) << c.page;
        layer->removeFromParent();
    }
    // All three pages have been followed by now, and 0 is the answer when none is left to offer.
    EXPECT_EQ(SocialFollowLayer::firstNotFollowed(), 0);
}

TEST_F(SocialFollowLayerTest, NoThanksStoresNothingAndFinishesAtOnce) {
    SocialFollowLayer* layer = prompt(SOCIAL_TWITTER);
    EXPECT_EQ(layer->getTitle()->getString(),
              "FOLLOW US ON TWITTER\nAND GET 10 SLOTS\nFOR FAVORITES");
    tap(layer->getNoThanksButton());
    // No time is advanced between the tap and this check: declining finishes immediately, while
    // accepting first shows its thanks for about five seconds.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(follows(SOCIAL_TWITTER));
    EXPECT_TRUE(opened.empty());
    // Asking about Twitter does not move the order on; Facebook is still the first one offered.
    EXPECT_EQ(SocialFollowLayer::firstNotFollowed(), SOCIAL_FACEBOOK);
}

TEST_F(SocialFollowLayerTest, AnUnknownTypeIsBlack) {
    EXPECT_EQ(SocialFollowLayer::get_color_by_type(static_cast<SOCIAL_TYPE>(4)),
              engine::Color3B::BLACK);
}

using SocialFollowShapes = AtEveryShape<SocialFollowLayerTest>;

// The dark "+5" stands on a light disc: through the bare ring it was dark on the blue.
TEST_P(SocialFollowShapes, TheRewardCountStandsOnALightDisc) {
    SocialFollowLayer* layer = prompt(SOCIAL_FACEBOOK);
    driver.advance(1.0f);
    engine::RenderTexture* frame =
        engine::RenderTexture::create(GetParam().width, GetParam().height);
    // A black background makes any pixel that nothing was drawn on add up to 0, which cannot pass
    // the brightness check.
    frame->setClearColor(engine::Color4B::BLACK);
    frame->render(engine::Director::getInstance().getRunningScene());
    const std::unique_ptr<engine::Image> picture = frame->readImage();
    ASSERT_NE(picture, nullptr);
    // The corners of the count's box lie on the disc, clear of the glyphs.
    const engine::Rect count = screenBox(layer->getRewardLabel());
    for (const engine::Vec2 corner : {engine::Vec2(count.getMinX() + 1, count.getMinY() + 1),
                                      engine::Vec2(count.getMaxX() - 1, count.getMaxY() - 1)}) {
        // The box is measured with y pointing up, while the picture's rows are counted from the
        // top. At a height of 1280, y = 100 becomes row 1179.
        const engine::Image::Pixel pixel = picture->getPixel(
            static_cast<int>(corner.x), GetParam().height - 1 - static_cast<int>(corner.y));
        // The three channels must add up to more than 600. The Facebook blue of 60, 65, 198 gives
        // only 323, so a count standing directly on it fails.
        EXPECT_GT(pixel.r + pixel.g + pixel.b, 3 * 200) << count;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SocialFollowShapes, ::testing::ValuesIn(SCREEN_SHAPES), shapeName);

} // namespace
