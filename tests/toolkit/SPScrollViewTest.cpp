/*
 * Plays finger strokes on an SPScrollView frame by frame and checks where its container comes to
 * rest, how it behaves past its ends, and what it reports, draws and asks of the scheduler. Most
 * scrolling behaviour is covered by a table of tracks: each gives a start, one or more strokes and
 * the expected final position. A stroke's timing matters as much as its moves, because lifting
 * right after a move flicks the content while resting first stops it. The remaining tests look at
 * single frames or at the view's collaborators.
 */
#include "support/SceneTestSupport.h"

#include "Space/Views/SPScrollView.h"
#include "Space/Views/SPScrollViewEventsDelegate.h"

#include "engine/Renderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float VIEW_WIDTH = 720;
constexpr float VIEW_HEIGHT = 800;
constexpr float VIEW_BOTTOM = 240;
// The middle of the view, which spans 240 to 1040 vertically: 240 + 800 / 2 = 640.
const engine::Vec2 FINGER{360, 640};

// One finger on the view: it moves by each step (one frame apart), rests for some frames
// and lifts; then the view runs on alone.
struct Stroke {
    std::vector<float> moves;
    int restFrames = 0;
    int framesAfter = 0;
};

// The start is a container height and applies to vertical tracks only; horizontal ones begin where
// a new view puts them. The expected value is the container's position on the scroll axis, not a
// distance.
struct TrackCase {
    std::string name;
    SPSCROLLVIEW::DIRECTION direction;
    engine::Size content;
    float start;
    std::vector<Stroke> strokes;
    float expected;
};

std::vector<float> repeated(float step, int times) {
    return std::vector<float>(times, step);
}

// Lets the test framework print a failing track by its name.
std::ostream& operator<<(std::ostream& out, const TrackCase& track) {
    return out << track.name;
}

class ScrollViewTest : public SceneTest {
protected:
    // With the anchor in the corner, the position is the view's lower left corner. The view
    // belongs to the scene afterwards, and one frame has run before the caller gets it.
    SPScrollView* makeView(SPSCROLLVIEW::DIRECTION direction, engine::Size content) {
        SPScrollView* view = SPScrollView::createWithSize({VIEW_WIDTH, VIEW_HEIGHT});
        view->setAnchorPoint({0, 0});
        view->setPosition(0, VIEW_BOTTOM);
        view->setDirection(direction);
        view->setContainerSize(content);
        scene->addChild(view);
        driver.step();
        return view;
    }

    // Runs the stroke and returns the container's position on the scroll axis after it.
    void play(SPScrollView* view, const Stroke& stroke) {
        engine::Vec2 at = FINGER;
        driver.touchBegan(at);
        for (float move : stroke.moves) {
            // A frame passes before each move, so the moves have the one-frame spacing from which
            // the expected flick distances are worked out.
            driver.step();
            at += view->isDirectionVertical() ? engine::Vec2(0, move) : engine::Vec2(move, 0);
            driver.touchMoved(at);
        }
        // With no rest frames the finger lifts in the same frame as its last move and the inertia
        // survives; a few frames of rest use it up.
        driver.step(stroke.restFrames);
        driver.touchEnded(at);
        driver.step(stroke.framesAfter);
    }

    static float offset(SPScrollView* view) {
        const engine::Vec2 at = view->getContainer()->getPosition();
        return view->isDirectionVertical() ? at.y : at.x;
    }
};

class ScrollTrackTest : public ScrollViewTest, public ::testing::WithParamInterface<TrackCase> {};

// Five moves of 20 points a frame, released at once: the last move's inertia is twice the
// move, plus 0.5, minus the 0.08 s the touch lasted, times the flick factor of 20; all but
// the last 2 points of it are travelled.
constexpr float FLICK_UP = 20 * (2 * 20 - 0.5f + 0.08f);
// The two small terms keep their sign while the move changes its own, so they lengthen this flick:
// 20 * 40.42 = 808.4, against 20 * 39.58 = 791.6 upward.
constexpr float FLICK_LEFT = 20 * (2 * 20 + 0.5f - 0.08f);
// Each frame leaves 0.965 of the distance still to run. After ten frames about 0.70 is left, so
// roughly 0.30 * 791.6 = 237 points have been covered.
const float CAUGHT_AFTER_TEN_FRAMES = FLICK_UP * (1 - std::pow(0.965f, 10));

