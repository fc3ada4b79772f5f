/*
 * Sprites, labels, gradient layers and clipping nodes are checked here with no image or font
 * files: textures are made from a size alone, and a recording renderer keeps what would be drawn.
 * A test creates a node, often by a picture path that goes through the shared TextureCache to the
 * fixture's loader, then reads its size and texture coordinates or calls visit and inspects
 * renderer.draws. The loader and the text rasterizer are set globally, so the fixture takes both
 * away again after each test. Recorded draws and clips pile up within a test, so a second visit
 * needs the list cleared first.
 */
#include "support/EngineTestSupport.h"

#include "engine/ClippingNode.h"
#include "engine/GradientLayer.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <map>
#include <memory>

using namespace engine;

namespace {

// Pictures of known pixel sizes, counted when freed.
class FakePictures {
public:
    // Shared by all tests in the program, and textures freed in other tests count too, so a test
    // that reads it must set it to 0 first.
    static inline int freed = 0;
    static Texture* make(int width, int height) {
        return Texture::create(width, height, nullptr, [](void*) { ++freed; });
    }
};

class FakeRasterizer : public TextRasterizer {
public:
    // Gives sizes that can be worked out by hand. "12" in size 30 at scale 2 gives 2 * 10 * 2 = 40
    // by 30 * 2 = 60 pixels. The length is counted in bytes, so only ASCII text gets ten points
    // per character.
    Texture* rasterize(const std::string& text, const TextStyle& style, float scale) override {
        lastStyle = style;
        lastScale = scale;
        // Ten points per character, one line of font size.
        return FakePictures::make(static_cast<int>(text.size() * 10 * scale),
                                  static_cast<int>(style.fontSize * scale));
    }
    TextStyle lastStyle;
    float lastScale = 0;
};

class SpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The loader captures this fixture, so it must not stay in the shared cache after the
        // test; TearDown replaces it with null.
        TextureCache::getInstance().setLoader([this](const std::string& path) -> Texture* {
            // Counts calls of the loader, not requests to the cache, which is how a test can tell
            // that a second request was served from the cache.
            ++loads;
            auto size = sizes.find(path);
            // A path that is not in sizes plays the part of a missing file.
            return size == sizes.end()
                       ? nullptr
                       : FakePictures::make(size->second.first, size->second.second);
        });
    }
    // Undoes the global settings while the fixture is still alive, and before the base class takes
    // down the engine.
    void TearDown() override {
        TextureCache::getInstance().setLoader(nullptr);
        setTextRasterizer(nullptr);
        EngineTest::TearDown();
    }

    // Sizes in pixels, as width and height. This is the one picture the loader can deliver.
    std::map<std::string, std::pair<int, int>> sizes{{"shapes/5_1.png", {200, 100}}};
    int loads = 0;
    RecordingRenderer renderer;
};

// Compares with a small tolerance, since the coordinates are the result of float divisions.
void expectCoordinates(const Vertex& vertex, float u, float v) {
    EXPECT_NEAR(vertex.u, u, 1e-5);
    EXPECT_NEAR(vertex.v, v, 1e-5);
}

} // namespace

TEST_F(SpriteTest, PictureSizeInPointsIsPixelsOverTheContentScale) {
    director().setContentScaleFactor(2);
    Sprite* sprite = Sprite::create("shapes/5_1.png");
    ASSERT_NE(sprite, nullptr);
    // 200 x 100 pixels at scale 2 make 100 x 50 points.
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::create("shapes/5_1.png")->getTexture(), sprite->getTexture());
    // Two sprites of one path caused one load and share the texture. The count is read before the
    // missing path is requested, so that request cannot change it.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
}

TEST_F(SpriteTest, SpriteDrawsTwoTrianglesWithItsTransformAndTint) {
    Sprite* sprite = Sprite::create("shapes/5_1.png");
    sprite->setPosition(100, 100);
    sprite->setRotation(90);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    sprite->visit(renderer);

    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& draw = renderer.draws[0];
    EXPECT_EQ(draw.texture, sprite->getTexture());
    // Vertices 1 and 2 are the shared diagonal of both triangles; vertex 0 is the lower-left
    // corner and vertex 3 the upper-right one.
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // 200 x 100 turned a quarter clockwise about its centre: the lower-left corner
    // (-100, -50) from the centre goes to (-50, 100).
    EXPECT_NEAR(draw.vertices[0].x, 50, 1e-3);
    // The offset (-50, 100) added to the position (100, 100) gives (50, 200).
    EXPECT_NEAR(draw.vertices[0].y, 200, 1e-3);
    // The opacity travels as the alpha of the vertex colour, and the other three channels are not
    // multiplied by it.
    EXPECT_EQ(draw.vertices[3].color, Color4B(255, 128, 0, 128));
    // Texture v runs downwards while the scene's y runs upwards, so the lower-left corner has v =
    // 1.
    expectCoordinates(draw.vertices[0], 0, 1);
    expectCoordinates(draw.vertices[3], 1, 0);
}

