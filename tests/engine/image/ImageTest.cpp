/*
 * These tests check pictures held as pixels in memory: encoding to PNG, decoding PNG and JPEG
 * bytes, and access to single pixels. Most build a picture, encode it and compare the decoded
 * pixels with the source. The others feed in bytes that must be refused with null, or coordinates
 * outside the picture.
 */
#include "engine/Image.h"
#include "engine/ImageSurface.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

using engine::Image;

namespace {

// A 3x2 picture with distinct colours and alphas, so channel or row swaps show.
std::unique_ptr<Image> samplePicture() {
    auto picture = Image::create(3, 2);
    picture->setPixel(0, 0, {255, 0, 0, 255});
    picture->setPixel(1, 0, {0, 255, 0, 128});
    // Blue under zero alpha must survive, which fails if colours are multiplied by alpha on the
    // way.
    picture->setPixel(2, 0, {0, 0, 255, 0});
    picture->setPixel(0, 1, {10, 20, 30, 40});
    picture->setPixel(1, 1, {200, 100, 50, 255});
    picture->setPixel(2, 1, {1, 2, 3, 4});
    return picture;
}

} // namespace

TEST(Image, PngRoundTripKeepsEveryChannelWithAlpha) {
    const auto picture = samplePicture();
    const std::vector<uint8_t> png = picture->encodePng(true);
    // A fatal check, since decoding an empty buffer would only hide where the failure lies.
    ASSERT_FALSE(png.empty());
    const auto decoded = Image::fromMemory(png.data(), png.size());
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->getWidth(), 3);
    ASSERT_EQ(decoded->getHeight(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(decoded->getPixel(x, y), picture->getPixel(x, y)) << x << "," << y;
        }
    }
}

TEST(Image, PngWithoutAlphaIsOpaqueWithTheSameColours) {
    const auto picture = samplePicture();
    const std::vector<uint8_t> png = picture->encodePng(false);
    const auto decoded = Image::fromMemory(png.data(), png.size());
    ASSERT_NE(decoded, nullptr);
    const Image::Pixel halfGreen = decoded->getPixel(1, 0);
    // The source alpha is 128, yet green stays 255: alpha is dropped, not blended into the colour.
    EXPECT_EQ(halfGreen, (Image::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(decoded->getPixel(0, 1), (Image::Pixel{10, 20, 30, 255}));
}

TEST(Image, PngRoundTripOfALargerPictureWithRunsAndNoise) {
    // Flat runs and noise across many rows exercise the row filter and the compressor.
    auto picture = Image::create(67, 41);
    uint32_t noise = 12345;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 67; ++x) {
            // A fixed seed and unsigned arithmetic, which wraps by definition, give the same noise
            // on every run.
            noise = noise * 1103515245 + 12345;
            const auto n = static_cast<uint8_t>(noise >> 16);
            // The left 30 columns are flat and the other 37 are noise, so every row holds both
            // kinds of data.
            picture->setPixel(x, y,
                              x < 30 ? Image::Pixel{20, 40, 60, 255}
                                     : Image::Pixel{n, static_cast<uint8_t>(n ^ y),
                                                    static_cast<uint8_t>(x), 200});
        }
    }
    for (bool withAlpha : {true, false}) {
        const std::vector<uint8_t> png = picture->encodePng(withAlpha);
        const auto decoded = Image::fromMemory(png.data(), png.size());
        ASSERT_NE(decoded, nullptr) << withAlpha;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 67; ++x) {
                Image::Pixel expected = picture->getPixel(x, y);
                // Without alpha the noisy part's 200 has to come back as 255.
                expected.a = withAlpha ? expected.a : 255;
                ASSERT_EQ(decoded->getPixel(x, y), expected) << x << "," << y << " " << withAlpha;
            }
        }
    }
}

TEST(Image, DecodesJpegFromMemory) {
    auto picture = Image::create(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture->setPixel(x, y, {200, 40, 40, 255});
        }
    }
    // The memory stream cannot grow, so the buffer is made far larger than a 16x16 JPEG needs and
    // is cut to size afterwards.
    std::vector<uint8_t> jpeg(64 * 1024);
    SDL_RWops* stream = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    // The 0 after the stream keeps SDL2_image from closing it, because its position is still
    // needed to learn how many bytes were written.
    ASSERT_EQ(IMG_SaveJPG_RW(engine::ImageSurface::of(*picture), stream, 0, 95), 0);
    jpeg.resize(static_cast<size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);

    const auto decoded = Image::fromMemory(jpeg.data(), jpeg.size());
    ASSERT_NE(decoded, nullptr);
    const Image::Pixel middle = decoded->getPixel(8, 8);
    // JPEG is lossy, so colours may be off by a few steps even in a flat picture. It stores no
    // alpha, so that value is exactly 255.
    EXPECT_NEAR(middle.r, 200, 6);
    EXPECT_NEAR(middle.g, 40, 6);
    EXPECT_EQ(middle.a, 255);
}

TEST(Image, BrokenOrMissingInputGivesNull) {
    const auto png = samplePicture()->encodePng(true);
    // Half the file keeps a valid PNG signature, so the failure has to be noticed during decoding
    // and must not yield a partial picture.
    const std::vector<uint8_t> truncated(png.begin(),
                                         png.begin() + static_cast<long>(png.size() / 2));
    const char garbage[] = "not a picture at all";
    EXPECT_EQ(Image::fromMemory(truncated.data(), truncated.size()), nullptr);
    EXPECT_EQ(Image::fromMemory(garbage, sizeof garbage), nullptr);
    // SDL2_image reads these when it guesses the format; bytes in memory are PNG or JPEG only.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                            "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>";
    EXPECT_EQ(Image::fromMemory(svg.data(), svg.size()), nullptr);
    // The first bytes are a JPEG marker, which gets past a check of the signature alone. The
    // decoder must then treat the data as JPEG and not guess the format again.
    const std::string jpegMarkedSvg = "\xff\xd8\xff\xe0" + svg;
    EXPECT_EQ(Image::fromMemory(jpegMarkedSvg.data(), jpegMarkedSvg.size()), nullptr);
    EXPECT_EQ(Image::fromFile("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(Image::create(0, 5), nullptr);
}

TEST(Image, OutsideReadsTransparentAndWritesAreIgnored) {
    auto picture = samplePicture();
    // The picture is 3 wide and 2 high, so x may be 0 to 2 and y 0 to 1. In row order, (-1, 0)
    // lies just before the first pixel and (3, 1) just after the last.
    picture->setPixel(-1, 0, {9, 9, 9, 9});
    picture->setPixel(3, 1, {9, 9, 9, 9});
    EXPECT_EQ(picture->getPixel(-1, 0), Image::Pixel{});
    EXPECT_EQ(picture->getPixel(0, 2), Image::Pixel{});
    // The last pixel, next to the ignored write at (3, 1), is unchanged.
    EXPECT_EQ(picture->getPixel(2, 1), (Image::Pixel{1, 2, 3, 4}));
}