// A vertical container rests between 800, its top at the view's top, and the content height, its
// bottom at the view's bottom. The first track gives 2000 + 100 + 791.6 - 2 = 2889.6, well inside
// 4000. The downward flick is at 900 when released and would run some 800 further, so it passes
// 800 and has to come back. Content of 300 is shorter than the view and has only the one resting
// place, 800.
const TrackCase TRACKS[] = {
    {"FlickUpInTheMiddleRunsOnTwentyTimesTheLastMove",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     2000,
     {{repeated(20, 5), 0, 400}},
     2000 + 100 + FLICK_UP - 2},
    {"FlickDownPastTheTopBouncesBackToTheTop",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     1000,
     {{repeated(-20, 5), 0, 400}},
     VIEW_HEIGHT},
    {"DragThatRestsBeforeLiftingStopsDead",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     2000,
     {{repeated(20, 5), 4, 200}},
     2100},
    {"DragPastTheTopFromTheTopHasNoInertiaAndEasesBack",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     VIEW_HEIGHT,
     {{repeated(-40, 10), 0, 300}},
     VIEW_HEIGHT},
    {"DragPastTheBottomEasesBackToTheBottom",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     4000,
     {{repeated(100, 5), 5, 300}},
     4000},
    {"TapDuringInertiaCatchesTheContent",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     2000,
     {{repeated(20, 5), 0, 10}, {{}, 0, 300}},
     2100 + CAUGHT_AFTER_TEN_FRAMES},
    {"SecondFlickDuringInertiaStartsAFreshFlick",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 6000},
     2000,
     {{repeated(20, 5), 0, 10}, {repeated(20, 5), 0, 400}},
     2100 + CAUGHT_AFTER_TEN_FRAMES + 100 + FLICK_UP - 2},
    // Released while easing back, held still, released again: back at the top.
    {"ReleaseMidBounceStillReturns",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 4000},
     VIEW_HEIGHT,
     {{repeated(-100, 4), 5, 5}, {{}, 5, 300}},
     VIEW_HEIGHT},
    {"ShortContentCannotScroll",
     SPSCROLLVIEW::DIRECTION_VERTICAL,
     {720, 300},
     VIEW_HEIGHT,
     {{repeated(50, 4), 0, 300}},
     VIEW_HEIGHT},
    {"HorizontalFlickMovesLeft",
     SPSCROLLVIEW::DIRECTION_HORIZONTAL,
     {3000, 800},
     0,
     {{repeated(-20, 5), 0, 400}},
     -(100 + FLICK_LEFT - 2)},
    {"HorizontalDragPastTheLeftEndEasesBack",
     SPSCROLLVIEW::DIRECTION_HORIZONTAL,
     {3000, 800},
     0,
     {{repeated(60, 5), 3, 300}},
     0},
};

TEST_P(ScrollTrackTest, ContentEndsWhereTheTrackLeadsIt) {
    const TrackCase& track = GetParam();
    SPScrollView* view = makeView(track.direction, track.content);
    if (view->isDirectionVertical()) {
        view->scrollToHeight(track.start);
    }
    for (const Stroke& stroke : track.strokes) {
        play(view, stroke);
    }
    // One point of tolerance absorbs the rounding of the closed formulas against the summed
    // frames.
    EXPECT_NEAR(offset(view), track.expected, 1.0f);
    EXPECT_LT(view->getScrollSpeed().length(), 0.001f) << "the content has come to rest";
    const engine::Vec2 at = view->getContainer()->getPosition();
    // The container hangs from the view's top edge, so its resting height is 800 and not 0 when
    // scrolling sideways.
    EXPECT_EQ(view->isDirectionVertical() ? at.x : at.y,
              view->isDirectionVertical() ? 0 : VIEW_HEIGHT)
        << "the other axis never moves";
}

INSTANTIATE_TEST_SUITE_P(Tracks, ScrollTrackTest, ::testing::ValuesIn(TRACKS),
                         [](const auto& test) { return test.param.name; });

