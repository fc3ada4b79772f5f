/*
 * Draws small scenes without a window and compares single pixels of the finished frame with
 * colours worked out by hand. The drawing tests build a node, pass it to drawFrame and read the
 * result through at(), whose y counts upwards from the bottom of the screen, as node positions do.
 * Sprites are centred on their position, so their edges lie half their size to either side. Some
 * label tests compare sizes, strings and font requests instead of pixels, and the last test hands
 * its vertices straight to the renderer.
 */
#include "support/RenderTestSupport.h"

#include "engine/ClippingNode.h"
#include "engine/GradientLayer.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Utf8Text.h"

#include <filesystem>
#include <string>
#include <vector>

using engine::Image;
using engine::Sprite;
using engine::Vec2;

namespace {

const char* const fontPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// A sprite without a texture: the rectangle only gives it a size, and it draws as a plain box,
// white unless a colour is set. With 40 by 40 points centred on world (20, 20) it covers 0 to 40
// on both axes.
Sprite* plainSprite(float width, float height, Vec2 position) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(engine::Rect(0, 0, width, height));
    sprite->setPosition(position);
    return sprite;
}

} // namespace

TEST_F(RenderTest, HeadlessBackendUsesTheSoftwareRendererAndSetsTheScreen) {
    EXPECT_TRUE(backend->getWindow().isHeadless());
    EXPECT_FALSE(backend->getWindow().isAccelerated());
    EXPECT_EQ(engine::Director::getInstance().getVisibleSize(), engine::Size(screen, screen));
    EXPECT_EQ(engine::SdlRenderBackend::getCurrent(), backend.get());
    // The fixture's backend is still alive here, which is why a second create has to return null.
    EXPECT_EQ(engine::SdlRenderBackend::create({}), nullptr) << "one backend at a time";
}

TEST_F(RenderTest, RotatedTintedHalfTransparentSprite) {
    // Left half white, right half grey; turned a quarter clockwise the left half points up.
    engine::Texture* texture = makeTexture(20, 10, [](int x, int) {
        return x < 10 ? Pixel{255, 255, 255, 255} : Pixel{200, 200, 200, 255};
    });
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(32, 32));
    // After the quarter turn the 20 by 10 sprite covers x 27 to 37 and y 22 to 42, with the white
    // half above y 32.
    sprite->setRotation(90);
    sprite->setColor(engine::Color3B(255, 128, 0));
    sprite->setOpacity(128);
    const auto frame = drawFrame(sprite);

    // Tint and opacity multiply. White becomes (255, 128, 0), and 128/255 of that over black is
    // (128, 64, 0). Grey 200 gives 200 * 128 / 255 = 100 for red and about half of that, 50, for
    // green.
    expectNear(at(*frame, 32, 38), {128, 64, 0, 255}, 3, "white half, above the centre");
    expectNear(at(*frame, 32, 26), {100, 50, 0, 255}, 3, "grey half, below the centre");
    // An unturned sprite would reach x 42 and cover this pixel, so black here shows that the turn
    // took place.
    expectNear(at(*frame, 40, 32), {0, 0, 0, 255}, 0, "beside: the turned sprite is 10 wide");
    expectNear(at(*frame, 32, 44), {0, 0, 0, 255}, 0, "above the turned sprite's 20 points");
    expectNear(at(*frame, 36, 40), {128, 64, 0, 255}, 3, "inside near a corner");
}

TEST_F(RenderTest, MirroredSpriteSwapsItsSides) {
    engine::Texture* texture = makeTexture(8, 8, [](int x, int) {
        return x < 4 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
    });
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(32, 32));
    // Scaled by 4 the sprite covers x 16 to 48 and its two colours meet at x 32. The samples lie
    // 10 points to either side, where blending at the seam cannot reach them.
    sprite->setScale(4);
    sprite->setFlippedX(true);
    const auto frame = drawFrame(sprite);
    expectNear(at(*frame, 22, 32), {0, 0, 255, 255}, 2, "left shows the right half");
    expectNear(at(*frame, 42, 32), {255, 0, 0, 255}, 2, "right shows the left half");
}

