/*
 * Renders nodes into an off-screen picture and checks its pixels, the PNG files saved from it and
 * that the screen stays as it was. The scene goes in through render, and readImage or saveToFile
 * brings the pixels back out. Picture rows count from the top while node positions count from the
 * bottom, so world y lands in row height - 1 - y.
 */
#include "support/RenderTestSupport.h"

#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

using engine::Image;
using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;

namespace {

// A half-transparent red square of 16 points at (20, 20), inside a parent moved by (8, 4).
engine::Node* sampleScene() {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(Vec2(8, 4));
    Sprite* square = Sprite::create();
    square->setTextureRect(engine::Rect(0, 0, 16, 16));
    // The parent's offset is part of the test: (8 + 12, 4 + 16) gives world (20, 20), and the
    // square covers 12 to 28 on both axes.
    square->setPosition(Vec2(12, 16));
    square->setColor(engine::Color3B::RED);
    square->setOpacity(128);
    parent->addChild(square);
    return parent;
}

} // namespace

TEST_F(RenderTest, RenderTextureDrawsNodesAsOnScreenOverTransparency) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sampleScene());
    RenderTexture* target = RenderTexture::create(40, 30);
    ASSERT_NE(target, nullptr);
    target->render(scene);
    const auto picture = target->readImage();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 40);
    ASSERT_EQ(picture->getHeight(), 30);
    // World (20, 20) lies 9 rows below the top row of a 30 point picture.
    const Pixel centre = picture->getPixel(20, 30 - 1 - 20);
    EXPECT_NEAR(centre.a, 128, 2);
    // Red is only bounded from below, so the check holds whether or not the picture's colours are
    // multiplied by alpha.
    EXPECT_GT(centre.r, 100);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(picture->getPixel(2, 2).a, 0) << "untouched pixels stay transparent";
    EXPECT_EQ(picture->getPixel(10, 30 - 1 - 20).a, 0) << "the square starts at x 12";
    // The square's top edge is at y 28, so y 27, row 2 of the picture, is still inside it.
    EXPECT_NEAR(picture->getPixel(13, 30 - 1 - 27).a, 128, 2) << "its top-left corner";
}

TEST_F(RenderTest, PngSaveAndReloadWithAndWithoutAlpha) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sampleScene());
    RenderTexture* target = RenderTexture::create(40, 30);
    target->render(scene);
    const auto drawn = target->readImage();

    std::string savedPath;
    // A bare name ends up in the scratch directory, and the callback receives the full path. It
    // has to run before saveToFile returns, since savedPath is read right after.
    ASSERT_TRUE(target->saveToFile("snapshot.png", true,
                                   [&](RenderTexture* texture, const std::string& path) {
                                       EXPECT_EQ(texture, target);
                                       savedPath = path;
                                   }));
    EXPECT_EQ(savedPath, scratch.file("snapshot.png"));
    const auto reloaded = Image::fromFile(savedPath);
    ASSERT_NE(reloaded, nullptr);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // PNG loses nothing, so the pixels must match exactly, including the half-transparent
            // ones.
            ASSERT_EQ(reloaded->getPixel(x, y), drawn->getPixel(x, y)) << x << "," << y;
        }
    }

    ASSERT_TRUE(target->saveToFile(scratch.file("opaque.png"), false));
    const auto opaque = Image::fromFile(scratch.file("opaque.png"));
    ASSERT_NE(opaque, nullptr);
    // Transparent in the picture, yet opaque in a file saved without alpha.
    EXPECT_EQ(opaque->getPixel(2, 2).a, 255);
    EXPECT_EQ(opaque->getPixel(20, 9).a, 255);
    // Row 9 is world y 20, the square's centre. Its red is stored as drawn; only alpha is
    // replaced.
    EXPECT_EQ(opaque->getPixel(20, 9).r, drawn->getPixel(20, 9).r);
}

TEST_F(RenderTest, SavingWhereNothingCanBeWrittenFailsWithoutCallback) {
    RenderTexture* target = RenderTexture::create(8, 8);
    bool called = false;
    // The missing folders are not created on the way, so the save returns false.
    EXPECT_FALSE(target->saveToFile(scratch.file("missing/folder/x.png"), true,
                                    [&](RenderTexture*, const std::string&) { called = true; }));
    EXPECT_FALSE(called);
    // A picture without width is refused at creation.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
}

TEST_F(RenderTest, SnapshotOfTheRunningSceneLeavesTheScreenAlone) {
    Sprite* square = Sprite::create();
    square->setTextureRect(engine::Rect(0, 0, 10, 10));
    square->setPosition(Vec2(32, 32));
    const auto before = drawFrame(square);
    RenderTexture* target = RenderTexture::create(screen, screen);
    // This reference keeps the target alive across driver.step(), until the release at the end.
    target->retain();
    target->render(engine::Director::getInstance().getRunningScene());
    driver.step();
    const auto after = backend->getWindow().readPixels();
    // Row 31 is y 32 on a screen of 64 rows, the middle of the square.
    EXPECT_EQ(after->getPixel(32, 31), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(after->getPixel(2, 2), before->getPixel(2, 2));
    EXPECT_EQ(target->readImage()->getPixel(32, 31), (Pixel{255, 255, 255, 255}));
    target->release();
}
