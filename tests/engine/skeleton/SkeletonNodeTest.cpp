/*
 * Skeleton nodes are drawn into a real window here and judged by the colour of single pixels.
 * SetUp writes a picture, an atlas naming it and a skeleton file into a scratch folder, and the
 * tests create nodes from those paths. A node is placed at (32, 32), shown with drawFrame and then
 * moved on by the driver's clock, after which the window is read again. Since the picture is plain
 * red on a black background, a pixel tells whether the region covers that point and how far it is
 * faded.
 */
#include "support/RenderTestSupport.h"

#include "engine/SkeletonNode.h"

using engine::SkeletonNode;
using engine::Vec2;

namespace {

// One red 8 x 8 region on a bone 10 units right of the root; "MOVE" lifts it 10 units in
// one second and fires event "1" half way.
const char* const skeletonJson = R"({
  "width": 40, "height": 20,
  "bones": [ {"name": "root"}, {"name": "tile", "parent": "root", "x": 10} ],
  "slots": [ {"name": "tile", "bone": "tile", "attachment": "red"} ],
  "animations": { "MOVE": { "duration": 1,
      "bones": { "tile": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 10} ] } },
      "events": [ {"time": 0.5, "name": "1", "int": 4, "string": "half"} ] } }
})";

} // namespace

class SkeletonNodeTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The page is twice as wide as the region: only the left 8 x 8 pixels are painted red,
        // matching the region line in the atlas.
        const auto page = engine::Image::create(16, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                page->setPixel(x, y, {255, 0, 0, 255});
            }
        }
        const std::vector<uint8_t> png = page->encodePng(true);
        // The name has a space in it, so the atlas reader must take the whole rest of the page
        // line as the file name.
        scratch.write("spine/logo page.png", std::string(png.begin(), png.end()));
        atlas = scratch.write("spine/logo.atlas", "page logo page.png\nregion red 0 0 8 8\n");
        skeleton = scratch.write("spine/logo.json", skeletonJson);
    }

    // Puts the root bone at (32, 32), so the "tile" bone lies at x = 32 + 10 * scale. Returns null
    // if creation failed, which lets the test assert on it.
    SkeletonNode* centred(float scale) {
        SkeletonNode* node = SkeletonNode::create(skeleton, atlas, scale);
        if (node != nullptr) {
            node->setPosition(Vec2(32, 32));
        }
        return node;
    }

    // Paths of the files written by SetUp, in the form SkeletonNode::create takes.
    std::string atlas;
    std::string skeleton;
};

TEST_F(SkeletonNodeTest, DrawsRegionsOnTheirBonesAtTheScale) {
    SkeletonNode* node = centred(2);
    ASSERT_NE(node, nullptr);
    // The skeleton's own 40 x 20 times the scale of 2.
    EXPECT_EQ(node->getContentSize(), engine::Size(80, 40));
    const auto frame = drawFrame(node);
    // The bone is at 32 + 10 * 2 = 52 and the region is 8 * 2 = 16 wide around it, so it covers x
    // from 44 to 60. That puts 59 inside, and 61 and the root at 32 outside.
    expectNear(at(*frame, 52, 32), {255, 0, 0, 255}, 2, "bone at 10 units, scale 2");
    expectNear(at(*frame, 59, 32), {255, 0, 0, 255}, 2, "region is 16 points wide");
    expectNear(at(*frame, 61, 32), {0, 0, 0, 255}, 0, "and ends there");
    expectNear(at(*frame, 32, 32), {0, 0, 0, 255}, 0, "nothing on the root");
}