TEST_F(RenderTest, ClippedChildDrawsOnlyInsideNestedClipsAndSiblingsAfterAreFree) {
    engine::Node* root = engine::Node::create();
    // The clip rectangle is in the node's own space: moved by (10, 10), it covers world 10 to 30
    // on both axes.
    engine::ClippingNode* outer = engine::ClippingNode::create(engine::Rect(0, 0, 20, 20));
    outer->setPosition(Vec2(10, 10));
    outer->addChild(plainSprite(40, 40, Vec2(10, 10)));
    // The inner node sits at the outer one's origin, so its clip covers world 25 to 45. Nested
    // clips intersect, which leaves 25 to 30 for the red sprite.
    engine::ClippingNode* inner = engine::ClippingNode::create(engine::Rect(15, 15, 20, 20));
    // Red would cover world -10 to 50, so at (33, 33) only the outer clip can keep it away.
    Sprite* red = plainSprite(60, 60, Vec2(10, 10));
    red->setColor(engine::Color3B::RED);
    inner->addChild(red);
    outer->addChild(inner);
    root->addChild(outer);
    // Added last and therefore drawn after the clips, at 48 to 56, outside both of them: it would
    // vanish if a clip were still in force.
    root->addChild(plainSprite(8, 8, Vec2(52, 52)));
    const auto frame = drawFrame(root);

    expectNear(at(*frame, 15, 15), {255, 255, 255, 255}, 0, "inside the outer clip");
    expectNear(at(*frame, 5, 5), {0, 0, 0, 255}, 0, "child outside the clip");
    expectNear(at(*frame, 35, 20), {0, 0, 0, 255}, 0, "child outside the clip, right");
    expectNear(at(*frame, 27, 27), {255, 0, 0, 255}, 0, "inside both clips");
    expectNear(at(*frame, 33, 33), {0, 0, 0, 255}, 0, "inside the inner clip only");
    expectNear(at(*frame, 52, 52), {255, 255, 255, 255}, 0, "a sibling after the clip");
}

TEST_F(RenderTest, GradientRunsFromTopToBottom) {
    auto* gradient = engine::GradientLayer::create(engine::Color4B(255, 0, 0, 255),
                                                   engine::Color4B(0, 0, 255, 255));
    const auto frame = drawFrame(gradient);
    // Over 64 rows the colour changes by about 4 steps a row, and a pixel takes the colour at its
    // centre, so the end rows are about 2 steps off the pure colours. The tolerance of 8 leaves
    // room for that.
    expectNear(at(*frame, 32, 63), {255, 0, 0, 255}, 8, "top: start colour");
    expectNear(at(*frame, 32, 0), {0, 0, 255, 255}, 8, "bottom: end colour");
    expectNear(at(*frame, 5, 32), {128, 0, 128, 255}, 8, "middle: half way");
    EXPECT_GT(at(*frame, 32, 48).r, at(*frame, 32, 16).r) << "red fades downwards";
}

