/*
 * Checks the HUD on its own: where its buttons rest, how they fly when the menu opens and closes,
 * and what the sound and leaderboard buttons do. The fixture starts from a closed menu, and two
 * helpers describe the complete open and closed states, so a test can animate and then compare the
 * end result with one call. Flights are checked frame by frame against curves computed here. Sound
 * settings and the Play Games service are shared between tests, so they are put back after use.
 */
#include "support/ScreenTest.h"

#include "Classic/HUDLayer.h"
#include "Classic/LevelSwitcher.h"
#include "Shell/LumButton.h"
#include "Shell/PlayGamesService.h"
#include "Shell/SoundDirector.h"

#include "engine/Easing.h"
#include "engine/Label.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// Counts sign-ins and notes the leaderboards asked for. isSignedIn() stays false throughout, so a
// test that gets a leaderboard shown proves that the HUD went by the stored connection flag.
class RecordingPlayGames : public PlayGamesService {
public:
    void init() override {}
    void setListener(PlayGamesListener* listener) override { listener_ = listener; }
    PlayGamesListener* getListener() const override { return listener_; }
    void signin() override { ++signins; }
    bool isSignedIn() const override { return false; }
    void submitScore(const std::string&, long) override {}
    void showLeaderboard(const std::string& name) override { shown.push_back(name); }

    int signins = 0;
    std::vector<std::string> shown;

private:
    PlayGamesListener* listener_ = nullptr;
};

void setSound(int music, int effects) {
    auto sound = SoundDirector::getInstance();
    sound->setBacgroundMusicOn(music);
    sound->setSoundEffectsOn(effects);
}

// Point on a cubic Bezier curve: s = 0 gives p0 and s = 1 gives p3, and halfway the weights are
// 0.125, 0.375, 0.375 and 0.125. The weights add up to 1 for s beyond 1 too, which is needed
// because the elastic easing overshoots and carries a button past its end point.
Vec2 cubic(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float s) {
    float u = 1 - s;
    return p0 * (u * u * u) + p1 * (3 * u * u * s) + p2 * (3 * u * s * s) + p3 * (s * s * s);
}

// Compares positions in the parent's coordinates, with the tolerance applied to x and y
// separately.
void expectAt(const engine::Node* node, Vec2 expected, const char* what, float tolerance = 1.0f) {
    EXPECT_NEAR(node->getPositionX(), expected.x, tolerance) << what;
    EXPECT_NEAR(node->getPositionY(), expected.y, tolerance) << what;
}

class HUDLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Has to come before the layer is created, because the sound button takes its kind from
        // the settings at that moment. The menu is then closed without animation to give tests a
        // settled start.
        setSound(1, 1);
        hud = HUDLayer::create();
        show(hud);
        hud->setMenuOn(false, false);
    }
    void TearDown() override {
        // The sound settings live in a shared object and would otherwise carry over into the next
        // test.
        setSound(1, 1);
        ScreenTest::TearDown();
    }

    std::vector<LumButton*> menuButtons() const {
        return {hud->getReplayButton(), hud->getLeaderboardsButton(), hud->getSoundButton()};
    }
    engine::Node* insideIcon(LumButton* button) const {
        // The icon sits on the button's content sprite and not on the button itself. Callers use
        // the result unchecked, so this suits only buttons that have such an icon.
        return button->getContentSprite()->getChildByTag(LUM_INSIDE_ICON_TAG);
    }
    void tap(engine::Node* node) {
        // A node's position is given in its parent's space, so the parent does the conversion. The
        // node must therefore be attached to one.
        driver.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    // Where the switcher's parts rest with the menu open, and closed.
    struct SwitcherPlaces {
        Vec2 left, right, previous, next, centre;
    };
    SwitcherPlaces openPlaces() const {
        // The arrows rest 0.6 of their width to either side of the centre, so a gap of 0.2 of a
        // width stays between them. The height of the separators is read from the left one as it
        // stands, since opening and closing move them sideways.
        LevelSwitcher* bar = hud->getLevelSwitcher();
        engine::Size size = bar->getContentSize();
        float arrow = bar->getPreviousArrow()->getContentSize().width;
        float y = bar->getLeftSeparator()->getPositionY();
        return {{bar->getLeftSeparatorOpenX(), y},
                {bar->getRightSeparatorOpenX(), y},
                {size.width / 2 - 0.6f * arrow, size.height / 2},
                {size.width / 2 + 0.6f * arrow, size.height / 2},
                {size.width / 2, size.height / 2}};
    }
    void expectSwitcherOpen() const {
        LevelSwitcher* bar = hud->getLevelSwitcher();
        SwitcherPlaces open = openPlaces();
        expectAt(bar->getLeftSeparator(), open.left, "left separator");
        expectAt(bar->getRightSeparator(), open.right, "right separator");
        expectAt(bar->getPreviousArrow(), open.previous, "previous arrow");
        expectAt(bar->getNextArrow(), open.next, "next arrow");
        expectAt(bar->getCentreBar(), open.centre, "centre bar");
        EXPECT_EQ(bar->getNumberLabel()->getOpacity(), 255);
    }
    void expectSwitcherClosed() const {
        LevelSwitcher* bar = hud->getLevelSwitcher();
        engine::Node* right = bar->getRightSeparator();
        engine::Node* left = bar->getLeftSeparator();
        // Closed parts rest just outside the bar: the separators one width of their own beyond the
        // sides, the arrows and centre bar one height below the bottom edge.
        EXPECT_NEAR(right->getPositionX(),
                    bar->getContentSize().width + right->getContentSize().width, 1);
        EXPECT_NEAR(left->getPositionX(), -left->getContentSize().width, 1);
        for (engine::Node* part : {static_cast<engine::Node*>(bar->getPreviousArrow()),
                                   static_cast<engine::Node*>(bar->getNextArrow()),
                                   static_cast<engine::Node*>(bar->getCentreBar())}) {
            EXPECT_NEAR(part->getPositionY(), -part->getBoundingBox().size.height, 1);
        }
        EXPECT_EQ(bar->getNumberLabel()->getOpacity(), 0);
    }
    // Closed buttons are gathered on the pause button at scale 0 and are hidden as well, so they
    // cannot cover it or take its taps. The pause button is back at full opacity, and no flight
    // may still be marked as running.
    void expectMenuClosed() const {
        Vec2 pause = hud->getPauseButton()->getPosition();
        for (LumButton* button : menuButtons()) {
            expectAt(button, pause, "closed button");
            EXPECT_EQ(button->getScaleX(), 0);
            EXPECT_EQ(insideIcon(button)->getOpacity(), 0);
            EXPECT_FALSE(button->isVisible());
        }
        EXPECT_FALSE(hud->getLevelSwitcher()->isVisible());
        EXPECT_EQ(hud->getPauseButton()->getContentSprite()->getOpacity(), 255);
        EXPECT_FALSE(hud->isMenuAnimating());
        expectSwitcherClosed();
    }
    void expectMenuOpen() const {
        for (LumButton* button : menuButtons()) {
            expectAt(button, hud->getPositionForButton(button), "open button");
            EXPECT_FLOAT_EQ(button->getScaleX(), 1);
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(insideIcon(button)->getOpacity(), 255);
        }
        // The pause button stays in place while the menu is open but is dimmed from 255 to 100.
        EXPECT_EQ(hud->getPauseButton()->getContentSprite()->getOpacity(), 100);
        EXPECT_FALSE(hud->isMenuAnimating());
        expectSwitcherOpen();
    }

    HUDLayer* hud = nullptr;
};

TEST_F(HUDLayerTest, ButtonsStandInTheirArcAroundThePauseButton) {
    struct Case {
        LumButton* button;
        Vec2 position;
        float side;
    } cases[] = {
        {hud->getPauseButton(), {660.6f, 1220.6f}, 108},
        {hud->getSoundButton(), {516.6f, 1220.6f}, 72},
        {hud->getLeaderboardsButton(), {552.6f, 1119.8f}, 72},
        {hud->getReplayButton(), {646.2f, 1069.4f}, 72},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(hud->getPositionForButton(c.button).equals(c.position, 0.01f)) << c.side;
        EXPECT_FLOAT_EQ(c.button->getContentSize().width, c.side);
    }
    // The back button has no place in the arc, so the lookup gives zero. It waits with the creator
    // button beyond the left edge, at x = -1.2 * 72 = -86.4.
    EXPECT_EQ(hud->getPositionForButton(hud->getBackButton()), Vec2::ZERO);
    for (LumButton* hidden : {hud->getCreatorButton(), hud->getBackButton()}) {
        expectAt(hidden, {-86.4f, 1222.4f}, "hidden button", 0.01f);
        EXPECT_EQ(hidden->getContentSprite()->getOpacity(), 0);
    }
    EXPECT_EQ(hud->getCreatorButton()->getOpacity(), 0);
    LevelSwitcher* bar = hud->getLevelSwitcher();
    EXPECT_EQ(bar->getContentSize(), engine::Size(720, 256));
    expectAt(bar, {360, 128}, "switcher", 0.01f);
    expectMenuClosed();
}