TEST_F(SkeletonNodeTest, AnimationMovesWithTheClockAndFiresEventsWithTimeScale) {
    SkeletonNode* node = centred(1);
    ASSERT_NE(node, nullptr);
    std::vector<std::string> heard;
    node->setEventListener([&](int track, const engine::SkeletonEvent& event) {
        heard.push_back(std::to_string(track) + " " + event.name + " " +
                        std::to_string(event.intValue) + " " + event.stringValue);
    });
    // Doubles the animation's time: 0.2 seconds reach 0.4, short of the event at 0.5, and 0.1 more
    // reach 0.6, just past it.
    node->setTimeScale(2);
    ASSERT_TRUE(node->setAnimation(0, "MOVE", false));
    // A name that is not found is reported and leaves the running animation in place; the checks
    // below still see "MOVE".
    EXPECT_FALSE(node->setAnimation(0, "NOPE", false));

    drawFrame(node);
    driver.advance(0.2f);
    EXPECT_TRUE(heard.empty());
    driver.advance(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"0 1 4 half"}))
        << "half of the animation at double speed";
    // Brings the time to 1.6, past the duration of 1. The animation does not loop, so the bone
    // stays in its last pose and the event is not fired again.
    driver.advance(0.5f);
    driver.step();
    const auto frame = backend->getWindow().readPixels();
    // Lifted by 10, the region covers y from 38 to 46 instead of 28 to 36, so 42 is red and 30 is
    // black.
    expectNear(at(*frame, 42, 42), {255, 0, 0, 255}, 2, "lifted by 10");
    expectNear(at(*frame, 42, 30), {0, 0, 0, 255}, 0, "no longer at the start");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SkeletonNodeTest, NodeOpacityFadesEverySlot) {
    SkeletonNode* node = centred(1);
    node->setOpacity(0);
    const auto hidden = drawFrame(node);
    expectNear(at(*hidden, 42, 32), {0, 0, 0, 255}, 0, "fully faded");
    node->setOpacity(128);
    driver.step();
    const auto half = backend->getWindow().readPixels();
    // Red at opacity 128 over black gives about 255 * 128 / 255 = 128; the tolerance allows for
    // rounding in blending.
    expectNear(at(*half, 42, 32), {128, 0, 0, 255}, 3, "half faded");
}

TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveNull) {
    EXPECT_EQ(SkeletonNode::create(scratch.file("spine/none.json"), atlas), nullptr);
    EXPECT_EQ(SkeletonNode::create(skeleton, scratch.file("spine/none.atlas")), nullptr);
    const std::string noPage =
        scratch.write("spine/nopage.atlas", "page missing.png\nregion red 0 0 8 8\n");
    EXPECT_EQ(SkeletonNode::create(skeleton, noPage), nullptr);
    // Loading in the background does not put off this failure: a missing page picture must still
    // be noticed in create.
    EXPECT_EQ(SkeletonNode::create(skeleton, noPage, 1, SkeletonNode::PageLoading::InBackground),
              nullptr);
    // Valid JSON, but "bones" is a number where a list is needed.
    const std::string broken = scratch.write("spine/broken.json", "{\"bones\": 3}");
    EXPECT_EQ(SkeletonNode::create(broken, atlas), nullptr);
}

TEST_F(SkeletonNodeTest, APictureLoadingInTheBackgroundIsThereOnceASlotShows) {
    SkeletonNode* node =
        SkeletonNode::create(skeleton, atlas, 2, SkeletonNode::PageLoading::InBackground);
    ASSERT_NE(node, nullptr);
    node->setPosition(Vec2(32, 32));
    const auto frame = drawFrame(node);
    // The first frame must not wait for the background load, or the skeleton would be missing from
    // the screen for a moment.
    expectNear(at(*frame, 52, 32), {255, 0, 0, 255}, 2, "in the first frame already");
    // Gives the background load some frames to arrive; the region must look the same afterwards.
    driver.step(3);
    const auto later = backend->getWindow().readPixels();
    expectNear(at(*later, 52, 32), {255, 0, 0, 255}, 2, "and after the background one came");
}

TEST_F(SkeletonNodeTest, HiddenSetupSlotAppearsWhenItsAlphaTimelineRuns) {
    // The fourth number of the slot's colour is its alpha, here 0, while the timeline raises the
    // alpha from 0 to 1 in one second.
    const std::string hidden = scratch.write("spine/hidden.json", R"({
      "width": 40, "height": 20,
      "bones": [ {"name": "root"} ],
      "slots": [ {"name": "tile", "bone": "root", "attachment": "red", "color": [255, 255, 255, 0]} ],
      "animations": { "SHOW": { "duration": 1,
          "slots": { "tile": { "alpha": [ {"time": 0, "value": 0}, {"time": 1, "value": 1} ] } } } }
    })");
    SkeletonNode* node = SkeletonNode::create(hidden, atlas);
    ASSERT_NE(node, nullptr);
    node->setPosition(Vec2(32, 32));
    const auto setup = drawFrame(node);
    expectNear(at(*setup, 32, 32), {0, 0, 0, 255}, 0, "setup alpha 0 hides the slot");
    node->setAnimation(0, "SHOW", false);
    // Goes past the end of the animation, where the last key's alpha of 1 holds. If the timeline
    // were multiplied by the setup alpha of 0, the slot would stay invisible.
    driver.advance(1.1f);
    const auto shown = backend->getWindow().readPixels();
    expectNear(at(*shown, 32, 32), {255, 0, 0, 255}, 2, "the timeline's alpha replaces it");
}
