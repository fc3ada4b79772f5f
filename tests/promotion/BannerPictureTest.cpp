/*
 * Checks when the banner's picture comes from the device, when it is downloaded, and what is left
 * on disk afterwards. A loopback server plays the picture host, and the tests tell pictures apart
 * by width: 40 is the stored one, 80 the host's. A test prepares the stored files, passes in a
 * decision, lets the download finish on the main-thread queue, and then looks at the banner and
 * the file.
 */
#include "BannerTest.h"
#include "support/LoopbackHttpServer.h"

#include "Promotion/AODImage.h"

#include "engine/Texture.h"

namespace {

class BannerPictureTest : public BannerTest {
protected:
    // The controller of the next launch, with the files this one left.
    void relaunch() {
        // The next promotion() call builds a new controller, which needs its address, scene and
        // flag set again as in SetUp. The files stay.
        AODInstance::destroyInstance();
        promotion()->setServerAddress("http://127.0.0.1:9");
        promotion()->setTargetScene(scene);
        promotion()->setShowWhenReady(true);
    }

    std::string decisionFor(const std::string& promoId) {
        return R"({"promo_id":")" + promoId + R"(","ad_show":"1","image_url":")" +
               host.url("/banner.png") + "\"}";
    }

    // Lets the download's reply in.
    void awaitDownload() {
        // Call it after receive(): with nothing loading yet, the count is already zero and the
        // wait ends at once.
        ASSERT_TRUE(drainUntil([] { return AODImage::getInstance().getLoadingCount() == 0; }));
    }

    bool storedPictureIs(int width, int height) {
        std::unique_ptr<engine::Image> stored =
            engine::Image::fromFile(data.file("aod_banner.png"));
        // A missing or undecodable file gives null and counts as no match.
        return stored != nullptr && stored->getWidth() == width && stored->getHeight() == height;
    }

    int shownPictureWidth() {
        // Zero stands for no banner.
        return banner() == nullptr ? 0 : banner()->getImage()->getTexture()->getPixelWidth();
    }

    LoopbackHttpServer host;
};

TEST_F(BannerPictureTest, TheSamePromotionReusesTheStoredPictureWithoutADownload) {
    // The host offers another width, so a needless download would show in the picture as well as
    // in the request list.
    host.route("/banner.png", 200, pictures::text(pictures::png(80, 40)));
    storePicture("5", pictures::png(40, 20));
    receive(decisionFor("5"));
    EXPECT_EQ(shownPictureWidth(), 40);
    EXPECT_TRUE(host.received().empty());
}

TEST_F(BannerPictureTest, AMissingPictureIsDownloadedAndStoredWithoutAlpha) {
    host.route("/banner.png", 200, pictures::text(pictures::png(80, 40)));
    storePicture("5", pictures::png(40, 20));
    // The cached decision still names promotion 5, so the missing file alone must cause the
    // download.
    std::remove(data.file("aod_banner.png").c_str());
    receive(decisionFor("5"));
    awaitDownload();
    EXPECT_EQ(shownPictureWidth(), 80);
    ASSERT_TRUE(storedPictureIs(80, 40));
    // Colour type 2: RGB.
    EXPECT_EQ(pictures::text(
                  engine::FileUtils::getInstance().getDataFromFile(data.file("aod_banner.png")))
                  .at(25),
              2);
}

TEST_F(BannerPictureTest, ANewPromotionNeverShowsThePictureOfTheOldOne) {
    host.route("/banner.png", 404, "");
    storePicture("5", pictures::png(40, 20));
    receive(decisionFor("6"));
    // The old picture goes before the download starts.
    EXPECT_FALSE(std::ifstream(data.file("aod_banner.png")).good());
    awaitDownload();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_FALSE(promotion()->getReady());

    // After the failed download there is no file, so the same promotion must be fetched again on
    // the next launch.
    relaunch();
    host.route("/banner.png", 200, pictures::text(pictures::png(80, 40)));
    receive(decisionFor("6"));
    awaitDownload();
    EXPECT_EQ(shownPictureWidth(), 80);
    EXPECT_TRUE(storedPictureIs(80, 40));
}

TEST_F(BannerPictureTest, ADownloadThatIsNoAcceptablePictureShowsNoBannerAndIsLogged) {
    // All three arrive with status 200, so the refusal must come from the content: another image
    // format, no image at all, and a valid PNG that is 1100 wide.
    const std::string bodies[] = {pictures::text(pictures::bmp(8, 8)), "<html>nope</html>",
                                  pictures::text(pictures::png(1100, 10))};
    for (const std::string& body : bodies) {
        relaunch();
        host.route("/banner.png", 200, body);
        // The capture spans the wait too, because the refusal is logged only when the reply is
        // handled on the queue.
        testing::internal::CaptureStderr();
        receive(decisionFor("6"));
        awaitDownload();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("AOD: banner picture refused"), std::string::npos) << log;
        EXPECT_EQ(banner(), nullptr);
        EXPECT_FALSE(std::ifstream(data.file("aod_banner.png")).good());
    }
}

} // namespace
