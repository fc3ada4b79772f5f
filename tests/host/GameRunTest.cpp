/*
 * Runs the built lumora program headless on a script and judges it from outside, by its exit
 * status, printed output and the files left in a scratch directory. One run serves the whole test:
 * a picture and a scene tree saved early show the loading screen, a tree printed later shows the
 * scene after it, and the data directory holds the analytics log and level data.
 */
#include "support/LumoraProcess.h"

#include "DesktopAnalytics.h"
#include "support/ScratchDirectory.h"

#include "engine/Image.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sstream>

namespace {

// Pixels of the rectangle (top-left origin) that are nearly white.
int whitePixels(const engine::Image& image, int left, int top, int width, int height) {
    int white = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const engine::Image::Pixel pixel = image.getPixel(x, y);
            // A true comparison adds 1; a channel of exactly 200 does not count as white.
            white += pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
        }
    }
    return white;
}

} // namespace

// Pixels of the rectangle (top-left origin) close to the colour.
int pixelsOfColour(const engine::Image& image, int left, int top, int width, int height,
                   engine::Image::Pixel colour) {
    int matching = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const engine::Image::Pixel pixel = image.getPixel(x, y);
            // Each channel may be off by at most 7, so a red of 60 accepts 53 to 67; alpha is left
            // out.
            matching += std::abs(pixel.r - colour.r) < 8 && std::abs(pixel.g - colour.g) < 8 &&
                        std::abs(pixel.b - colour.b) < 8;
        }
    }
    return matching;
}

// `lumora` without --demo starts the game: services, level data and the loading screen,
// whose logo plays on the game's blue before a first start goes on to the tutorial.
TEST(GameRunTest, LumoraStartsTheGameWithItsServicesAndTheLoadingScreen) {
    ScratchDirectory scratch;
    // The tree without a file name goes to standard output, so run.out is a single JSON document
    // and can be parsed whole.
    scratch.write("script.txt", "wait 2\n"
                                "screenshot loading.png\n"
                                "tree loading.json\n"
                                "wait 2.5\n"
                                "tree\n"
                                "quit\n");
    const LumoraRun run = runLumora(
        {"--headless", "--data-dir", scratch.file("data"), "--seed", "7", "--script", "script.txt"},
        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    rapidjson::Document loadingTree;
    loadingTree.Parse(readWholeFile(scratch.file("loading.json")).c_str());
    ASSERT_TRUE(loadingTree.IsObject());
    EXPECT_STREQ(loadingTree["children"][0]["type"].GetString(), "Loading");
    rapidjson::Document tree;
    tree.Parse(run.out.c_str());
    ASSERT_TRUE(tree.IsObject()) << run.out;
    EXPECT_STREQ(tree["children"][0]["type"].GetString(), "Tutorial");

    std::unique_ptr<engine::Image> loading = engine::Image::fromFile(scratch.file("loading.png"));
    ASSERT_NE(loading, nullptr);
    // More than 36000 of the strip's 40000 pixels must match.
    EXPECT_GT(pixelsOfColour(*loading, 0, 0, 400, 100, {60, 109, 213, 255}), 400 * 100 * 9 / 10)
        << "the loading screen's blue";
    EXPECT_GT(whitePixels(*loading, 50, 250, 300, 200), 500) << "the logo shows";

    // The log holds one JSON object a line, and kinds keeps their order, which the checks below
    // rely on.
    std::istringstream lines(readWholeFile(scratch.file("data/") + DesktopAnalytics::FILE_NAME));
    std::vector<std::string> kinds;
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document entry;
        entry.Parse(line.c_str());
        ASSERT_TRUE(entry.IsObject()) << line;
        kinds.push_back(
            std::string(entry["kind"].GetString()) +
            (entry.HasMember("tracker") ? std::string(" ") + entry["tracker"].GetString() : ""));
    }
    // Stops the test on a short log, since the next lines index up to 2.
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], "session_start google_analytics");
    EXPECT_EQ(kinds[1], "session_start flurry");
    EXPECT_EQ(kinds[2], "event");
    EXPECT_FALSE(readWholeFile(scratch.file("data/levelsdirector")).empty());
}