TEST_F(ScrollViewTest, OvershootShowsAThirdAndAHalfUpToACap) {
    struct Pull {
        float distance;
        float shownOvershoot;
    };
    // The first pull shows 1000 * 0.35 = 350. At that rate 5000 would show 1750, so the 1000 seen
    // there is the cap.
    for (const Pull& pull : {Pull{1000, 350}, Pull{5000, 1000}}) {
        SPScrollView* view = makeView(SPSCROLLVIEW::DIRECTION_VERTICAL, {720, 4000});
        view->setPosition(0, 0);
        driver.touchBegan({360, 400});
        driver.touchMoved({360, 400 - pull.distance});
        EXPECT_NEAR(view->getContainer()->getPositionY(), VIEW_HEIGHT - pull.shownOvershoot, 0.01f)
            << pull.distance;
        // The tracking point follows the finger in full while the container lags: for the first
        // pull it is at 800 - 1000 = -200 and the container at 450.
        EXPECT_NEAR(view->getTrackingPoint().y, VIEW_HEIGHT - pull.distance, 0.01f);
        driver.touchEnded({360, 400 - pull.distance});
        // Taken out so that the next round's touch meets only its own view.
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, BounceBackNeverOvershootsTheEnd) {
    SPScrollView* view = makeView(SPSCROLLVIEW::DIRECTION_VERTICAL, {720, 4000});
    // Pulls 240 points past the top and runs no frames after lifting, so the loop below sees the
    // bounce from its first frame.
    play(view, {repeated(-30, 8), 0, 0});
    float previous = view->getContainer()->getPositionY();
    for (int frame = 0; frame < 120; ++frame) {
        driver.step();
        const float y = view->getContainer()->getPositionY();
        // Together the two checks demand a steady climb: never above the end, never back down. The
        // small margin is for float rounding.
        EXPECT_LE(y, VIEW_HEIGHT + 0.001f) << frame;
        EXPECT_GE(y, previous - 0.001f) << frame;
        previous = y;
    }
    EXPECT_NEAR(previous, VIEW_HEIGHT, 0.5f);
}

TEST_F(ScrollViewTest, ContentAtRestAsksForNoFrames) {
    // A wait of zero means that something wants to run in the very next frame; a view at rest must
    // not cause that.
    const auto framesWanted = [] {
        return engine::Director::getInstance().secondsUntilNextTimer() == 0;
    };
    SPScrollView* view = makeView(SPSCROLLVIEW::DIRECTION_VERTICAL, {720, 4000});
    EXPECT_FALSE(framesWanted());
    driver.touchBegan(FINGER);
    EXPECT_TRUE(framesWanted()) << "a touch wakes it";
    // The content starts at its top, so any downward drag already pulls it past the end and leaves
    // a bounce to finish.
    driver.touchMoved(FINGER + engine::Vec2(0, -30));
    driver.touchEnded(FINGER + engine::Vec2(0, -30));
    driver.step(10);
    EXPECT_TRUE(framesWanted()) << "it bounces back past the top";
    driver.step(300);
    EXPECT_NEAR(view->getContainer()->getPositionY(), VIEW_HEIGHT, 0.5f);
    EXPECT_FALSE(framesWanted());
}

class TapCounter : public SPScrollViewEventsDelegate {
public:
    void didScrollTouchBegin(SPScrollView*, engine::Touch*) override { ++began; }
    void didScrollToucEnd(SPScrollView*, engine::Touch*) override { ++ended; }
    void didTap(SPScrollView*, engine::Touch*) override { ++taps; }
    int began = 0, ended = 0, taps = 0;
};

TEST_F(ScrollViewTest, OnlyATouchThatNeverMovedIsATap) {
    SPScrollView* view = makeView(SPSCROLLVIEW::DIRECTION_VERTICAL, {720, 4000});
    TapCounter counter;
    view->setScrollViewEventsDelegate(&counter);
    driver.tap(FINGER);
    EXPECT_EQ(counter.taps, 1);
    play(view, {{1}, 0, 0});
    EXPECT_EQ(counter.taps, 1) << "a one-point move is a drag";
    // The tap and the drag each count one begin and one end; only the tap count tells them apart.
    EXPECT_EQ(counter.began, 2);
    EXPECT_EQ(counter.ended, 2);
    // The counter lives on the stack while the view stays in the scene, so the link is cut before
    // the counter goes.
    view->setScrollViewEventsDelegate(nullptr);
}

TEST_F(ScrollViewTest, RefusesTouchesOutsideItOrWhileSwitchedOff) {
    SPScrollView* view = makeView(SPSCROLLVIEW::DIRECTION_VERTICAL, {720, 4000});
    for (bool enabled : {true, false}) {
        view->setTouchEnabled(enabled);
        // The first round touches 10 points below an enabled view, the second the middle of a
        // disabled one, so each refusal has a single cause.
        driver.touchBegan(enabled ? engine::Vec2(360, VIEW_BOTTOM - 10) : FINGER);
        EXPECT_FALSE(view->getIsTouching());
        driver.touchEnded(FINGER);
    }
}

TEST_F(ScrollViewTest, ClipsItsContentToTheView) {
    // Draws nothing and records the clip rectangles that a visit pushes.
    class ClipRecorder : public engine::Renderer {
    public:
        void drawTriangles(const engine::Texture*, const engine::Vertex*, size_t, const uint16_t*,
                           size_t) override {}
        void pushClip(const engine::Rect& rect) override { clips.push_back(rect); }
        void popClip() override {}
        std::vector<engine::Rect> clips;
    };
    SPScrollView* view = makeView(SPSCROLLVIEW::DIRECTION_VERTICAL, {720, 4000});
    view->setScale(0.5f);
    ClipRecorder recorder;
    view->visit(recorder);
    ASSERT_EQ(recorder.clips.size(), 1u);
    // The clip follows the scale: about the corner at (0, 240), half of 720 by 800 is 360 by 400.
    EXPECT_EQ(recorder.clips[0], engine::Rect(0, VIEW_BOTTOM, VIEW_WIDTH / 2, VIEW_HEIGHT / 2));
    view->setClippingEnabled(false);
    view->visit(recorder);
    // The recorder still holds the first clip, so an unchanged count means that the second visit
    // pushed none.
    EXPECT_EQ(recorder.clips.size(), 1u);
}

} // namespace
