/*
 * Downloads pictures from a local HTTP server into a URL image and checks when the default texture
 * gives way and who holds the image meanwhile. A request goes out through the shared request
 * helper, and its reply comes back as a task on the main thread queue, which runs only when a test
 * drains it. That gap lets a test remove or free an image while a reply is pending. The fixture
 * swaps the texture cache's loader and uploader for stand-alone ones, so both have to be reset
 * after each test, as does the helper.
 */
#include "support/LoopbackHttpServer.h"

#include "Space/Models/SPHTTPRequestHelper.h"
#include "Space/Models/SPURLImage.h"

#include "engine/AutoreleasePool.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/TaskQueue.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace {

constexpr int DEFAULT_PIXELS = 96;

std::string png(int width, int height) {
    auto image = engine::Image::create(width, height);
    image->setPixel(0, 0, {255, 0, 0, 255});
    const std::vector<uint8_t> bytes = image->encodePng(true);
    return std::string(bytes.begin(), bytes.end());
}

class CountingDelegate : public SPURLImageDelegate {
public:
    // The texture is kept as a bare pointer without a reference, so tests only compare it with
    // null.
    void setDownloadedTextureFromUrl(engine::Texture* texture) override { received = texture; }
    engine::Texture* received = nullptr;
};

class SPURLImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tasks left in the shared queue by an earlier test would otherwise run later and be
        // counted as this test's replies.
        engine::mainThreadQueue().drain();
        auto& textures = engine::TextureCache::getInstance();
        // Whatever the path, the loader yields a 96 by 96 texture, while the uploader below takes
        // its size from the decoded picture. Both are installed before the image is created,
        // because its first texture is recorded as the default.
        textures.setLoader([](const std::string&) {
            return engine::Texture::create(DEFAULT_PIXELS, DEFAULT_PIXELS, nullptr, [](void*) {});
        });
        textures.setImageUploader([](const engine::Image& picture) {
            return engine::Texture::create(picture.getWidth(), picture.getHeight(), nullptr,
                                           [](void*) {});
        });
        image = SPURLImage::create("default_photo.png");
        // This is the fixture's own reference, given back in TearDown. Without it, a test that
        // drains the autorelease pool would free the image it is still using.
        image->retain();
        image->setDelegate(&delegate);
        defaultTexture = image->getTexture();
    }
    void TearDown() override {
        // The order matters: waiting replies run first, while the helper, the image and the
        // delegate still exist. Then the helper goes, then the image, and the pool is emptied
        // before the textures are cleared and the cache's hooks reset.
        engine::mainThreadQueue().drain();
        SPHTTPRequestHelper::destroyInstance();
        if (image != nullptr) {
            image->release();
        }
        engine::AutoreleasePool::shared().drain();
        auto& textures = engine::TextureCache::getInstance();
        textures.removeAllTextures();
        textures.setLoader(nullptr);
        textures.setImageUploader(nullptr);
    }

    // Waits (bounded) for the worker's replies, running them as the director would.
    bool drainUntilReplies(size_t count) {
        size_t ran = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ran < count) {
            // The sum counts the tasks that ran, whatever they were, so a task queued by something
            // else would pass for a reply. One drain may run several at once and overshoot the
            // count, hence the comparison with less than.
            ran += engine::mainThreadQueue().drain();
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    SPHTTPRequestHelper& helper() { return *SPHTTPRequestHelper::getInstance(); }

    // Members are destroyed after TearDown has finished, so the server is still there while the
    // helper shuts down.
    LoopbackHttpServer server;
    SPURLImage* image = nullptr;
    engine::Texture* defaultTexture = nullptr;
    CountingDelegate delegate;
};

struct PictureCase {
    // It becomes the end of the test's name, so GoogleTest needs it to be unique and made of
    // letters, digits and underscores only.
    const char* name;
    int status;
    std::string body;
    // One flag covers three results that have to agree: the image counts as loaded, its texture is
    // no longer the default, and the delegate was told.
    bool lands;
};

class PictureReplyTest : public SPURLImageTest,
                         public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureReplyTest, OnlyASmallPngOrJpegReplacesTheDefault) {
    const PictureCase& c = GetParam();
    server.route("/picture", c.status, c.body);
    helper().loadImageFromURL(server.url("/picture"), "GET_FACEBOOKE_USER_PHOTO", image);
    ASSERT_TRUE(drainUntilReplies(1));
    EXPECT_EQ(image->isLoaded(), c.lands);
    EXPECT_EQ(image->getTexture() != defaultTexture, c.lands);
    EXPECT_EQ(delegate.received != nullptr, c.lands);
    // The picture takes the place of the default one at the same size on screen.
    EXPECT_FLOAT_EQ(image->getContentSize().width * image->getScaleX(), DEFAULT_PIXELS);
}

