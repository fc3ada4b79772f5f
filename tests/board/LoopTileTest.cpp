/*
 * Drives single LoopTile objects through turns, shuffles and picture changes, and checks that the
 * open sides and the visible rotation agree. A turn changes the open sides and the target rotation
 * at once, while an animated picture catches up as the driver advances time. Callbacks land in one
 * shared list, so their order can be checked along with their number. Turns made at once call
 * nobody back; animated ones report when they end, unless a later tap has replaced them.
 */
#include "support/SceneTestSupport.h"

#include "Board/LoopTile.h"

#include "engine/Random.h"

#include <cmath>
#include <vector>

namespace {

class LoopTileTest : public SceneTest {
protected:
    // Size and type are set before configure(), which derives the picture's scale and the open
    // sides from them. The callbacks are attached last, so the list holds nothing from the setup.
    LoopTile* makeTile(LOOP_TILE type, float side = 60) {
        LoopTile* tile = LoopTile::create();
        tile->setTextureRect(engine::Rect(0, 0, side, side));
        tile->setType(type);
        scene->addChild(tile);
        tile->configure();
        tile->setReceiverCallback([this](engine::Ref* sender, int code) {
            calls.push_back("receiver " + std::to_string(code));
            // This holds only for the tile added last, so a test that makes several tiles must
            // finish with each one before making the next.
            EXPECT_EQ(sender, scene->getChildren().back());
        });
        tile->setTurnEndedCallback([this](LoopTile*) { calls.push_back("turn ended"); });
        return tile;
    }

    static std::vector<SIDES> sides(LoopTile* tile) {
        return tile->getConnectors()->getConnectors();
    }

    // Folds the sides into one bit each, so they can be compared with openSideMask() regardless of
    // their order in the list.
    static unsigned mask(LoopTile* tile) {
        unsigned bits = 0;
        for (SIDES side : sides(tile)) {
            bits |= 1u << side;
        }
        return bits;
    }

    std::vector<std::string> calls;
};

} // namespace

// Each side moves one step clockwise per quarter turn and keeps its place in the list. A corner's
// left and top become top and right at 90 degrees, which is why the expected vectors are not
// sorted by side.
TEST_F(LoopTileTest, OpenSidesFollowQuarterTurns) {
    struct Case {
        LOOP_TILE type;
        int degrees;
        std::vector<SIDES> sides;
    };
    const std::vector<Case> cases = {
        {LOOP_TILE_CORNER, 0, {SIDE_LEFT, SIDE_TOP}},
        {LOOP_TILE_CORNER, 90, {SIDE_TOP, SIDE_RIGHT}},
        {LOOP_TILE_CORNER, 180, {SIDE_RIGHT, SIDE_BOTTOM}},
        {LOOP_TILE_CORNER_C, 270, {SIDE_BOTTOM, SIDE_LEFT}},
        {LOOP_TILE_LINE_B, 90, {SIDE_TOP, SIDE_BOTTOM}},
        {LOOP_TILE_TEE, 90, {SIDE_TOP, SIDE_BOTTOM, SIDE_LEFT}},
        {LOOP_TILE_END_C, 270, {SIDE_TOP}},
        {LOOP_TILE_CROSS, 90, {SIDE_TOP, SIDE_BOTTOM, SIDE_RIGHT, SIDE_LEFT}},
        {LOOP_TILE_EMPTY, 90, {}},
    };
    for (const Case& c : cases) {
        LoopTile* tile = makeTile(c.type);
        tile->rotateBy(c.degrees, false);
        EXPECT_EQ(sides(tile), c.sides) << c.type << " " << c.degrees;
        EXPECT_FLOAT_EQ(tile->getRotation(), static_cast<float>(c.degrees)) << c.type;
    }
    // Turning without animation triggers neither callback.
    EXPECT_TRUE(calls.empty());
}

