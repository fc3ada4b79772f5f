/*
 * Checks where the banner puts its picture, buttons and backdrop, inside the process and without a
 * download. Each case shows a banner from a stored picture, measures its nodes, then hides it and
 * advances the clock so that the next case gets a new banner. Positions are in the body's space
 * with y upwards, and sizes are taken after scaling unless the content size is read directly.
 */
#include "BannerTest.h"

namespace {

using engine::Vec2;

class BannerLayoutTest : public BannerTest {};

TEST_F(BannerLayoutTest, ButtonsStandUnderThePictureAsTheLayoutSays) {
    const struct {
        const char* layout;
        float yesOffset;
        float noOffset;
    } cases[] = {{"yn", -0.25f, 0.25f},
                 {"ny", 0.25f, -0.25f},
                 {"", -0.25f, 0.25f},
                 {"sideways", -0.25f, 0.25f}};
    for (const auto& c : cases) {
        showStored(std::string(R"(,"btn_layout":")") + c.layout + "\"");
        AODImageSprite* image = banner()->getImage();
        const float iw = scaledSize(image).width;
        // Position is the picture's centre, so half the scaled height below it is the bottom edge.
        const float bottom = image->getPositionY() - scaledSize(image).height / 2;
        for (auto [button, offset] : {std::pair{banner()->getYesButton(), c.yesOffset},
                                      std::pair{banner()->getNoButton(), c.noOffset}}) {
            EXPECT_TRUE(button->isVisible()) << c.layout;
            EXPECT_NEAR(scaledSize(button).width, 0.25f * iw, 0.01f) << c.layout;
            EXPECT_NEAR(button->getPositionX(), image->getPositionX() + offset * iw, 0.01f)
                << c.layout;
            // The button's centre is 0.75 of its height above the picture's bottom, so its lower
            // edge lies a quarter of its height inside the picture.
            EXPECT_NEAR(button->getPositionY(), bottom + 0.75f * scaledSize(button).height, 0.01f)
                << c.layout;
        }
        promotion()->hide({});
        // The banner fades out before it goes. It must be gone before the next round, or the
        // checks would measure the old one.
        driver.advance(0.4f);
        ASSERT_EQ(banner(), nullptr);
    }
}

TEST_F(BannerLayoutTest, NoOnTopStandsAloneAtHalfSizeOnThePicturesTopEdge) {
    showStored(R"(,"btn_layout":"ntop")");
    AODImageSprite* image = banner()->getImage();
    engine::Sprite* no = banner()->getNoButton();
    EXPECT_FALSE(banner()->getYesButton()->isVisible());
    EXPECT_NEAR(scaledSize(no).width, 0.125f * scaledSize(image).width, 0.01f);
    // The inset from the body's right edge uses the button's unscaled width, not the halved size
    // it is shown at.
    EXPECT_NEAR(no->getPositionX(),
                banner()->getBody()->getContentSize().width - 0.2f * no->getContentSize().width,
                0.01f);
    EXPECT_NEAR(no->getPositionY(), image->getPositionY() + scaledSize(image).height / 2, 0.01f);
    // With yes hidden, a tap on the picture has to stand for it, even though the reply says
    // nothing about image taps.
    EXPECT_TRUE(banner()->getTapOnImageIsYes());
}

TEST_F(BannerLayoutTest, ThePictureFillsTheBodyWidthUnlessThatMakesItTallerThanTheScreen) {
    const struct {
        int width;
        int height;
        bool fitsWidth;
    } cases[] = {{400, 200, true}, {100, 1000, false}, {8, 8, true}};
    for (const auto& c : cases) {
        showStored("", c.width, c.height);
        const engine::Size body = banner()->getBody()->getContentSize();
        EXPECT_NEAR(body.width, 0.9f * width(), 0.01f);
        EXPECT_NEAR(body.height, height() - 0.1f * width(), 0.01f);
        const engine::Size picture = scaledSize(banner()->getImage());
        if (c.fitsWidth) {
            EXPECT_NEAR(picture.width, body.width, 0.01f) << c.width << "x" << c.height;
        } else {
            EXPECT_NEAR(picture.height, 0.75f * height(), 0.01f) << c.width << "x" << c.height;
        }
        EXPECT_EQ(banner()->getImage()->getPosition(), Vec2(body.width / 2, body.height / 2));
        promotion()->hide({});
        driver.advance(0.4f);
    }
}

TEST_F(BannerLayoutTest, TheBackdropTakesTheColourOfTheDecisionOrWhite) {
    const struct {
        const char* colour;
        engine::Color3B expected;
    } cases[] = {{"0,0,0", engine::Color3B::BLACK},
                 {"10,200,30", {10, 200, 30}},
                 {"1, 2, 3", engine::Color3B::WHITE},
                 {"", engine::Color3B::WHITE}};
    for (const auto& c : cases) {
        showStored(std::string(R"(,"bg_color":")") + c.colour + "\"");
        engine::Sprite* backdrop = banner()->getBg();
        EXPECT_EQ(backdrop->getColor(), c.expected) << c.colour;
        EXPECT_EQ(backdrop->getOpacity(), 150) << c.colour;
        EXPECT_EQ(scaledSize(backdrop), engine::Size(width(), height()));
        // The high order keeps the banner above the scene's other children.
        EXPECT_EQ(banner()->getLocalZOrder(), 9999);
        promotion()->hide({});
        driver.advance(0.4f);
    }
}

} // namespace