TEST_F(HUDLayerTest, PauseButtonTakesTapsWithTheMenuClosedAndOpen) {
    int presses = 0;
    // The callback only counts; opening and closing is done by the test. This way a lost tap
    // points to something covering or disabling the button.
    hud->getPauseButton()->setTouchDownCallback([&presses](engine::Ref*) { ++presses; });
    tap(hud->getPauseButton());
    EXPECT_EQ(presses, 1);
    hud->setMenuOn(true, true);
    driver.advance(1);
    tap(hud->getPauseButton());
    EXPECT_EQ(presses, 2);
    hud->setMenuOn(false, true);
    driver.advance(1);
    tap(hud->getPauseButton());
    EXPECT_EQ(presses, 3);
}

TEST_F(HUDLayerTest, SoundButtonKindFollowsTheSoundSettings) {
    struct Case {
        int music, effects, tag;
    } cases[] = {{1, 1, LUM_TAG_SOUND_ALL_ON},
                 {1, 0, LUM_TAG_SOUND_MUSIC_ONLY},
                 {0, 1, LUM_TAG_SOUND_EFFECTS_ONLY},
                 {0, 0, LUM_TAG_SOUND_ALL_OFF}};
    for (const Case& c : cases) {
        setSound(c.music, c.effects);
        // A new layer is made for each pair of settings because the kind is chosen on creation.
        EXPECT_EQ(HUDLayer::create()->getSoundButton()->getTag(), c.tag) << c.music << c.effects;
    }
}

TEST_F(HUDLayerTest, OpeningFliesEachButtonAlongItsCurveAfterItsDelay) {
    hud->setMenuOn(true, true);
    // The start values must be set by the call itself, before any frame runs, or the buttons would
    // flash at their open size.
    for (LumButton* button : menuButtons()) {
        EXPECT_EQ(button->getScaleX(), 0);
    }
    EXPECT_TRUE(hud->isMenuAnimating());
    EXPECT_GE(hud->getLevelSwitcher()->getRightSeparator()->getPositionX(), width());

    Vec2 p = hud->getPauseButton()->getPosition();
    float w = 72;
    // The first control point is an absolute position near the pause button, while the second is
    // an offset from the button's own end point.
    struct Flight {
        LumButton* button;
        float delay;
        Vec2 control1, control2Offset;
    } flights[] = {
        {hud->getReplayButton(), 0, {p.x - 1.2f * w, p.y - w}, {-1.2f * w, w}},
        {hud->getLeaderboardsButton(), 0.1f, {p.x - 1.1f * w, p.y + 0.5f * w}, {0.2f * w, w}},
        {hud->getSoundButton(), 0.15f, {p.x - 0.5f * w, p.y + 0.65f * w}, {0.5f * w, 0.65f * w}},
    };
    for (int frame = 1; frame <= 30; ++frame) {
        driver.step();
        float elapsed = frame * driver.getFrameSeconds();
        for (const Flight& f : flights) {
            Vec2 end = hud->getPositionForButton(f.button);
            // A button rests at s = 0 until its delay is over, then flies for 0.5 s. At 0.2 s, for
            // example, replay has 0.4 of its time behind it, leaderboards 0.2 and sound 0.1,
            // before easing.
            float s = elapsed <= f.delay
                          ? 0
                          : engine::easing::elasticOut((elapsed - f.delay) / 0.5f, 1.0f);
            expectAt(f.button, cubic(p, f.control1, end + f.control2Offset, end, s), "in flight",
                     1.0f);
        }
    }
    for (const Flight& f : flights) {
        EXPECT_FLOAT_EQ(f.button->getScaleX(), 1);
    }
    // The sound button starts at 0.15 s and needs 0.5 s, so the menu counts as flying until the
    // last button has landed, even though the scales have reached 1.
    EXPECT_TRUE(hud->isMenuAnimating());

    driver.advance(0.2f);
    expectMenuOpen();
}

TEST_F(HUDLayerTest, ClosingPullsTheButtonsBackAndHidesTheSwitcher) {
    hud->setMenuOn(true, false);
    expectMenuOpen();
    hud->setMenuOn(false, true);
    EXPECT_TRUE(hud->isMenuAnimating());
    // Six frames fall within the sound button's wait, while the replay button is already
    // shrinking, so the closing is staggered as well.
    driver.step(6);
    // The sound button waits 0.13 s before it moves.
    expectAt(hud->getSoundButton(), hud->getPositionForButton(hud->getSoundButton()), "waiting");
    EXPECT_LT(hud->getReplayButton()->getScaleX(), 1);
    driver.advance(0.5f);
    expectMenuClosed();
}