TEST_F(SpriteTest, TextureRectangleSelectsPartOfThePictureAndMirroringSwapsSides) {
    // The rectangle is measured from the top of the picture: x from 50 to 150 of 200 gives u 0.25
    // to 0.75, and y from 25 to 75 of 100 gives v 0.25 at the top and 0.75 at the bottom.
    Sprite* sprite = Sprite::create("shapes/5_1.png", Rect(50, 25, 100, 50));
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    QuadCoordinates uv = sprite->getQuadCoordinates();
    EXPECT_TRUE(uv.bottomLeft.equals({0.25f, 0.75f}));
    EXPECT_TRUE(uv.topRight.equals({0.75f, 0.25f}));

    // Mirroring exchanges the left and right u and leaves v alone, so the quad itself need not
    // move.
    sprite->setFlippedX(true);
    uv = sprite->getQuadCoordinates();
    EXPECT_TRUE(uv.bottomLeft.equals({0.75f, 0.75f}));
    EXPECT_TRUE(uv.topRight.equals({0.25f, 0.25f}));
}

TEST_F(SpriteTest, RepeatingTextureRectangleReachesBeyondOne) {
    Sprite* grid = Sprite::create("shapes/5_1.png");
    grid->getTexture()->setRepeat(true);
    // 800 / 200 = 4 and 300 / 100 = 3, so the picture is tiled four times across and three times
    // down. The coordinates must not be clamped to 1 for this.
    grid->setTextureRect(Rect(0, 0, 800, 300));
    EXPECT_TRUE(grid->getQuadCoordinates().bottomRight.equals({4, 3}));
}