// Angles a tile cannot take as they are become the nearest quarter turn, so the open sides
// always match the picture's rotation.
TEST_F(LoopTileTest, TurnsAtOnceKeepSidesAndPictureTogether) {
    struct Case {
        int degrees;
        float rotation;
    };
    // The angle is rounded to a quarter turn and then brought into one round. 45 goes up to 90
    // while 44 goes down to 0, -200 becomes -180 and so 180, and 1000 becomes 990, which is 270
    // after two full rounds.
    const std::vector<Case> cases = {{450, 90}, {360, 0}, {720, 0},    {-90, 270},
                                     {45, 90},  {44, 0},  {-200, 180}, {1000, 270}};
    for (const Case& c : cases) {
        LoopTile* tile = makeTile(LOOP_TILE_TEE);
        // Keeps anything logged about odd angles out of the test output. Only one capture can be
        // open at a time, so it is closed again within the same pass.
        testing::internal::CaptureStderr();
        tile->rotateBy(c.degrees, false);
        testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(tile->getRotation(), c.rotation) << c.degrees;
        EXPECT_EQ(mask(tile), openSideMask(LOOP_TILE_TEE, static_cast<int>(c.rotation) / 90))
            << c.degrees;
    }
}

// The fourth turn stops at 360 instead of jumping back to 0, and the fifth then ends at 90, not
// 450. The open sides after four turns are the same as at the start.
TEST_F(LoopTileTest, FourAnimatedTurnsStandAt360AndTheFifthAt90) {
    LoopTile* tile = makeTile(LOOP_TILE_CORNER);
    const std::vector<SIDES> initial = sides(tile);
    for (float expected : {90.f, 180.f, 270.f, 360.f}) {
        tile->rotateBy(90, true);
        driver.advance(0.2f);
        EXPECT_FLOAT_EQ(tile->getRotation(), expected);
        EXPECT_FLOAT_EQ(tile->getTargetRotation(), expected);
    }
    EXPECT_EQ(sides(tile), initial);
    tile->rotateBy(90, true);
    driver.advance(0.2f);
    EXPECT_FLOAT_EQ(tile->getRotation(), 90);
    EXPECT_EQ(sides(tile), (std::vector<SIDES>{SIDE_TOP, SIDE_RIGHT}));
    // Five finished turns make two calls each, the turn's end before the receiver.
    EXPECT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0], "turn ended");
    EXPECT_EQ(calls[1], "receiver 1");
}

TEST_F(LoopTileTest, RapidTapsNeverLoseAQuarterTurn) {
    LoopTile* tile = makeTile(LOOP_TILE_END);
    tile->rotateBy(90, true);
    // An end opens to the right at 0, so the sides already read bottom after one tap and left
    // after two, although the picture has hardly moved.
    EXPECT_EQ(sides(tile), (std::vector<SIDES>{SIDE_BOTTOM}));
    driver.advance(0.05f);
    const float midway = tile->getRotation();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 90);
    tile->rotateBy(90, true);
    EXPECT_EQ(sides(tile), (std::vector<SIDES>{SIDE_LEFT}));
    EXPECT_FLOAT_EQ(tile->getTargetRotation(), 180);
    // The second turn replaces the first one instead of running beside it, so two animations never
    // pull at the same rotation.
    EXPECT_EQ(tile->getNumberOfRunningActions(), 1u);
    // The second turn began at 0.05 seconds and needs its own full time. It is still running after
    // 0.1 seconds and done after 0.2, so only one pair of calls arrives.
    driver.advance(0.1f);
    EXPECT_TRUE(calls.empty()) << "the first turn was stopped before its end";
    driver.advance(0.1f);
    EXPECT_FLOAT_EQ(tile->getRotation(), 180);
    EXPECT_EQ(calls, (std::vector<std::string>{"turn ended", "receiver 1"}));
}

