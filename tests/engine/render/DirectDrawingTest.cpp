#include "support/RenderTestSupport.h"

#include "engine/ClippingNode.h"
#include "engine/GradientLayer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Color3B;
using engine::Image;
using engine::Sprite;
using engine::Vec2;

namespace {

const Image::Pixel GREY{100, 100, 100, 255};

// Quadrants of a 8 x 6 picture (top-left origin): red, green / half-transparent blue, white.
Image::Pixel quadrant(int x, int y) {
    if (y < 3) {
        return x < 4 ? Image::Pixel{255, 0, 0, 255} : Image::Pixel{0, 255, 0, 255};
    }
    return x < 4 ? Image::Pixel{0, 0, 255, 128} : Image::Pixel{255, 255, 255, 255};
}

struct SpriteCase {
    const char* name;
    float scaleX;
    float scaleY;
    float rotation;
    bool flipX;
    bool flipY;
    Color3B color;
    uint8_t opacity;
};

const SpriteCase spriteCases[] = {
    {"tinted half-transparent scaled", 4, 4, 0, false, false, {255, 128, 0}, 128},
    {"one to one, tinted", 1, 1, 0, false, false, {200, 255, 100}, 255},
    {"quarter turn", 4, 4, 90, false, false, {255, 255, 255}, 255},
    {"half turn, faded", 4, 3, 180, false, false, {255, 255, 255}, 200},
    {"three quarters, stretched", 3, 5, 270, false, false, {128, 255, 255}, 255},
    {"mirrored", 4, 4, 0, true, false, {255, 255, 255}, 255},
    {"upside down, quarter turn", 4, 4, 90, false, true, {255, 255, 255}, 160},
    {"both flips, a turn back", 5, 3, -90, true, true, {90, 200, 255}, 255},
};

// Where the centre of the picture's quadrant lands on the screen.
Vec2 quadrantCentre(const SpriteCase& c, int column, int row) {
    float x = (column == 0 ? -2.0f : 2.0f) * (c.flipX ? -1 : 1) * c.scaleX;
    float y = (row == 0 ? 1.5f : -1.5f) * (c.flipY ? -1 : 1) * c.scaleY;
    const float radians = c.rotation * static_cast<float>(M_PI) / 180;
    const float turnedX = x * std::cos(radians) + y * std::sin(radians);
    const float turnedY = -x * std::sin(radians) + y * std::cos(radians);
    return {32 + turnedX, 32 + turnedY};
}

// The quadrant's colour tinted and blended over the grey background.
Image::Pixel expectedOver(const SpriteCase& c, Image::Pixel picture) {
    const float alpha = picture.a / 255.0f * c.opacity / 255.0f;
    const auto channel = [&](uint8_t value, uint8_t tint, uint8_t below) {
        return static_cast<uint8_t>(
            std::lround(value * tint / 255.0f * alpha + below * (1 - alpha)));
    };
    return {channel(picture.r, c.color.r, GREY.r), channel(picture.g, c.color.g, GREY.g),
            channel(picture.b, c.color.b, GREY.b), 255};
}

// The smallest rectangle holding every pixel that is not the background, as
// (left, top, right, bottom) in picture rows.
std::array<int, 4> drawnBounds(const Image& frame) {
    std::array<int, 4> bounds{frame.getWidth(), frame.getHeight(), -1, -1};
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            if (frame.getPixel(x, y) != GREY) {
                bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                          std::max(bounds[3], y)};
            }
        }
    }
    return bounds;
}

} // namespace

class DirectDrawingTest : public RenderTest {
protected:
    engine::Node* sceneWith(engine::Node* front) {
        engine::Node* root = engine::Node::create();
        Sprite* background = Sprite::create();
        background->setTextureRect(engine::Rect(0, 0, screen, screen));
        background->setPosition(Vec2(screen / 2.0f, screen / 2.0f));
        background->setColor(Color3B(GREY.r, GREY.g, GREY.b));
        root->addChild(background);
        root->addChild(front);
        return root;
    }

