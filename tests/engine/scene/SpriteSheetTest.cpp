/*
 * Follows a sprite sheet from files to pixels: SetUp writes a small picture and its frame list,
 * SpriteFrameCache loads them, and sprites are made by frame name and drawn. Counting stands in as
 * the renderer where the number of calls matters, and drawFrame is used where the colours do. The
 * last test feeds BatchingRenderer by hand, without the sheet.
 */
#include "support/RenderTestSupport.h"

#include "engine/BatchingRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// An 8 x 4 sheet: a red frame "a.png" on the left, a blue one "b.png" (stored turned a
// quarter clockwise: 4 wide, 2 high upright) on the right.
const char* const frameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{4,4}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{4,0},{4,2}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><true/>
      <key>sourceSize</key><string>{4,2}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)";

// Adds up calls and triangles, three indices to each. Clips are ignored here, as they matter only
// for how the batching splits its runs.
class Counting : public engine::Renderer {
public:
    void drawTriangles(const engine::Texture*, const engine::Vertex*, size_t, const uint16_t*,
                       size_t indexCount) override {
        ++calls;
        triangles += indexCount / 3;
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    int calls = 0;
    size_t triangles = 0;
};

} // namespace

class SpriteSheetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        const auto sheet = engine::Image::create(8, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Columns 0 to 3 are red and 4 to 7 blue. The turned b.png takes 2 columns and 4
                // rows from column 4, so each frame covers a single colour.
                sheet->setPixel(x, y, x < 4 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255});
            }
        }
        const std::vector<uint8_t> png = sheet->encodePng(true);
        scratch.write("sheets/sheet.png", std::string(png.begin(), png.end()));
        // The list names its picture only as sheet.png, so both files have to be in the same
        // directory.
        plist = scratch.write("sheets/sheet.plist", frameList);
    }
    std::string plist;
};

TEST_F(SpriteSheetTest, FramesComeFromTheListOnThePictureBesideIt) {
    // At scale 2 the 4 pixels of a.png become 2 points, while the texture still reports its 8
    // pixels.
    engine::Director::getInstance().setContentScaleFactor(2);
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
    engine::SpriteFrame* a = SpriteFrameCache::getInstance().getSpriteFrameByName("a.png");
    engine::SpriteFrame* b = SpriteFrameCache::getInstance().getSpriteFrameByName("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getRect(), engine::Rect(0, 0, 2, 2)) << "points are pixels over the content scale";
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getTexture(), a->getTexture());
    EXPECT_EQ(a->getTexture()->getPixelWidth(), 8);
    EXPECT_FALSE(
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(scratch.file("none.plist")));
}

TEST_F(SpriteSheetTest, BatchNodeDrawsItsSpritesInOneCallWithTheSamePicture) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist));
    auto* batch = engine::SpriteBatchNode::create(scratch.file("sheets/sheet.png"));
    ASSERT_NE(batch, nullptr);
    const char* const names[] = {"a.png", "b.png", "a.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(names[i]);
        ASSERT_NE(sprite, nullptr);
        sprite->setScale(4);
        // The centres are at x 12, 32 and 52. Scaled by 4, each sprite is 16 points wide, which
        // leaves gaps of 4, so a sample at a centre meets one sprite only.
        sprite->setPosition(Vec2(12 + 20 * i, 32));
        batch->addChild(sprite);
    }
    EXPECT_EQ(batch->getChildren()[1]->getContentSize(), engine::Size(4, 2))
        << "upright size of a turned frame";

    Counting counting;
    batch->visit(counting);
    // Three sprites of two triangles each share one picture, and the turned one in the middle does
    // not split the call.
    EXPECT_EQ(counting.calls, 1);
    EXPECT_EQ(counting.triangles, 6u);

    const auto frame = drawFrame(batch);
    expectNear(at(*frame, 12, 32), {255, 0, 0, 255}, 2, "first sprite");
    expectNear(at(*frame, 32, 32), {0, 0, 255, 255}, 2, "turned frame");
    // Upright, the sprite reaches from 28 to 36 in height, so 37 shows the background. Left
    // turned, it would be 16 points high, reach 40 and colour this point blue.
    expectNear(at(*frame, 32, 37), {0, 0, 0, 255}, 0, "turned frame is 8 points high at scale 4");
    expectNear(at(*frame, 52, 32), {255, 0, 0, 255}, 2, "third sprite");
}

TEST_F(SpriteSheetTest, BatchingKeepsDrawingOrderAcrossTexturesAndClips) {
    // The contents do not matter; the two textures only have to be different objects.
    const engine::Texture* first = makeTexture(1, 1, [](int, int) { return Pixel{}; });
    const engine::Texture* second = makeTexture(1, 1, [](int, int) { return Pixel{}; });
    const engine::Vertex quad[4] = {};
    Counting counting;
    {
        // The inner block ends this object's life before the final checks, because its destruction
        // sends the run that is still waiting.
        engine::BatchingRenderer batch(counting);
        batch.drawTriangles(first, quad, 4, engine::QUAD_INDICES, 6);
        batch.drawTriangles(first, quad, 4, engine::QUAD_INDICES, 6);
        batch.drawTriangles(second, quad, 4, engine::QUAD_INDICES, 6);
        batch.pushClip(engine::Rect(0, 0, 1, 1));
        batch.drawTriangles(second, quad, 4, engine::QUAD_INDICES, 6);
        batch.popClip();
        batch.drawTriangles(nullptr, quad, 4, engine::QUAD_INDICES, 6);
        // Sent so far: the two draws of first together, second before the clip, and second inside
        // it. The draw without a texture is still held back.
        EXPECT_EQ(counting.calls, 3)
            << "runs are sent when the texture changes or a clip starts or ends";
    }
    EXPECT_EQ(counting.calls, 4) << "the last run is sent at the end";
    // Five draws of 6 indices make 10 triangles, so merging neither lost nor repeated one.
    EXPECT_EQ(counting.triangles, 10u);
}