// Quick taps leave the picture far behind its target; it must still turn clockwise, the
// way each tap turned the open sides, and land on the target.
TEST_F(LoopTileTest, QuickTapsAlwaysTurnThePictureClockwise) {
    // Three taps from 270 give 540, which is a target of 180. That number is smaller than the
    // start, so a plain animation towards it would run backwards.
    LoopTile* tile = makeTile(LOOP_TILE_END);
    tile->rotateBy(270, false);
    for (int tap = 0; tap < 3; ++tap) {
        tile->rotateBy(90, true);
        driver.advance(0.02f);
    }
    EXPECT_FLOAT_EQ(tile->getTargetRotation(), 180);
    EXPECT_EQ(sides(tile), (std::vector<SIDES>{SIDE_LEFT}));
    float previous = tile->getRotation();
    float turned = 0;
    // Twelve frames of a sixtieth of a second add up to 0.2 seconds, enough for the last turn to
    // end.
    for (int frame = 0; frame < 12; ++frame) {
        driver.advance(1.0f / 60);
        const float step = tile->getRotation() - previous;
        // A wrap back past 360 onto the target is a clockwise step too.
        const float clockwise = step < -180 ? step + 360 : step;
        EXPECT_GE(clockwise, 0) << "frame " << frame;
        turned += clockwise;
        previous = tile->getRotation();
    }
    EXPECT_FLOAT_EQ(std::fmod(tile->getRotation(), 360.0f), 180);
    // The three taps ask for 270 degrees together, and part of that was covered before the
    // counting began. A larger sum would mean an extra round.
    EXPECT_LT(turned, 270);
}

// A turn by zero starts no action and reports no end, with or without animation.
TEST_F(LoopTileTest, ZeroTurnDoesNothing) {
    LoopTile* tile = makeTile(LOOP_TILE_LINE);
    tile->rotateBy(0, true);
    tile->rotateBy(0, false);
    driver.advance(0.3f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(tile->getRotation(), 0);
}

// A second generator with the same seed predicts each shuffle. The two stay in step only while a
// shuffle takes exactly one draw from 1 to 3 and nothing else here uses the shared one. Zero is
// not in the range, so a shuffled tile never stays as it was.
TEST_F(LoopTileTest, ShuffleTurnsByOneToThreeQuarterTurnsFromTheSharedGenerator) {
    engine::Random::shared().seed(42);
    engine::Random twin(42);
    for (int i = 0; i < 40; ++i) {
        LoopTile* tile = makeTile(LOOP_TILE_TEE);
        tile->shuffle(false);
        const float expected = 90.f * static_cast<float>(twin.randomInt(1, 3));
        EXPECT_FLOAT_EQ(tile->getRotation(), expected);
        EXPECT_EQ(mask(tile), openSideMask(LOOP_TILE_TEE, static_cast<int>(expected) / 90));
    }
}

TEST_F(LoopTileTest, PictureNames) {
    struct Case {
        LOOP_TILE type;
        LUM_LOOP_TILE_STYLE style;
        const char* name;
    };
    // The number before the underscore depends on the type and the ending on the style: _1 in
    // play, _2 when solved or completed, none for an unknown style. An empty tile has no name at
    // all, while the eraser and none types lose only their number.
    const std::vector<Case> cases = {
        {LOOP_TILE_EMPTY, LOOP_TILE_STYLE_PLAY, ""},
        {LOOP_TILE_EMPTY, LOOP_TILE_STYLE_COMPLETED, ""},
        {LOOP_TILE_LINE, LOOP_TILE_STYLE_COMPLETED, "shapes/4_2.png"},
        {LOOP_TILE_END_B, LOOP_TILE_STYLE_PLAY, "shapes/10_1.png"},
        {LOOP_TILE_CORNER, LOOP_TILE_STYLE_PLAY, "shapes/5_1.png"},
        {LOOP_TILE_END_C, LOOP_TILE_STYLE_COMPLETED, "shapes/15_2.png"},
        {LOOP_TILE_CROSS, LOOP_TILE_STYLE_SOLVED, "shapes/1_2.png"},
        {LOOP_TILE_TEE, static_cast<LUM_LOOP_TILE_STYLE>(7), "shapes/2.png"},
        {LOOP_TILE_ERASER, LOOP_TILE_STYLE_PLAY, "shapes/_1.png"},
        {LOOP_TILE_NONE, LOOP_TILE_STYLE_COMPLETED, "shapes/_2.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoopTile::getTextureNameFor(c.type, c.style), c.name) << c.type;
    }
}

TEST_F(LoopTileTest, ConfigureBuildsPictureAndSidesFromTheType) {
    LoopTile* tile = makeTile(LOOP_TILE_TEE_B, 48);
    SPSprite* picture = tile->getTex();
    ASSERT_NE(picture->getTexture(), nullptr);
    // The picture is scaled to fill the tile, here 48 points, and sits at its middle, 24 by 24.
    EXPECT_FLOAT_EQ(picture->getScale(), 48.f / PICTURE_PIXELS);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(24, 24));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sides(tile), (std::vector<SIDES>{SIDE_LEFT, SIDE_RIGHT, SIDE_BOTTOM}));

    tile->rotateBy(270, false);
    tile->setAddress({3, 2});
    // Configuring the same tile again starts over from its type: the rotation falls from 270 to 0,
    // and the sides and the texture go. The address is not part of that and stays.
    tile->setType(LOOP_TILE_EMPTY);
    tile->configure();
    EXPECT_FLOAT_EQ(tile->getRotation(), 0);
    EXPECT_TRUE(sides(tile).empty());
    EXPECT_EQ(picture->getTexture(), nullptr);
    EXPECT_EQ(tile->getAddress(), (ColumnRow{3, 2}));

    testing::internal::CaptureStderr();
    // A type that was never set is reported in the log and leaves the tile without open sides.
    tile->setType(LOOP_TILE_NOT_SET);
    tile->configure();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("please set the tile type [type = LOOP_TILE]"), std::string::npos);
    EXPECT_TRUE(sides(tile).empty());

    // The eraser does get a picture name, as the table in PictureNames shows, but the tile still
    // ends up without a texture.
    tile->setType(LOOP_TILE_ERASER);
    tile->configure();
    EXPECT_EQ(picture->getTexture(), nullptr);
    EXPECT_TRUE(sides(tile).empty());
}