    size_t directQuads() const { return backend->getRenderer().getDirectQuadCount(); }
};

TEST_F(DirectDrawingTest, QuarterTurnedScaledTintedSpritesMatchTheirGeometry) {
    for (const SpriteCase& c : spriteCases) {
        SCOPED_TRACE(c.name);
        engine::Texture* texture = makeTexture(8, 6, quadrant);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(Vec2(32, 32));
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        // The first frame asks for the sprite's picture once and draws triangles.
        const auto geometry = drawFrame(sceneWith(sprite));
        const size_t before = directQuads();
        driver.step(2);
        const auto direct = backend->getWindow().readPixels();
        EXPECT_EQ(directQuads() - before, 4u) << "background and sprite, twice";

        // The copy covers exactly the turned sprite's pixels; SDL's triangles may take one
        // more where a turned corner falls a rounding error short of a whole pixel.
        const bool across = std::fmod(std::fabs(c.rotation), 180.0f) == 90;
        const int wide = static_cast<int>(across ? 6 * c.scaleY : 8 * c.scaleX);
        const int high = static_cast<int>(across ? 8 * c.scaleX : 6 * c.scaleY);
        const std::array<int, 4> expectedBounds{32 - wide / 2, 32 - high / 2, 32 + wide / 2 - 1,
                                                32 + high / 2 - 1};
        EXPECT_EQ(drawnBounds(*direct), expectedBounds);
        const std::array<int, 4> geometryBounds = drawnBounds(*geometry);
        for (int side = 0; side < 4; ++side) {
            EXPECT_NEAR(geometryBounds[side], expectedBounds[side], 1) << "side " << side;
        }
        // Around each quadrant's centre; towards its edges SDL's triangles (nearest texels,
        // mapped a texel short) and the copies (linear filtering) rightly differ.
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                const Vec2 centre = quadrantCentre(c, column, row);
                const Image::Pixel expected = expectedOver(c, quadrant(column * 4, row * 3));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = static_cast<int>(std::floor(centre.x)) + dx;
                        const int y = static_cast<int>(std::floor(centre.y)) + dy;
                        expectNear(at(*direct, x, y), at(*geometry, x, y), 3, "as the triangles");
                        expectNear(at(*direct, x, y), expected, 4, "the quadrant's colour");
                    }
                }
            }
        }
    }
}

TEST_F(DirectDrawingTest, OtherTurnsStayTriangles) {
    engine::Texture* texture = makeTexture(8, 6, quadrant);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(32, 32));
    sprite->setScale(4);
    sprite->setRotation(30);
    sprite->setColor(Color3B(255, 0, 0));
    drawFrame(sceneWith(sprite));
    const size_t before = directQuads();
    driver.step(3);
    EXPECT_EQ(directQuads() - before, 3u) << "only the background";
    EXPECT_EQ(backend->getBlitCache()->getPictureCount(), 0u);
    const auto frame = backend->getWindow().readPixels();
    // The red quadrant's centre, turned 30 degrees clockwise about the sprite's centre.
    const float radians = 30 * static_cast<float>(M_PI) / 180;
    const Vec2 red(32 + (-8) * std::cos(radians) + 6 * std::sin(radians),
                   32 - (-8) * std::sin(radians) + 6 * std::cos(radians));
    expectNear(at(*frame, static_cast<int>(red.x), static_cast<int>(red.y)), {255, 0, 0, 255}, 2,
               "turned red quadrant");
}