std::string fuzzInput(const std::string& name) {
    std::ifstream file(std::string(LUMORA_SOURCE_DIR) + "/fuzz/picture_header/" + name,
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string truncated() {
    std::string bytes = png(16, 16);
    // A PNG's signature (8 bytes) and header chunk (25 bytes) end at byte 33. Keeping 40 leaves
    // the declared size readable and cuts the file inside the next chunk.
    return bytes.substr(0, 40);
}

// The size limit is tested on both sides of its edge: 1024 by 1024 lands, while 1025 in either
// direction is refused even when the other side is 1. The oversized body exceeds MAX_PICTURE_BYTES
// by the length of the small PNG in front.
INSTANTIATE_TEST_SUITE_P(
    Replies, PictureReplyTest,
    ::testing::Values(
        PictureCase{"png", 200, png(8, 8), true},
        PictureCase{"jpeg", 200, fuzzInput("corpus/gradient.jpg"), true},
        // The system's PNG decoder never returns on this one.
        PictureCase{"damagedChunk", 200,
                    fuzzInput("regressions/png_bad_background_chunk_hangs_decoder"), false},
        PictureCase{"bytesAfterTheEnd", 200, fuzzInput("regressions/png_bytes_after_the_end_chunk"),
                    false},
        PictureCase{"largestPng", 200, png(1024, 1024), true},
        PictureCase{"tooWide", 200, png(1025, 1), false},
        PictureCase{"tooTall", 200, png(1, 1025), false},
        PictureCase{"failedStatus", 404, png(8, 8), false},
        PictureCase{"notAPicture", 200, "<html>no</html>", false},
        PictureCase{"empty", 200, "", false}, PictureCase{"truncatedPng", 200, truncated(), false},
        PictureCase{"tooManyBytes", 200,
                    png(8, 8) + std::string(SPHTTPRequestHelper::MAX_PICTURE_BYTES, '\0'), false},
        PictureCase{"bitmap", 200, "BM" + std::string(100, '\0'), false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SPURLImageTest, ChildrenKeepTheirPlaceAndSizeOnScreenWhenThePictureArrives) {
    image->setScale(0.5f);
    auto* frame = engine::Sprite::create();
    frame->setTextureRect(engine::Rect(0, 0, 1.25f * DEFAULT_PIXELS, 1.25f * DEFAULT_PIXELS));
    frame->setPosition(0.5f * DEFAULT_PIXELS, 0.75f * DEFAULT_PIXELS);
    image->addChild(frame, -1);
    const engine::Rect before = frame->getBoundingBox();
    server.route("/picture", 200, png(24, 12));
    helper().loadImageFromURL(server.url("/picture"), "GET_FACEBOOKE_USER_PHOTO", image);
    ASSERT_TRUE(drainUntilReplies(1));
    ASSERT_TRUE(image->isLoaded());
    // Seen from the image's parent, the frame covers what it covered before.
    const engine::Rect after = frame->getBoundingBox();
    // The image's scale changes when a texture of another size arrives, so each axis is multiplied
    // by the current one. The frame is 1.25 * 96 = 120 wide and was seen at scale 0.5, so it must
    // still measure 60.
    const float x = image->getScaleX();
    const float y = image->getScaleY();
    EXPECT_FLOAT_EQ(after.origin.x * x, before.origin.x * 0.5f);
    EXPECT_FLOAT_EQ(after.origin.y * y, before.origin.y * 0.5f);
    EXPECT_FLOAT_EQ(after.size.width * x, before.size.width * 0.5f);
    EXPECT_FLOAT_EQ(after.size.height * y, before.size.height * 0.5f);
}

// The image goes away (removed, then freed) while its picture is on the way: the reply
// finds nobody to touch, which the address sanitizer would see.
TEST_F(SPURLImageTest, AnImageRemovedBeforeItsPictureArrivesIsNeverTouched) {
    server.route("/picture", 200, png(8, 8));
    SPURLImage* shortLived = SPURLImage::create("default_photo.png");
    helper().loadImageFromURL(server.url("/picture"), "randomLevelFbImage", shortLived);
    helper().loadImageFromURL(server.url("/picture"), "GET_FACEBOOKE_USER_PHOTO", image);
    // This gives back the helper's reference, and draining the pool drops the one from create, so
    // the image is freed before its reply has run. The fixture's image survives the same drain
    // through its extra retain.
    helper().removeObject(shortLived);
    engine::AutoreleasePool::shared().drain();
    helper().removeObject(image);
    // Removing an image does not call off its request: both replies still arrive and are waited
    // for, but must change nothing.
    ASSERT_TRUE(drainUntilReplies(2));
    EXPECT_FALSE(image->isLoaded());
    EXPECT_EQ(image->getTexture(), defaultTexture);
}

TEST_F(SPURLImageTest, AnImageIsRegisteredOnceAndOneRemovalReleasesIt) {
    server.route("/picture", 200, png(8, 8));
    const unsigned references = image->getReferenceCount();
    helper().loadImageFromURL(server.url("/picture"), "GET_FACEBOOKE_USER_PHOTO", image);
    helper().loadImageFromURL(server.url("/picture"), "GET_FACEBOOKE_USER_PHOTO", image);
    // Two requests for the same image add one reference, not two, although both replies come back.
    // The image stays registered after loading until removeObject drops that single reference.
    EXPECT_EQ(image->getReferenceCount(), references + 1);
    ASSERT_TRUE(drainUntilReplies(2));
    EXPECT_TRUE(image->isLoaded());
    EXPECT_TRUE(helper().checkResponse(image));
    helper().removeObject(image);
    EXPECT_EQ(image->getReferenceCount(), references);
    EXPECT_FALSE(helper().checkResponse(image));
}

TEST_F(SPURLImageTest, WithoutAConnectionNothingIsAskedFor) {
    helper().setConnectionTest([] { return false; });
    helper().loadImageFromURL(server.url("/picture"), "GET_FACEBOOKE_USER_PHOTO", image);
    helper().loadImageFromURL(server.url("/picture"));
    // A call refused for want of a connection must not register the image either, or the helper
    // would hold a reference for a reply that never comes.
    EXPECT_FALSE(helper().checkResponse(image));
    helper().setConnectionTest([] { return true; });
    helper().loadImageFromURL(server.url("/picture"));
    ASSERT_TRUE(server.waitForRequests(1));
    // Three loads were called in this test, but only the one made after the connection returned
    // may reach the server.
    EXPECT_EQ(server.received().size(), 1u);
    ASSERT_TRUE(drainUntilReplies(1));
}

} // namespace
