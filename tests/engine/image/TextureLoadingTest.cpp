/*
 * These tests follow pictures from files or memory into textures and the cache that holds them. An
 * asynchronous load is decoded in the background, and its result reaches the cache and the
 * callbacks only when the main loop takes a step. Tests therefore wait for the decoder first and
 * step the driver second, which makes the moment of delivery predictable. Other cases cover search
 * paths, the limit on decoded pictures waiting for the main thread, freeing large pictures when a
 * screen changes, and textures that outlive the render backend.
 */
#include "support/RenderTestSupport.h"

#include "engine/AsyncImageDecoder.h"
#include "engine/ImageSurface.h"
#include "engine/Sprite.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCache.h"

#include <SDL2/SDL_image.h>

using engine::Texture;
using engine::TextureCache;

namespace {

// Only the first pixel is set, since the callers compare sizes and not colours.
std::string pngBytes(int width, int height) {
    const auto picture = engine::Image::create(width, height);
    picture->setPixel(0, 0, {255, 0, 0, 255});
    const std::vector<uint8_t> png = picture->encodePng(true);
    return std::string(png.begin(), png.end());
}

// Records how often a callback ran and what it last received, so a call that delivered null can be
// told from no call at all.
struct Delivery {
    int calls = 0;
    Texture* texture = nullptr;
    TextureCache::AsyncLoaded callback() {
        // The lambda keeps a pointer to this object, so the object must stay in place until the
        // load has delivered or been dropped.
        return [this](Texture* delivered) {
            ++calls;
            texture = delivered;
        };
    }
};

} // namespace

TEST_F(RenderTest, AsyncLoadDeliversOnTheMainThreadOnlyWhenTheDirectorSteps) {
    const std::string path = scratch.write("pictures/a.png", pngBytes(6, 3));
    TextureCache& cache = TextureCache::getInstance();
    Delivery first;
    Delivery second;
    cache.addImageAsync(path, first.callback());
    cache.addImageAsync(path, second.callback());
    EXPECT_EQ(cache.getLoadingCount(), 1u) << "the second request shares the first load";
    // Once the decoder is idle the picture is ready, so the checks below show that delivery waits
    // for the step and not for the decoding.
    backend->getImageDecoder().waitUntilIdle();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(cache.getTextureForKey(path), nullptr);

    driver.step();
    ASSERT_EQ(first.calls, 1);
    ASSERT_EQ(second.calls, 1);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(first.texture->getPixelWidth(), 6);
    EXPECT_EQ(first.texture->getPixelHeight(), 3);
    EXPECT_EQ(cache.getTextureForKey(path), first.texture);
    EXPECT_EQ(cache.getLoadingCount(), 0u);

    Delivery cached;
    cache.addImageAsync(path, cached.callback());
    // No step lies between request and check: for a cached picture the callback runs inside
    // addImageAsync itself. Callers must be ready for that.
    EXPECT_EQ(cached.calls, 1) << "a cached picture is handed over at once";
    EXPECT_EQ(cached.texture, first.texture);
}

TEST_F(RenderTest, AsyncLoadOfMissingOrBrokenPicturesDeliversNull) {
    // The text begins like a PNG signature but does not complete it, so the file exists and is
    // read, yet cannot be decoded.
    const std::string broken = scratch.write("broken.png", "\x89PNG but not really");
    Delivery missing;
    Delivery garbage;
    TextureCache::getInstance().addImageAsync(scratch.file("missing.png"), missing.callback());
    TextureCache::getInstance().addImageAsync(broken, garbage.callback());
    backend->getImageDecoder().waitUntilIdle();
    driver.step();
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(garbage.calls, 1);
    EXPECT_EQ(garbage.texture, nullptr);
    // Failed loads leave no entry behind in the cache.
    EXPECT_EQ(TextureCache::getInstance().size(), 0u);
}

TEST_F(RenderTest, EmptyingTheCacheDropsLoadsInFlight) {
    const std::string path = scratch.write("late.png", pngBytes(2, 2));
    Delivery late;
    TextureCache::getInstance().addImageAsync(path, late.callback());
    // The cache is emptied after the request but before any step, so the result has no one to go
    // to, however far the decoding has got.
    TextureCache::getInstance().removeAllTextures();
    backend->getImageDecoder().waitUntilIdle();
    driver.step();
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(path), nullptr);
}

TEST_F(RenderTest, SynchronousLoadsReadPngAndJpegThroughTheSearchPaths) {
    scratch.write("HD/universal/box.png", pngBytes(5, 4));
    auto jpegSource = engine::Image::create(12, 8);
    std::vector<uint8_t> jpeg(32 * 1024);
    SDL_RWops* stream = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    // The JPEG encoder needs a seekable target here: the stream stays open after saving so that
    // its position gives the length.
    ASSERT_EQ(IMG_SaveJPG_RW(engine::ImageSurface::of(*jpegSource), stream, 0, 90), 0);
    jpeg.resize(static_cast<size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    scratch.write("photo.jpg", std::string(jpeg.begin(), jpeg.end()));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string root = files.getResourceRoot();
    files.setResourceRoot(scratch.path());
    // The box is found as HD/universal/box.png through the search path, while photo.jpg lies
    // directly in the resource root and must be found there as well.
    files.setSearchPaths({"HD"});
    Texture* box = TextureCache::getInstance().addImage("universal/box.png");
    Texture* photo = TextureCache::getInstance().addImage("photo.jpg");
    // Paths and root are process-wide. They are restored before the first ASSERT, which would
    // leave the test early and skip anything after it.
    files.setSearchPaths({});
    files.setResourceRoot(root);

    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPixelWidth(), 5);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelWidth(), 12);
    // The search path is gone by now, so the same pointer shows that the cache answers to the
    // requested name.
    EXPECT_EQ(TextureCache::getInstance().addImage("universal/box.png"), box) << "cached by name";
}