TEST_F(DirectDrawingTest, GradientsAlongEitherAxisAndHalfTransparent) {
    struct GradientCase {
        const char* name;
        Vec2 direction;
        uint8_t opacity;
    };
    // The start colour lies on the side the vector points away from.
    const GradientCase cases[] = {{"down", Vec2(0, -1), 255},
                                  {"across", Vec2(1, 0), 255},
                                  {"down, half transparent", Vec2(0, -1), 128}};
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gradient = engine::GradientLayer::create(
            engine::Color4B(255, 0, 0, 255), engine::Color4B(0, 0, 255, 255), c.direction);
        gradient->setOpacity(c.opacity);
        const size_t before = directQuads();
        const auto frame = drawFrame(sceneWith(gradient));
        EXPECT_EQ(directQuads() - before, 2u);
        const bool across = c.direction.x != 0;
        const float alpha = c.opacity / 255.0f;
        for (int i = 0; i < screen; i += 9) {
            // Along y the start colour is at the top; along x at the left.
            const float t = (i + 0.5f) / screen;
            const int x = across ? i : 20;
            const int y = across ? 20 : screen - 1 - i;
            const auto over = [&](float value, uint8_t below) {
                return static_cast<uint8_t>(std::lround(value * alpha + below * (1 - alpha)));
            };
            expectNear(at(*frame, x, y),
                       {over(255 * (1 - t), GREY.r), over(0, GREY.g), over(255 * t, GREY.b), 255},
                       3, "shade");
        }
    }
}

TEST_F(DirectDrawingTest, RepeatedCopiesAreCopiedOneByOne) {
    engine::Texture* texture = makeTexture(8, 8, [](int x, int y) {
        return x < 4 && y < 4 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 0};
    });
    texture->setRepeat(true);
    Sprite* grid = Sprite::createWithTexture(texture, engine::Rect(0, 0, 32, 72));
    grid->setPosition(Vec2(32, 32));
    grid->setOpacity(60);
    drawFrame(sceneWith(grid));
    const size_t before = directQuads();
    driver.step();
    // 4 x 9 copies and the background.
    EXPECT_EQ(directQuads() - before, 37u);
    const auto frame = backend->getWindow().readPixels();
    const uint8_t lit =
        static_cast<uint8_t>(std::lround(255 * 60 / 255.0 + 100 * (1 - 60 / 255.0)));
    for (int copy = 0; copy < 4; ++copy) {
        // The copies hang 4 points over the top; each copy's top-left quarter is lit.
        expectNear(at(*frame, 16 + copy * 8 + 1, screen - 1 - 6), {lit, lit, lit, 255}, 3, "lit");
        expectNear(at(*frame, 16 + copy * 8 + 6, screen - 1 - 6), GREY, 0, "unlit");
    }
}

TEST_F(DirectDrawingTest, RenderTargetsAreNeverKeptAsPictures) {
    engine::RenderTexture* target = engine::RenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr);
    target->setClearColor(engine::Color4B(0, 255, 0, 255));
    target->render(nullptr);
    Sprite* picture = Sprite::createWithTexture(target->getTexture());
    picture->setPosition(Vec2(32, 32));
    picture->setScale(2);
    picture->setColor(Color3B(255, 0, 255));
    drawFrame(sceneWith(picture));
    driver.step(2);
    EXPECT_EQ(backend->getBlitCache()->getPictureCount(), 0u) << "a target's pixels change";
    const auto frame = backend->getWindow().readPixels();
    expectNear(at(*frame, 32, 32), {0, 0, 0, 255}, 0, "green tinted magenta");
    expectNear(at(*frame, 5, 5), GREY, 0, "background");
}