TEST_F(HUDLayerTest, ANewStateReplacesAFlightUnderWay) {
    hud->setMenuOn(true, true);
    driver.advance(0.2f);
    // The call without animation comes in mid-flight and has to stop what is running. The second
    // check a second later would catch a leftover movement that pulls the buttons out again.
    hud->setMenuOn(false, false);
    expectMenuClosed();
    driver.advance(1);
    expectMenuClosed();
}

TEST_F(HUDLayerTest, SoundButtonIgnoresPressesWhileTheMenuFlies) {
    hud->setMenuOn(true, true);
    driver.advance(0.4f);
    ASSERT_TRUE(hud->isMenuAnimating());
    // A press during the flight must change neither the button nor the settings. After landing,
    // the same tap goes from everything on to effects only, so music is the first to be switched
    // off.
    tap(hud->getSoundButton());
    EXPECT_EQ(hud->getSoundButton()->getTag(), LUM_TAG_SOUND_ALL_ON);

    driver.advance(0.5f);
    tap(hud->getSoundButton());
    EXPECT_EQ(hud->getSoundButton()->getTag(), LUM_TAG_SOUND_EFFECTS_ONLY);
    EXPECT_EQ(SoundDirector::getInstance()->musicIsEnabled(), 0);
    EXPECT_EQ(SoundDirector::getInstance()->soundEffectsAreEnabled(), 1);
}

TEST_F(HUDLayerTest, LeaderboardsButtonSignsInFirstThenShowsTheBoard) {
    // Ownership moves to the service slot, and the raw pointer kept for reading is valid until the
    // slot is cleared at the end of the test.
    auto service = std::make_unique<RecordingPlayGames>();
    RecordingPlayGames* playGames = service.get();
    PlayGamesService::install(std::move(service));
    hud->setMenuOn(true, true);
    driver.advance(0.2f);
    tap(hud->getLeaderboardsButton());
    EXPECT_EQ(playGames->signins, 0);

    driver.advance(0.6f);
    tap(hud->getLeaderboardsButton());
    EXPECT_EQ(playGames->signins, 1);
    // The fake reports no connection, so the test sets the flag by hand. The next tap must then
    // open the board "main" without another sign-in.
    engine::SettingsStore::getInstance().setBoolForKey("gplayconnected", true);
    tap(hud->getLeaderboardsButton());
    EXPECT_EQ(playGames->shown, std::vector<std::string>{"main"});
    EXPECT_EQ(playGames->signins, 1);
    PlayGamesService::install(nullptr);
}

TEST_F(HUDLayerTest, NumberIntroductionDropsThroughTheScreenAndReportsCodeThree) {
    std::vector<std::pair<engine::Ref*, int>> calls;
    hud->setCallback([&calls](engine::Ref* sender, int code) { calls.emplace_back(sender, code); });
    // Counted beforehand to show that the introduction adds one label and takes it away again when
    // it is done.
    size_t children = hud->getChildrenCount();
    hud->introduceLevelNumber(12);
    ASSERT_EQ(hud->getChildrenCount(), children + 1);
    auto* label = dynamic_cast<engine::Label*>(hud->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "12");
    EXPECT_EQ(hud->getLevelSwitcher()->getNumberLabel()->getString(), "12");
    float labelHeight = label->getContentSize().height;
    EXPECT_GT(labelHeight, 0);
    // The label starts one full height above the top edge, out of sight. It is in the middle at
    // 0.9 s, and the report comes after 1.2 s but no more than four frames later, when the label
    // has been removed.
    expectAt(label, {width() / 2, height() + labelHeight}, "above the screen");

    driver.advance(0.9f);
    expectAt(label, {width() / 2, height() / 2}, "in the middle", 2);
    EXPECT_TRUE(calls.empty());
    driver.advance(0.3f);
    EXPECT_TRUE(calls.empty());
    driver.step(4);
    ASSERT_EQ(calls.size(), 1u);
    // The HUD passes itself as sender, and the code tells the receiver that the number is through,
    // which is the point where the board may come in.
    EXPECT_EQ(calls[0].first, hud);
    EXPECT_EQ(calls[0].second, HUDLayer::NUMBER_INTRODUCED);
    EXPECT_EQ(hud->getChildrenCount(), children);
}

} // namespace
