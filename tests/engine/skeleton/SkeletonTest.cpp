/*
 * Skeleton data, timelines, the animator and the atlas reader are tested here as plain
 * computation, with no window or files. JSON text is parsed into shared, constant SkeletonData, an
 * animator is built on it, and each update moves its tracks on and fires the events passed on the
 * way. Poses and slot alphas are then computed from the current track times. Most numbers come
 * from the one sample skeleton below, so changing it changes the expected values in several tests.
 */
#include "engine/SkeletonAnimator.h"
#include "engine/SkeletonAtlas.h"
#include "engine/SkeletonData.h"

#include <gtest/gtest.h>

using engine::SkeletonAnimator;
using engine::SkeletonCurve;
using engine::SkeletonData;

namespace {

// Holds some traps on purpose: the events are not in order of time, "ghost" is no bone of the
// skeleton, the "hand" slot has no attachment, and the "rotate" keys start only at 0.5.
const char* const skeletonJson = R"({
  "width": 400, "height": 200,
  "bones": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 10, "y": 20, "rotation": 30, "scaleX": 2},
             {"name": "hand", "parent": "arm"} ],
  "slots": [ {"name": "arm", "bone": "arm", "attachment": "tile", "color": [255, 128, 0, 200]},
             {"name": "hand", "bone": "hand", "color": [255, 255, 255, 51]} ],
  "animations": {
    "START": {
      "duration": 1.0,
      "bones": { "arm": { "translate": [ {"time": 0, "x": 0, "y": 100, "curve": "out"},
                                         {"time": 1, "x": 0, "y": 0} ],
                          "rotate": [ {"time": 0.5, "angle": 90, "curve": "stepped"},
                                      {"time": 1, "angle": 0} ],
                          "scale": [ {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 1, "y": 1} ] },
                 "ghost": { "rotate": [ {"time": 0, "angle": 5} ] } },
      "slots": { "arm": { "alpha": [ {"time": 0, "value": 0}, {"time": 0.5, "value": 1} ] } },
      "events": [ {"time": 1.0, "name": "3"}, {"time": 0, "name": "1", "int": 7, "float": 0.5, "string": "s"},
                  {"time": 0.5, "name": "2"} ]
    },
    "IDLE": { "duration": 2.0 }
  }
})";

// Uses EXPECT because gtest's ASSERT macros return without a value and so work only in functions
// returning void. A failed parse is reported here, and the null is passed on.
std::shared_ptr<const SkeletonData> sample() {
    std::shared_ptr<const SkeletonData> data = SkeletonData::parse(skeletonJson);
    EXPECT_NE(data, nullptr);
    return data;
}

// Notes each event as "track:name", in the order of firing. The listener keeps a pointer to this
// log, so the log must be alive during every update of the animator.
struct EventLog {
    std::vector<std::string> names;
    void listen(SkeletonAnimator& animator) {
        animator.setEventListener([this](int track, const engine::SkeletonEvent& event) {
            names.push_back(std::to_string(track) + ":" + event.name);
        });
    }
};

} // namespace

TEST(SkeletonData, ReadsBonesSlotsAnimationsWithDefaults) {
    const auto data = sample();
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indices into the bone list, with -1 for a bone that has none.
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 30);
    // The file gives "arm" only a scaleX; a scale left out counts as 1.
    EXPECT_FLOAT_EQ(data->bones[1].scaleY, 1);
    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[0].color, (std::array<uint8_t, 4>{255, 128, 0, 200}));
    EXPECT_EQ(data->slots[1].attachment, "");
    EXPECT_EQ(data->slots[1].color[3], 51);
    const auto* start = data->findAnimation("START");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->bones.size(), 1u) << "the unknown bone's timeline is dropped";
    ASSERT_EQ(start->events.size(), 3u);
    // The file lists the event at 1.0 first. After parsing they are sorted by time, so the one at
    // 0 leads.
    EXPECT_EQ(start->events[0].name, "1");
    EXPECT_EQ(start->events[0].intValue, 7);
    EXPECT_FLOAT_EQ(start->events[0].floatValue, 0.5f);
    EXPECT_EQ(start->events[0].stringValue, "s");
    EXPECT_EQ(data->findAnimation("nope"), nullptr);
}