TEST_F(RenderTest, TexturesOutlivingTheBackendReleaseSafely) {
    Texture* texture = makeTexture(4, 4, [](int, int) { return Pixel{1, 2, 3, 4}; });
    // This extra reference keeps the texture object alive after the backend, and the cache
    // contents with it, are torn down.
    texture->retain();
    backend.reset();
    EXPECT_EQ(engine::SdlRenderBackend::getCurrent(), nullptr);
    EXPECT_EQ(engine::Director::getInstance().getRenderer(), nullptr);
    EXPECT_FALSE(TextureCache::getInstance().hasLoader());
    // The renderer freed its textures; AddressSanitizer would see a second free here.
    texture->release();
}

TEST_F(RenderTest, DownloadedBytesBecomeATextureCachedOnlyUnderAKey) {
    const std::string png = pngBytes(7, 2);
    const auto picture = engine::Image::fromMemory(png.data(), png.size());
    ASSERT_NE(picture, nullptr);
    TextureCache& cache = TextureCache::getInstance();
    // An empty key means the caller gets a texture but the cache keeps no entry, which is why its
    // size stays 0.
    Texture* loose = cache.addImage(*picture, "");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getPixelWidth(), 7);
    EXPECT_EQ(cache.size(), 0u);
    Texture* kept = cache.addImage(*picture, "aod_banner.png");
    EXPECT_EQ(cache.getTextureForKey("aod_banner.png"), kept);
    backend.reset();
    EXPECT_EQ(cache.addImage(*picture, "x"), nullptr) << "no backend, no texture";
}

TEST_F(RenderTest, DecoderStaysOnePictureAheadOfTheMainThreadWhenItsLimitIsSmall) {
    const std::vector<std::string> paths = {scratch.write("one.png", pngBytes(8, 8)),
                                            scratch.write("two.png", pngBytes(8, 8)),
                                            scratch.write("three.png", pngBytes(8, 8))};
    engine::TaskQueue mainThread;
    // The limit of 8 * 8 * 4 = 256 bytes is exactly one 8x8 picture at four bytes a pixel. The
    // decoder is declared after the queue it posts to, so it is destroyed first.
    engine::AsyncImageDecoder decoder(mainThread, 8 * 8 * 4);
    std::vector<int> widths;
    for (const std::string& path : paths) {
        // The callback runs inside drain on this thread, so the vector needs no lock. A failed
        // decode would add 0 and show up in the last comparison.
        decoder.decode(path, [&widths](std::unique_ptr<engine::Image> image) {
            widths.push_back(image != nullptr ? image->getWidth() : 0);
        });
    }
    for (size_t taken = 1; taken <= paths.size(); ++taken) {
        // Idle also covers a decoder held back by its limit: files are still waiting here, but
        // none may start until the drain takes the finished picture.
        decoder.waitUntilIdle();
        EXPECT_EQ(mainThread.pending(), 1u) << "one decoded picture waits at a time";
        mainThread.drain();
        EXPECT_EQ(widths.size(), taken);
    }
    decoder.waitUntilIdle();
    EXPECT_EQ(mainThread.drain(), 0u);
    EXPECT_EQ(widths, std::vector<int>(paths.size(), 8));
}

// A screen's large pictures go with it once the next screen runs; pictures in use, small ones
// and those loaded while a screen runs stay.
TEST_F(RenderTest, LargePicturesOfAScreenLeftBehindAreFreed) {
    // At four bytes a pixel a 256x256 picture takes 262144 bytes and a 4x4 one 64, which puts them
    // on either side of what counts as large.
    const std::string left = scratch.write("pictures/left.png", pngBytes(256, 256));
    const std::string small = scratch.write("pictures/small.png", pngBytes(4, 4));
    const std::string shown = scratch.write("pictures/shown.png", pngBytes(256, 256));
    TextureCache& cache = TextureCache::getInstance();
    drawFrame(engine::Sprite::create(left));
    ASSERT_NE(cache.addImage(small), nullptr);
    ASSERT_NE(cache.addImage(shown), nullptr);
    driver.step();
    EXPECT_NE(cache.getTextureForKey(shown), nullptr) << "no screen was left yet";

    engine::Scene* next = engine::Scene::create();
    // A sprite of the next scene uses this picture, which is what saves it although it is as large
    // as the one that gets freed.
    next->addChild(engine::Sprite::create(shown));
    engine::Director::getInstance().replaceScene(next);
    driver.step();
    EXPECT_EQ(cache.getTextureForKey(left), nullptr);
    EXPECT_NE(cache.getTextureForKey(small), nullptr);
    EXPECT_NE(cache.getTextureForKey(shown), nullptr);
}