TEST_F(RenderTest, LabelDrawsTintedGlyphsInsideItsBox) {
    engine::Label* label = engine::Label::create("Hi", fontPath, 24);
    ASSERT_NE(label, nullptr);
    label->setColor(engine::Color3B::GREEN);
    label->setPosition(Vec2(32, 32));
    const engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 10);
    const auto frame = drawFrame(label);

    int ink = 0;
    int inkOutside = 0;
    float sumX = 0;
    for (int y = 0; y < screen; ++y) {
        for (int x = 0; x < screen; ++x) {
            const Pixel pixel = at(*frame, x, y);
            // Only strong green counts as ink, which leaves out the faint edges of the glyphs.
            // Untinted white glyphs would pass this condition too, but fail the check on red
            // below.
            if (pixel.g > 128) {
                ++ink;
                sumX += x;
                EXPECT_LT(pixel.r, 30);
                // Pixel (x, y) spans x to x + 1, so its centre is what is tested against the box.
                inkOutside += box.containsPoint(Vec2(x + 0.5f, y + 0.5f)) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(inkOutside, 0);
    // With no ink this is 0 / 0 in floating point, a NaN, and EXPECT_NEAR fails on it.
    EXPECT_NEAR(sumX / ink, 32, 4) << "centred on its position";
}

TEST_F(RenderTest, LabelGlyphsFollowTheContentScaleFactor) {
    engine::Label* normal = engine::Label::create("Loop", fontPath, 20);
    // The factor has to change between the two labels: the first is the reference drawn at the old
    // factor, the second is drawn at 2.
    engine::Director::getInstance().setContentScaleFactor(2);
    engine::Label* sharp = engine::Label::create("Loop", fontPath, 20);
    ASSERT_NE(normal->getTexture(), nullptr);
    ASSERT_NE(sharp->getTexture(), nullptr);
    // Twice the pixels for the same size in points. The tolerances allow for sizes rounded to
    // whole pixels.
    EXPECT_NEAR(sharp->getTexture()->getPixelWidth(), 2 * normal->getTexture()->getPixelWidth(), 3);
    EXPECT_NEAR(sharp->getContentSize().width, normal->getContentSize().width, 2);
    EXPECT_NEAR(sharp->getContentSize().height, normal->getContentSize().height, 2);
}

// Each line too wide ends in an ellipsis after whole characters (never half of an "é", nor
// a space); a line that fits stays as it is.
TEST_F(RenderTest, AFittedLabelCutsEachTooWideLineAtACharacter) {
    // One character, U+2026, but three bytes in UTF-8, so size() gives 3 below.
    const std::string ellipsis = "\xE2\x80\xA6";
    // The letter a is written as \x61 because a hex escape takes in all the hex digits that
    // follow: "\xADa" would be read as a single value too large for a char.
    const std::string name = "Jos\xC3\xA9 Mar\xC3\xAD\x61 Fern\xC3\xA1ndez";
    engine::Label* label = engine::Label::create("PUZZLE BY", fontPath, 20);
    // One point more than this text needs, so that rounding cannot make the same text count as too
    // wide further down.
    const float room = label->getContentSize().width + 1;
    label->setStringFitted("Short", room);
    EXPECT_EQ(label->getString(), "Short");
    label->setStringFitted("PUZZLE BY\n" + name, room);
    EXPECT_LE(label->getContentSize().width, room);
    const std::string shown = label->getString();
    const size_t newline = shown.find('\n');
    ASSERT_NE(newline, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, newline), "PUZZLE BY");
    const std::string second = shown.substr(newline + 1);
    // A longer line than the ellipsis alone means that kept is not empty, which kept.back() needs.
    ASSERT_GT(second.size(), ellipsis.size()) << second;
    EXPECT_EQ(second.substr(second.size() - ellipsis.size()), ellipsis);
    const std::string kept = second.substr(0, second.size() - ellipsis.size());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // name begins with kept.
    EXPECT_EQ(name.rfind(kept, 0), 0u) << kept;
    EXPECT_EQ(engine::validUtf8(kept), kept) << "cut inside a character";
    EXPECT_NE(kept.back(), ' ');
    // Not even one letter fits into 1 point; the ellipsis remains although it is wider than the
    // room itself.
    label->setStringFitted("WWWWWWWW", 1);
    EXPECT_EQ(label->getString(), ellipsis);

    label->setString("A much longer line than that");
    // Unlike fitting, this reaches the width by lowering the font size, from the 20 the label was
    // made with.
    label->shrinkToWidth(80);
    EXPECT_LE(label->getContentSize().width, 80);
    EXPECT_LT(label->getFontSize(), 20);
}

// The browser fetches the fallback font when a text first needs it: until then such a label
// draws without it and asks for it, a label its own font covers asks for nothing, and once
// the font is there the waiting label is drawn again as a fresh one would be.
TEST_F(RenderTest, ALabelWaitingForItsFallbackFontIsDrawnAgainWhenItComes) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // FileUtils is shared, so the root is remembered here and put back at the end for the tests
    // that follow.
    const std::string root = files.getResourceRoot();
    files.setResourceRoot(scratch.file("resources"));
    std::vector<std::string> asked;
    // The handler holds a reference to the local asked, so it has to be removed before this
    // function returns.
    engine::setMissingFontHandler([&](const std::string& font) { asked.push_back(font); });
    const std::string mixed = "Mira \u661F\u91CE";

    engine::Label::create("Mira", fontPath, 20);
    EXPECT_TRUE(asked.empty()) << "the main font covers it";
    engine::Label* waiting = engine::Label::create(mixed, fontPath, 20);
    EXPECT_NE(waiting->getTexture(), nullptr) << "drawn meanwhile without the characters";
    EXPECT_EQ(asked, std::vector<std::string>{"fonts/DroidSansFallback.ttf"});
    const float before = waiting->getContentSize().width;
    // The font is still missing, so the refresh raises the count to 2. From here on it has to stay
    // at 2.
    engine::Label::refreshLabelsAwaitingFonts();
    EXPECT_EQ(asked.size(), 2u) << "still missing: asked again";

    std::filesystem::create_directories(scratch.file("resources/fonts"));
    std::filesystem::copy_file("/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
                               scratch.file("resources/fonts/DroidSansFallback.ttf"));
    engine::Label::refreshLabelsAwaitingFonts();
    // Made once the font is present, this label is the reference for the waiting one. Had either
    // still lacked the font, another request would have pushed the count past 2.
    engine::Label* fresh = engine::Label::create(mixed, fontPath, 20);
    EXPECT_EQ(asked.size(), 2u) << "the font is there";
    EXPECT_NE(waiting->getContentSize().width, before);
    EXPECT_EQ(waiting->getContentSize().width, fresh->getContentSize().width);

    engine::setMissingFontHandler(nullptr);
    files.setResourceRoot(root);
}

