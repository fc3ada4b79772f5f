/*
 * Checks when a cache of ready-drawn, stretched and tinted texture pieces makes a picture, hands
 * it out again and frees it. picture returns null until a piece has been asked for often enough,
 * and endFrame moves the cache's time on, so the order of these two calls decides each result. A
 * piece is told apart by its texture's serial and by its quad, colour included. Large pictures and
 * a byte budget add conditions of their own.
 */
#include "support/RenderTestSupport.h"

#include "engine/SdlBlitCache.h"

using engine::AlignedQuad;
using engine::SdlBlitCache;

namespace {

// A 16 x 16 texture stretched over 32 x 32 pixels, tinted.
AlignedQuad stretched(engine::Color4B color) {
    AlignedQuad quad;
    quad.width = 32;
    quad.height = 32;
    quad.sourceWidth = 16;
    quad.sourceHeight = 16;
    quad.color = color;
    return quad;
}

// Four bytes for each of the 32 x 32 drawn pixels; the size of the source texture does not count.
constexpr size_t PICTURE_BYTES = 32 * 32 * 4;

} // namespace

class SdlBlitCacheTest : public RenderTest {
protected:
    engine::Texture* texture() {
        return makeTexture(16, 16, [](int, int) { return Pixel{255, 255, 255, 255}; });
    }
    SDL_Renderer* sdl() { return backend->getWindow().getRenderer(); }
};

TEST_F(SdlBlitCacheTest, APictureIsMadeTheSecondTimeAndKeptWhileDrawn) {
    SdlBlitCache cache(sdl());
    engine::Texture* source = texture();
    const AlignedQuad red = stretched({255, 0, 0, 255});
    EXPECT_EQ(cache.picture(*source, red), nullptr) << "asked once";
    SDL_Texture* made = cache.picture(*source, red);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cache.getBytes(), PICTURE_BYTES);
    cache.endFrame();
    EXPECT_EQ(cache.picture(*source, red), made);
    // The tint is part of what identifies a piece, so green starts its own count of requests.
    EXPECT_EQ(cache.picture(*source, stretched({0, 255, 0, 255})), nullptr) << "another colour";

    for (int frame = 0; frame < 200; ++frame) {
        EXPECT_EQ(cache.picture(*source, red), made) << "drawn every frame";
        cache.endFrame();
    }
    // Frames in which nothing is asked for let the picture age until it is freed.
    for (int frame = 0; frame < 200; ++frame) {
        cache.endFrame();
    }
    EXPECT_EQ(cache.getPictureCount(), 0u) << "freed when no longer drawn";
    EXPECT_EQ(cache.getBytes(), 0u);
    EXPECT_EQ(cache.picture(*source, red), nullptr) << "and asked for anew";
}

TEST_F(SdlBlitCacheTest, PiecesAskedForOnlyOnceLongAgoStartOver) {
    SdlBlitCache cache(sdl());
    engine::Texture* source = texture();
    const AlignedQuad quad = stretched({10, 20, 30, 255});
    EXPECT_EQ(cache.picture(*source, quad), nullptr);
    for (int frame = 0; frame < 200; ++frame) {
        // The single request ages away as well, so the next one counts as the first again, and
        // only the one after it makes a picture.
        cache.endFrame();
    }
    EXPECT_EQ(cache.picture(*source, quad), nullptr) << "forgotten";
    EXPECT_NE(cache.picture(*source, quad), nullptr);
}

// A picture of a megabyte or more is kept only after eight frames, so a large fade leaves no
// picture per step.
TEST_F(SdlBlitCacheTest, ALargePictureIsKeptOnlyOnceItHoldsStill) {
    SdlBlitCache cache(sdl());
    engine::Texture* source = texture();
    const auto large = [](uint8_t alpha) {
        AlignedQuad quad = stretched({255, 255, 255, alpha});
        // 512 x 512 pixels of 4 bytes are 1048576 bytes, exactly one megabyte.
        quad.width = quad.height = 512;
        return quad;
    };
    for (int frame = 0; frame < 40; ++frame) {
        // Alpha changes after four frames, so no step reaches the eight frames a large picture
        // needs.
        const AlignedQuad step = large(static_cast<uint8_t>(frame / 4));
        EXPECT_EQ(cache.picture(*source, step), nullptr) << "fading, frame " << frame;
        // A second request within a frame is enough for a small picture but not for a large one,
        // where frames count.
        EXPECT_EQ(cache.picture(*source, step), nullptr) << "twice in frame " << frame;
        cache.endFrame();
    }
    const AlignedQuad still = large(200);
    for (int frame = 1; frame < 8; ++frame) {
        EXPECT_EQ(cache.picture(*source, still), nullptr) << "frame " << frame;
        cache.endFrame();
    }
    EXPECT_NE(cache.picture(*source, still), nullptr) << "the eighth frame";
    EXPECT_EQ(cache.getPictureCount(), 1u);
}

TEST_F(SdlBlitCacheTest, TheBudgetFreesTheLeastRecentlyDrawnButNotThisFramesPictures) {
    // Room for exactly two pictures.
    SdlBlitCache cache(sdl(), 2 * PICTURE_BYTES);
    engine::Texture* source = texture();
    const AlignedQuad first = stretched({1, 0, 0, 255});
    const AlignedQuad second = stretched({2, 0, 0, 255});
    const AlignedQuad third = stretched({3, 0, 0, 255});
    for (const AlignedQuad* quad : {&first, &second, &third}) {
        // The first request for each piece, so that the next one may make its picture.
        cache.picture(*source, *quad);
    }
    ASSERT_NE(cache.picture(*source, first), nullptr);
    ASSERT_NE(cache.picture(*source, second), nullptr);
    EXPECT_EQ(cache.picture(*source, third), nullptr) << "both kept ones are drawn this frame";
    cache.endFrame();
    // Asking for the second piece before the third marks it as drawn in this frame. That leaves
    // the first, last drawn in the frame before, as the one to free.
    EXPECT_NE(cache.picture(*source, second), nullptr);
    EXPECT_NE(cache.picture(*source, third), nullptr) << "made in the room of the first";
    EXPECT_EQ(cache.getPictureCount(), 2u);
    EXPECT_EQ(cache.getBytes(), 2 * PICTURE_BYTES);
    // Asking again finds no picture, and none can be made now, as both kept ones were drawn in
    // this frame.
    EXPECT_EQ(cache.picture(*source, first), nullptr) << "the first was freed";
}

TEST_F(SdlBlitCacheTest, TexturesAreToldApartByTheirSerialNotTheirAddress) {
    SdlBlitCache cache(sdl());
    const AlignedQuad quad = stretched({255, 0, 0, 255});
    // The two textures have the same size and pixels, so only their identity can separate their
    // pieces.
    engine::Texture* first = texture();
    engine::Texture* second = texture();
    cache.picture(*first, quad);
    ASSERT_NE(cache.picture(*first, quad), nullptr);
    EXPECT_NE(first->getSerial(), second->getSerial());
    EXPECT_EQ(cache.picture(*second, quad), nullptr) << "another texture's piece";
}