TEST_F(SpriteTest, PlainSpriteIsAWhiteRectangleOfItsTextureRect) {
    Sprite* plain = Sprite::create();
    EXPECT_EQ(plain->getContentSize(), Size::ZERO);
    plain->setTextureRect(Rect(0, 0, 30, 20));
    // With the anchor at the corner, the quad starts at the origin and its upper-right vertex
    // equals the size, 30 x 20.
    plain->setAnchorPoint(Vec2::ZERO);
    plain->setColor({0, 0, 255});
    plain->visit(renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, nullptr);
    EXPECT_EQ(renderer.draws[0].vertices[3].x, 30);
    EXPECT_EQ(renderer.draws[0].vertices[3].y, 20);
    EXPECT_EQ(renderer.draws[0].vertices[0].color, Color4B(0, 0, 255, 255));

    // An invisible body draws nothing.
    plain->setOpacity(0);
    // Without this the draw of the first visit would still be in the list.
    renderer.draws.clear();
    plain->visit(renderer);
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(SpriteTest, SettingAnEmptyPictureLeavesNothingToDraw) {
    Sprite* picture = Sprite::create();
    picture->setTexture("shapes/5_1.png");
    EXPECT_EQ(picture->getContentSize(), Size(200, 100));
    // An empty path takes away both the texture and the size. The size matters, because a sprite
    // without a texture but with a rectangle is still drawn, in plain colour.
    picture->setTexture("");
    EXPECT_EQ(picture->getTexture(), nullptr);
    EXPECT_EQ(picture->getContentSize(), Size::ZERO);
    picture->visit(renderer);
    EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(SpriteTest, SpriteFramesComeFromTheCacheWithRotationAndTrim) {
    Texture* sheet = FakePictures::make(100, 100);
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::create(sheet, Rect(10, 20, 30, 40), true, Vec2(2, -1), Size(36, 44)),
        "1_1.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("1_1.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(36, 44));
    // The trimmed 30 x 40 picture is centred in the 36 x 44 original and then moved by the offset:
    // (36 - 30) / 2 + 2 = 5 and (44 - 40) / 2 - 1 = 1.
    EXPECT_EQ(sprite->getQuadRect(), Rect(5, 1, 30, 40));
    // Stored turned: the frame occupies 40 x 30 of the sheet from (10, 20).
    QuadCoordinates uv = sprite->getQuadCoordinates();
    // On the 100 x 100 sheet the frame covers x 10 to 50 and y 20 to 50. The sprite's bottom edge
    // runs down the sheet, from v 0.2 to 0.5, and its left edge runs along it, from u 0.1 to 0.5.
    EXPECT_TRUE(uv.bottomLeft.equals({0.1f, 0.2f}));
    EXPECT_TRUE(uv.bottomRight.equals({0.1f, 0.5f}));
    EXPECT_TRUE(uv.topLeft.equals({0.5f, 0.2f}));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

TEST_F(SpriteTest, TexturesAreFreedThroughTheirHookWhenTheLastHolderGoes) {
    FakePictures::freed = 0;
    Sprite* sprite = Sprite::create("shapes/5_1.png");
    // Keeps the sprite, and through it the texture, alive while the cache and the engine let go of
    // theirs.
    sprite->retain();
    TextureCache::getInstance().removeAllTextures();
    driver.step();
    EXPECT_EQ(FakePictures::freed, 0);
    // The test's reference is the last one by now, so this release must free the sprite and its
    // texture at once, and exactly once.
    sprite->release();
    EXPECT_EQ(FakePictures::freed, 1);
}

TEST_F(SpriteTest, LabelTakesItsSizeFromTheRasterisedTextAtTheContentScale) {
    // Made before a rasterizer is set: the label still exists, but with no size.
    Label* bare = Label::create("12", "fonts/Capsuula.ttf", 30);
    EXPECT_EQ(bare->getContentSize(), Size::ZERO);

    auto rasterizer = std::make_shared<FakeRasterizer>();
    setTextRasterizer(rasterizer);
    director().setContentScaleFactor(2);
    Label* label = Label::create("12", "fonts/Capsuula.ttf", 30, Size::ZERO, TextAlignment::Center);
    EXPECT_EQ(rasterizer->lastScale, 2);
    EXPECT_EQ(rasterizer->lastStyle.fontFile, "fonts/Capsuula.ttf");
    EXPECT_EQ(rasterizer->lastStyle.alignment, TextAlignment::Center);
    // The picture has 40 x 60 pixels; divided by the scale of 2 that is 20 x 30 points.
    EXPECT_EQ(label->getContentSize(), Size(20, 30));
    EXPECT_EQ(label->getTexture()->getPixelWidth(), 40);

    // A new string is rasterised again: four characters give 80 pixels, which is 40 points.
    label->setString("1000");
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
    label->setColor({255, 0, 0});
    label->visit(renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, label->getTexture());
    EXPECT_EQ(renderer.draws[0].vertices[0].color, Color4B(255, 0, 0, 255));
    expectCoordinates(renderer.draws[0].vertices[0], 0, 1);

    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, GradientShadesFromStartToEndAlongItsVector) {
    GradientLayer* gradient =
        GradientLayer::create({88, 142, 249, 255}, {55, 11, 83, 255}, Vec2(0, 1));
    // No size is passed to create, so this is the default one in the test setup.
    EXPECT_EQ(gradient->getContentSize(), Size(400, 700));
    QuadColors colors = gradient->getCornerColors();
    // The vector (0, 1) points up, so both bottom corners have the start colour and the top has
    // the end colour.
    EXPECT_EQ(colors.bottomLeft, Color4B(88, 142, 249, 255));
    EXPECT_EQ(colors.bottomRight, Color4B(88, 142, 249, 255));
    EXPECT_EQ(colors.topLeft, Color4B(55, 11, 83, 255));

    // Pointing right, the end colour moves to the right-hand corners.
    gradient->setVector(Vec2(1, 0));
    EXPECT_EQ(gradient->getCornerColors().bottomRight, Color4B(55, 11, 83, 255));

    gradient->setOpacity(51);
    gradient->visit(renderer);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, nullptr);
    // The start colour is opaque, so the node's opacity of 51 arrives unchanged as the vertex
    // alpha.
    EXPECT_EQ(renderer.draws[0].vertices[0].color.a, 51);
}

TEST_F(SpriteTest, ClippingNodeLimitsItsChildrenToItsRectangleInWorldSpace) {
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    holder->setScale(2);
    ClippingNode* clip = ClippingNode::create(Rect(0, 0, 50, 40));
    clip->setPosition(10, 10);
    holder->addChild(clip);
    Sprite* content = Sprite::create();
    content->setTextureRect(Rect(0, 0, 500, 500));
    clip->addChild(content);
    holder->visit(renderer);

    ASSERT_EQ(renderer.clips.size(), 1u);
    // The holder's scale applies to the clip's position and size: 100 + 10 * 2 = 120, 200 + 10 * 2
    // = 220, and 50 x 40 becomes 100 x 80.
    EXPECT_EQ(renderer.clips[0], Rect(120, 220, 100, 80));
    EXPECT_EQ(renderer.drawsInsideClip, (std::vector<int>{1}));
    // A depth of 0 after the visit shows that the clip was ended again; otherwise it would also
    // cut whatever is drawn next.
    EXPECT_EQ(renderer.clipDepth, 0);

    clip->setClippingEnabled(false);
    renderer.clips.clear();
    holder->visit(renderer);
    EXPECT_TRUE(renderer.clips.empty());
}
