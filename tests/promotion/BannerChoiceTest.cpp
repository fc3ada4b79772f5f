/*
 * Drives a promotion banner through its entrance, touches and exit, with a test driver supplying
 * both time and input. A test shows a stored promotion with extra JSON fields, advances past the
 * part of the animation it does not care about, then touches points taken from the sprites on
 * screen. The outcome is read from three places: whether banner() is still there, how many touches
 * the menu underneath heard, and whether the log names an opened address. Log capture has to begin
 * before the touch that may open one.
 */
#include "BannerTest.h"

namespace {

using engine::Vec2;

class BannerChoiceTest : public BannerTest {
protected:
    // A point on the picture away from both buttons.
    Vec2 onPicture() {
        // The point is worked out from the sprite at the moment of the call, so it follows the
        // current layout and scale. The banner must be up.
        AODImageSprite* image = banner()->getImage();
        return screenPointOf(image) + Vec2(0, scaledSize(image).height / 4);
    }
};

TEST_F(BannerChoiceTest, ThePictureFadesInFirstAndTheButtonsAfterIt) {
    showStored(R"(,"transition":"2")");
    AODImageSprite* image = banner()->getImage();
    engine::Sprite* yes = banner()->getYesButton();
    engine::Sprite* no = banner()->getNoButton();
    EXPECT_TRUE(banner()->isVisible());
    // With transition "2" the body has its full size from the start, and the entrance is made by
    // opacity alone.
    EXPECT_EQ(banner()->getBody()->getScale(), 1.0f);
    // The times are absolute, in seconds since the banner was shown. The picture is half faded in
    // at 0.3 and opaque at 0.6, when the buttons are still at 0. They reach half at 0.95 and full
    // opacity at 1.25.
    const struct {
        float at;
        int picture;
        int buttons;
    } timeline[] = {
        {0.0f, 0, 0}, {0.3f, 128, 0}, {0.6f, 255, 0}, {0.95f, 255, 128}, {1.25f, 255, 255}};
    float now = 0;
    for (const auto& moment : timeline) {
        // advance() takes a duration, so the previous moment is subtracted: going from 0.6 to 0.95
        // advances by 0.35.
        driver.advance(moment.at - now);
        now = moment.at;
        // A tolerance of 8 out of 255 equals about 0.02 seconds of the picture's 0.6 second fade,
        // which leaves room for time passing in steps.
        EXPECT_NEAR(image->getOpacity(), moment.picture, 8) << moment.at;
        EXPECT_NEAR(yes->getOpacity(), moment.buttons, 8) << moment.at;
        EXPECT_NEAR(no->getOpacity(), moment.buttons, 8) << moment.at;
    }
}

TEST_F(BannerChoiceTest, TransitionOneZoomsTheBodyInElastically) {
    showStored(R"(,"transition":"1")");
    engine::Sprite* body = banner()->getBody();
    EXPECT_EQ(body->getScale(), 0.0f);
    float largest = 0;
    // The overshoot lasts only briefly, so the scale is sampled after each step and the largest
    // value kept. Looking at the end alone would show 1.0, just as a plain zoom would.
    for (int frame = 0; frame < 45; ++frame) {
        driver.step();
        largest = std::max(largest, body->getScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(body->getScale(), 1.0f);
    EXPECT_EQ(banner()->getImage()->getOpacity(), 255);
    EXPECT_EQ(banner()->getYesButton()->getOpacity(), 255);
}

// Before the buttons have faded in, their places choose nothing, though they lie on the
// picture; the rest of the picture already counts as yes.
TEST_F(BannerChoiceTest, WhileTheButtonsAreInvisibleTheirPlacesChooseNothing) {
    // The tap on the picture at the end of a round closes the banner, so the second button needs a
    // new one.
    for (bool yesPlace : {true, false}) {
        SCOPED_TRACE(yesPlace ? "yes" : "no");
        showStored(R"(,"target_url":"https://a.example/")");
        // At 0.3 seconds the picture is half visible and the buttons have not begun to appear.
        driver.advance(0.3f);
        engine::Sprite* button = yesPlace ? banner()->getYesButton() : banner()->getNoButton();
        ASSERT_EQ(button->getOpacity(), 0);
        for (const Vec2 point : {Vec2(5, 5), screenPointOf(button)}) {
            testing::internal::CaptureStderr();
            driver.touchBegan(point);
            EXPECT_EQ(banner()->getSelectedButton(), nullptr);
            driver.touchEnded(point);
            EXPECT_EQ(testing::internal::GetCapturedStderr().find("https://a.example/"),
                      std::string::npos);
            ASSERT_NE(banner(), nullptr);
        }
        testing::internal::CaptureStderr();
        driver.tap(onPicture());
        // The text is not needed, but the capture must be ended, because googletest allows one
        // stderr capture at a time.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(banner(), nullptr);
        EXPECT_EQ(menuTouches, 0);
    }
}

TEST_F(BannerChoiceTest, ATouchThatSlidesOffAButtonChoosesNothing) {
    showStored("");
    // The entrance ends at 1.25 seconds, so 1.3 leaves the buttons opaque and ready to be pressed.
    driver.advance(1.3f);
    engine::Sprite* yes = banner()->getYesButton();
    driver.touchBegan(screenPointOf(yes));
    EXPECT_EQ(banner()->getSelectedButton(), yes);
    // A pressed button dims to 100, and it returns to 255 as soon as the touch leaves it.
    EXPECT_EQ(yes->getOpacity(), 100);
    driver.touchMoved(Vec2(5, 5));
    EXPECT_EQ(banner()->getSelectedButton(), nullptr);
    EXPECT_EQ(yes->getOpacity(), 255);
    // The touch ends over the button again, yet sliding off has already dropped the selection and
    // lifting there does not bring it back.
    driver.touchEnded(screenPointOf(yes));
    ASSERT_NE(banner(), nullptr);
    // Nothing under the banner heard the touches, on a button or not.
    driver.tap(Vec2(5, 5));
    EXPECT_EQ(menuTouches, 0);
}

TEST_F(BannerChoiceTest, YesOpensOnlyAWebAddressAndTakesTheBannerAwayAtOnce) {
    // http and https addresses are opened, while other schemes and an empty target are not.
    const struct {
        const char* target;
        bool opened;
    } cases[] = {{"https://store.example/app?id=1", true},
                 {"http://127.0.0.1:9/x", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"", false}};
    for (const auto& c : cases) {
        showStored(std::string(R"(,"target_url":")") + c.target + "\"");
        driver.advance(1.3f);
        testing::internal::CaptureStderr();
        driver.tap(screenPointOf(banner()->getYesButton()));
        const std::string log = testing::internal::GetCapturedStderr();
        // The search covers the complete log line up to its newline, so an address that was cut
        // short or extended would not match.
        EXPECT_EQ(log.find(std::string("Opening address (headless): ") + c.target + "\n") !=
                      std::string::npos,
                  c.opened)
            << log;
        // The banner goes away even in the rows where no address is opened.
        EXPECT_EQ(banner(), nullptr) << c.target;
        EXPECT_EQ(scene->getChildrenCount(), 1u);
    }
}

TEST_F(BannerChoiceTest, TappingThePictureCountsAsYesInEveryLayout) {
    for (const char* layout : {"yn", "ntop"}) {
        showStored(std::string(R"(,"target_url":"https://a.example/","btn_layout":")") + layout +
                   "\"");
        driver.advance(1.3f);
        testing::internal::CaptureStderr();
        driver.tap(onPicture());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("https://a.example/"),
                  std::string::npos)
            << layout;
        EXPECT_EQ(banner(), nullptr) << layout;
    }
}

TEST_F(BannerChoiceTest, NoFadesTheBannerOutAndNothingCanBeChosenMeanwhile) {
    showStored(R"(,"target_url":"https://a.example/")");
    driver.advance(1.3f);
    // The pointer is kept to show that the same banner is still up after the tap. It may be used
    // only until the fade ends, since the banner then leaves the scene.
    AODLayer* shown = banner();
    driver.tap(screenPointOf(shown->getNoButton()));
    ASSERT_EQ(banner(), shown);
    driver.advance(0.15f);
    EXPECT_NEAR(shown->getBg()->getOpacity(), 75, 10);
    testing::internal::CaptureStderr();
    // This tap lands in the middle of the fade. It must neither open the address nor pass through
    // to the menu.
    driver.tap(onPicture());
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("https://a.example/"), std::string::npos);
    EXPECT_EQ(menuTouches, 0);
    // This brings the time since the tap to 0.35 seconds, by which the fade has finished and the
    // banner is removed.
    driver.advance(0.2f);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    driver.tap(Vec2(5, 5));
    // The same kind of touch now reaches the menu, which shows that the banner no longer swallows
    // input.
    EXPECT_EQ(menuTouches, 1);
}

TEST_F(BannerChoiceTest, OnlyAnAdShowOfOneBuildsABanner) {
    // The values are raw JSON, so 1 and true go in without quotes. Even the number 1 builds no
    // banner, because the field has to be the string "1".
    for (const char* show : {R"("0")", R"("")", "1", "true", R"("yes")"}) {
        // The picture is stored beforehand, so a missing picture cannot be the reason that no
        // banner appears.
        storePicture("5", pictures::png(40, 20));
        receive(std::string(R"({"promo_id":"5","ad_show":)") + show + "}");
        // The promotion still counts as ready, so having nothing to show does not keep it pending.
        EXPECT_TRUE(promotion()->getReady()) << show;
        EXPECT_EQ(banner(), nullptr) << show;
    }
}

} // namespace