TEST_F(RenderTest, RepeatingTextureTilesAcrossTheSprite) {
    engine::Texture* texture = makeTexture(4, 4, [](int x, int) {
        return x < 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
    });
    texture->setRepeat(true);
    // Without blending between texels, the columns right beside a seam keep their pure colours.
    texture->setLinearFilter(false);
    Sprite* grid = Sprite::createWithTexture(texture, engine::Rect(0, 0, 32, 8));
    grid->setPosition(Vec2(32, 32));
    const auto frame = drawFrame(grid);
    for (int copy = 0; copy < 8; ++copy) {
        // Copy 3, for example, starts at 16 + 12 = 28: pixel 28 shows texel 0, which is red, and
        // pixel 31 shows texel 3, which is blue.
        const int left = 16 + copy * 4;
        expectNear(at(*frame, left, 32), {255, 0, 0, 255}, 2, "left half of a copy");
        expectNear(at(*frame, left + 3, 32), {0, 0, 255, 255}, 2, "right half of a copy");
    }
    expectNear(at(*frame, 14, 32), {0, 0, 0, 255}, 0, "left of the sprite");
}

TEST_F(RenderTest, RepeatedGridTallerThanTheScreenDrawsEveryCopy) {
    // Four copies across and nine down, hanging over the top and bottom edges, as the
    // background grid lies; each copy's left column is a line.
    engine::Texture* texture = makeTexture(8, 8, [](int x, int) {
        return x == 0 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 0};
    });
    texture->setRepeat(true);
    texture->setLinearFilter(false);
    // At (32, 32) this covers x 16 to 48 and y -4 to 68, so 4 points hang over at the top and at
    // the bottom.
    Sprite* grid = Sprite::createWithTexture(texture, engine::Rect(0, 0, 32, 72));
    grid->setPosition(Vec2(32, 32));
    const auto frame = drawFrame(grid);
    // Rows near the bottom, in the middle and near the top, so that a copy lost at either screen
    // edge is noticed.
    for (const int y : {1, 30, 62}) {
        for (int copy = 0; copy < 4; ++copy) {
            const int left = 16 + copy * 8;
            expectNear(at(*frame, left, y), {255, 255, 255, 255}, 2, "a copy's line");
            expectNear(at(*frame, left + 4, y), {0, 0, 0, 255}, 0, "inside a copy");
        }
        expectNear(at(*frame, 10, y), {0, 0, 0, 255}, 0, "left of the grid");
    }
}

TEST_F(RenderTest, PictureWhoseCoordinatesRoundJustPastItsEdgeStillDraws) {
    // A picture scaled by a content factor such as 4/3 can end at v = 1.00000012; the
    // software renderer drops a triangle whose coordinates leave a non-repeating texture.
    engine::Texture* texture = makeTexture(4, 4, [](int, int) {
        return Pixel{255, 255, 255, 255};
    });
    // The next float above 1, hence the smallest possible overshoot.
    const float past = 1.00000012f;
    // v grows downwards while y grows upwards, so the two lower corners carry the larger v.
    const engine::Vertex corners[] = {{16, 16, 0, past, engine::Color4B::WHITE},
                                      {48, 16, past, past, engine::Color4B::WHITE},
                                      {16, 48, 0, 0, engine::Color4B::WHITE},
                                      {48, 48, past, 0, engine::Color4B::WHITE}};
    // Each triangle has corners with a coordinate past 1, so either could be dropped. The sample
    // at (32, 32) lies on the diagonal they share, from corner 1 to corner 2.
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    engine::SdlRenderer& renderer = backend->getRenderer();
    renderer.beginFrame();
    renderer.drawTriangles(texture, corners, 4, indices, 6);
    renderer.endFrame();
    const auto frame = backend->getWindow().readPixels();
    expectNear(at(*frame, 32, 32), {255, 255, 255, 255}, 2, "middle of the picture");
    expectNear(at(*frame, 8, 8), {0, 0, 0, 255}, 0, "outside");
}