// Making a picture switches SDL's target; the clip in force must survive it, on the screen
// and in a render texture.
TEST_F(DirectDrawingTest, PicturesMadeInsideAClipKeepIt) {
    const auto clippedScene = [this]() {
        engine::ClippingNode* clip = engine::ClippingNode::create(engine::Rect(16, 16, 16, 16));
        Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) {
            return Pixel{255, 255, 255, 255};
        }));
        sprite->setPosition(Vec2(24, 24));
        sprite->setScale(8);
        sprite->setColor(Color3B(255, 0, 0));
        clip->addChild(sprite);
        engine::Node* root = sceneWith(clip);
        Sprite* after = Sprite::createWithTexture(makeTexture(4, 4, [](int, int) {
            return Pixel{255, 255, 255, 255};
        }));
        after->setPosition(Vec2(52, 52));
        after->setScale(2);
        after->setColor(Color3B(0, 0, 255));
        root->addChild(after);
        return root;
    };
    drawFrame(clippedScene());
    driver.step(2);
    EXPECT_EQ(backend->getBlitCache()->getPictureCount(), 2u);
    const auto frame = backend->getWindow().readPixels();
    expectNear(at(*frame, 24, 24), {255, 0, 0, 255}, 2, "inside the clip");
    expectNear(at(*frame, 12, 12), GREY, 0, "outside the clip");
    expectNear(at(*frame, 52, 52), {0, 0, 255, 255}, 2, "after the clip");

    engine::RenderTexture* target = engine::RenderTexture::create(screen, screen);
    ASSERT_NE(target, nullptr);
    engine::Node* offscreen = clippedScene();
    for (int i = 0; i < 3; ++i) {
        target->render(offscreen);
    }
    const auto picture = target->readImage();
    ASSERT_NE(picture, nullptr);
    expectNear(at(*picture, 24, 24), {255, 0, 0, 255}, 2, "inside the clip, offscreen");
    expectNear(at(*picture, 12, 12), GREY, 0, "outside the clip, offscreen");
    expectNear(at(*picture, 52, 52), {0, 0, 255, 255}, 2, "after the clip, offscreen");
}

// SDL's software texturing overflows an int for a large picture drawn large and turned: the
// game's follow prompt at 1440 x 2560 (a picture of 1,152 texels at 864 pixels) read texels
// far outside the picture, a stray pixel or a crash. Every pixel must come from its texel.
TEST_F(DirectDrawingTest, ALargeTurnedPictureSamplesOnlyItsOwnTexels) {
    constexpr int width = 1440;
    constexpr int height = 2560;
    constexpr int side = 1152;
    constexpr float scale = 0.75f;
    constexpr float degrees = 76.66f;
    engine::Director::getInstance().reset();
    backend.reset();
    engine::RenderWindowOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    backend = engine::SdlRenderBackend::create(options);
    ASSERT_NE(backend, nullptr);
    // Each texel's colour tells where it lies: red across, green down, in steps of 5 texels.
    engine::Texture* texture = makeTexture(side, side, [](int x, int y) {
        return Image::Pixel{static_cast<uint8_t>(x / 5), static_cast<uint8_t>(y / 5), 128, 255};
    });
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(width / 2.0f, height / 2.0f));
    sprite->setScale(scale);
    sprite->setRotation(degrees);
    const auto frame = drawFrame(sprite);

    const float radians = degrees * static_cast<float>(M_PI) / 180;
    int wrong = 0;
    std::string first;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The pixel's centre in the sprite's own texels, turned back (y up on screen).
            const float dx = column + 0.5f - width / 2.0f;
            const float dy = height / 2.0f - (row + 0.5f);
            const float across = (dx * std::cos(radians) - dy * std::sin(radians)) / scale;
            const float up = (dx * std::sin(radians) + dy * std::cos(radians)) / scale;
            const float texelX = side / 2.0f + across;
            const float texelY = side / 2.0f - up;
            // Two texels in from the edges, where rounding may pick the pixel or not.
            if (texelX < 2 || texelY < 2 || texelX > side - 2 || texelY > side - 2) {
                continue;
            }
            const Image::Pixel pixel = frame->getPixel(column, row);
            if (std::abs(pixel.r - texelX / 5) > 2 || std::abs(pixel.g - texelY / 5) > 2 ||
                pixel.b != 128) {
                if (wrong++ == 0) {
                    first = std::to_string(column) + "," + std::to_string(row);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels not from their texels, the first at " << first;
}