TEST(SkeletonData, RefusesBrokenFiles) {
    // In order: empty text, a list instead of an object, no bones at all, a parent that is listed
    // after its child, two bones of one name, a slot on an unknown bone, and a slot without a
    // name.
    const char* const cases[] = {
        "",
        "[1, 2]",
        R"({"bones": []})",
        R"({"bones": [{"name": "a", "parent": "later"}, {"name": "later"}]})",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"bone": "a"}]})",
    };
    for (const char* text : cases) {
        EXPECT_EQ(SkeletonData::parse(text), nullptr) << text;
    }
}

TEST(SkeletonTimeline, InterpolatesWithTheEarlierKeysCurve) {
    const struct {
        SkeletonCurve curve;
        float atQuarter;
    } cases[] = {{SkeletonCurve::Linear, 25},
                 {SkeletonCurve::In, 6.25f},
                 {SkeletonCurve::Out, 43.75f},
                 {SkeletonCurve::InOut, 12.5f},
                 {SkeletonCurve::Stepped, 0}};
    for (const auto& test : cases) {
        engine::SkeletonTimeline timeline;
        // The keys are at times 1 and 2, so 1.25 is a quarter of the way, t = 0.25. In gives t * t
        // = 0.0625, Out gives 1 - 0.75 * 0.75 = 0.4375, and InOut gives 2 * t * t = 0.125, each
        // times 100. The second value runs to -100 to show that both components use the same
        // curve.
        timeline.keys = {{1, {0, 0}, test.curve}, {2, {100, -100}, SkeletonCurve::Linear}};
        EXPECT_FLOAT_EQ(timeline.sample(1.25f)[0], test.atQuarter);
        EXPECT_FLOAT_EQ(timeline.sample(1.25f)[1], -test.atQuarter);
        EXPECT_FLOAT_EQ(timeline.sample(0)[0], 0) << "the first key holds before it";
        EXPECT_FLOAT_EQ(timeline.sample(9)[0], 100) << "the last key holds after it";
    }
}

TEST(SkeletonAnimator, PosesAddToTheSetupPose) {
    SkeletonAnimator animator(sample());
    ASSERT_TRUE(animator.setAnimation(0, "START", false));
    // At 0.75 the translation is in its single span, the rotation is between its keys at 0.5 and
    // 1, and the alpha is past its last key.
    animator.update(0.75f);
    const auto poses = animator.computeBonePoses();
    EXPECT_FLOAT_EQ(poses[1].x, 10);
    // Out at 0.75 has covered 1 - 0.0625 of the way from 100 to 0, so 6.25 is left and y is 26.25.
    EXPECT_FLOAT_EQ(poses[1].y, 20 + 100 * (0.25f * 0.25f)) << "ease out from 100 to 0";
    EXPECT_FLOAT_EQ(poses[1].rotation, 30 + 90) << "stepped: the earlier key holds";
    // Translation and rotation are added to the setup pose, but scale is multiplied: 2 * 0.75 =
    // 1.5.
    EXPECT_FLOAT_EQ(poses[1].scaleX, 2 * 0.75f);
    EXPECT_FLOAT_EQ(poses[1].scaleY, 0.75f);
    // Its parent "arm" is scaled at this moment, yet "hand" still reads 1, so the poses are
    // relative to the parent and not yet combined.
    EXPECT_FLOAT_EQ(poses[2].scaleX, 1) << "an unanimated bone keeps its setup pose";
    const auto alphas = animator.computeSlotAlphas();
    EXPECT_FLOAT_EQ(alphas[0], 1) << "the timeline replaces the setup alpha of 200";
    // 51 of 255 is 0.2.
    EXPECT_FLOAT_EQ(alphas[1], 0.2f) << "no timeline: the setup alpha";
}