TEST_F(LoopTileTest, StyleChangesThePictureButNotItsColour) {
    LoopTile* tile = makeTile(LOOP_TILE_CORNER);
    // The colour is set before the style changes, so a style that reset the tint would show up
    // below.
    tile->getTex()->setColor({10, 20, 30});
    tile->setStyle(LOOP_TILE_STYLE_COMPLETED, true);
    EXPECT_EQ(tile->getTex()->getTexture(),
              engine::TextureCache::getInstance().getTextureForKey("shapes/5_2.png"));
    EXPECT_EQ(tile->getTex()->getColor(), (engine::Color3B{10, 20, 30}));
}

TEST_F(LoopTileTest, GridBoxIsMadeOnceScaledAndCentred) {
    LoopTile* tile = makeTile(LOOP_TILE_LINE, 72);
    SPSprite* box = tile->getGridBox();
    // Asking twice must return the same sprite; a second one would lie on top of the first.
    EXPECT_EQ(tile->getGridBox(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getParent(), tile);
    EXPECT_FLOAT_EQ(box->getScale(), 72.f / PICTURE_PIXELS);
    EXPECT_EQ(box->getPosition(), engine::Vec2(36, 36));
}

TEST_F(LoopTileTest, MissingPicturesLeaveATileWithoutPicture) {
    // Has to be set before the tile is made, because configure() already looks for the shape's
    // picture.
    missingPictures = {"universal/tile_gridbox.png", "shapes/4_1.png"};
    LoopTile* tile = makeTile(LOOP_TILE_LINE);
    EXPECT_EQ(tile->getTex()->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(tile->getTex()->getScale(), 1);
    // Open sides come from the type alone, so a tile without its picture can still be played. Its
    // scale stays at 1, as there is no texture to fit to the tile.
    EXPECT_EQ(sides(tile), (std::vector<SIDES>{SIDE_LEFT, SIDE_RIGHT}));
    EXPECT_NE(tile->getGridBox(), nullptr);
}

// A callback that takes the tile off the scene must not free it while it is still calling.
TEST_F(LoopTileTest, ReceiverMayRemoveTheTile) {
    LoopTile* tile = makeTile(LOOP_TILE_LINE);
    // Replaces the callbacks from makeTile, whose receiver expects the tile to be in the scene
    // still. The turn's end is reported first, so the tile is already removed when the receiver's
    // call comes, and that call must still arrive.
    tile->setTurnEndedCallback([](LoopTile* ended) { ended->removeFromParent(true); });
    int received = 0;
    tile->setReceiverCallback([&received](engine::Ref*, int) { ++received; });
    tile->rotateBy(90, true);
    driver.advance(0.2f);
    EXPECT_EQ(received, 1);
}