TEST(SkeletonAnimator, OneShotFiresEachEventOnceAndStopsAtTheEnd) {
    SkeletonAnimator animator(sample());
    EventLog log;
    log.listen(animator);
    animator.setAnimation(0, "START", false);
    animator.update(0.25f);
    // The event at time 0 is not lost at the start; the first update fires it.
    EXPECT_EQ(log.names, (std::vector<std::string>{"0:1"}));
    // Half way between the alpha keys at 0 and 0.5.
    EXPECT_FLOAT_EQ(animator.computeSlotAlphas()[0], 0.5f);
    animator.update(0.25f);
    EXPECT_EQ(log.names.back(), "0:2") << "an event fires on the frame its time is reached";
    // The first of these long steps passes the end and fires the event at 1.0. The second must add
    // nothing, and the track time stays at the duration of 1.
    animator.update(5);
    animator.update(5);
    EXPECT_EQ(log.names, (std::vector<std::string>{"0:1", "0:2", "0:3"}));
    EXPECT_FLOAT_EQ(animator.getTrackTime(0), 1);
}

TEST(SkeletonAnimator, LoopFiresEveryRoundAndTimeScaleSpeedsUp) {
    SkeletonAnimator animator(sample());
    EventLog log;
    log.listen(animator);
    animator.setTimeScale(2);
    animator.setAnimation(3, "START", true);
    // Half a second at double speed is exactly one round, so the event at the very end belongs to
    // this update.
    animator.update(0.5f);
    EXPECT_EQ(log.names, (std::vector<std::string>{"3:1", "3:2", "3:3"}));
    animator.update(0.5f);
    EXPECT_EQ(log.names, (std::vector<std::string>{"3:1", "3:2", "3:3", "3:1", "3:2", "3:3"}));
    // On the exact end of a round the time reads 1 and not 0; the next round begins only with the
    // following update.
    EXPECT_FLOAT_EQ(animator.getTrackTime(3), 1);
    // Moves on by 0.25 into the third round, which fires the event at 0 again.
    animator.update(0.125f);
    EXPECT_EQ(log.names.back(), "3:1");
    EXPECT_FLOAT_EQ(animator.getTrackTime(3), 0.25f);
}

TEST(SkeletonAnimator, ListenerMayReplaceTheTrackAndUnknownNamesChangeNothing) {
    SkeletonAnimator animator(sample());
    EXPECT_FALSE(animator.setAnimation(0, "missing", false));
    EXPECT_EQ(animator.getAnimation(0), nullptr);
    animator.setAnimation(0, "START", false);
    // Replaces the animation on the track from inside update, so the animator must not go on using
    // the old one after the listener returns.
    animator.setEventListener([&](int, const engine::SkeletonEvent& event) {
        if (event.name == "2") {
            animator.setAnimation(0, "IDLE", true);
        }
    });
    animator.update(0.6f);
    EXPECT_EQ(animator.getAnimation(0)->name, "IDLE");
    // The update went 0.1 past the event, but "IDLE" starts at 0 and is not given that rest.
    EXPECT_FLOAT_EQ(animator.getTrackTime(0), 0);
    animator.clearTrack(0);
    EXPECT_EQ(animator.getAnimation(0), nullptr);
}

TEST(SkeletonAtlas, ReadsPageAndRegionsSkippingBadLines) {
    // The reader must skip the comment line, trim the spaces after the page name but keep the one
    // inside it, and cut off the comment behind "tile_b". A region with a size that is no number,
    // or with a width of 0, is left out without failing the whole atlas.
    const auto atlas = engine::SkeletonAtlas::parse("# logo\npage loading page.png  \n"
                                                    "region tile_a 0 0 128 128\n"
                                                    "region broken 1 2 x 4\n"
                                                    "region zero 1 2 0 4\n"
                                                    "region tile_b 128 0 64 32 # right half\n");
    ASSERT_TRUE(atlas.has_value());
    EXPECT_EQ(atlas->page, "loading page.png");
    ASSERT_EQ(atlas->regions.size(), 2u);
    const auto* tileB = atlas->findRegion("tile_b");
    ASSERT_NE(tileB, nullptr);
    EXPECT_EQ((std::array{tileB->x, tileB->y, tileB->width, tileB->height}),
              (std::array{128, 0, 64, 32}));
    EXPECT_EQ(atlas->findRegion("broken"), nullptr);
    // Regions are of no use without a picture to cut them from, so an atlas with no page line
    // gives no result.
    EXPECT_FALSE(engine::SkeletonAtlas::parse("region a 0 0 1 1\n").has_value());
}
