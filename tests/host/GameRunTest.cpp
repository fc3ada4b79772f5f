#include "LumoraProcess.h"

#include "../engine/ScratchDirectory.h"
#include "DesktopAnalytics.h"

#include "engine/Image.h"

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
            white += pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
        }
    }
    return white;
}

} // namespace

// `lumora` without --demo starts the game: services, level data and a first board whose
// tiles turn when tapped. At 400 x 700 the first level's 2 x 2 board has 69-point tiles
// around the centre; the top-left one spans x 131-200 and y 281-350.
TEST(GameRunTest, LumoraStartsTheGameWithItsServicesAndATurnableBoard) {
    ScratchDirectory scratch;
    scratch.write("script.txt", "wait 1\n"
                                "screenshot before.png\n"
                                "tap 165 315\n"
                                "wait 0.3\n"
                                "screenshot after.png\n"
                                "tree\n"
                                "quit\n");
    const LumoraRun run = runLumora(
        {"--headless", "--data-dir", scratch.file("data"), "--seed", "7", "--script", "script.txt"},
        scratch.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    rapidjson::Document tree;
    tree.Parse(run.out.c_str());
    ASSERT_TRUE(tree.IsObject()) << run.out;
    EXPECT_STREQ(tree["children"][0]["type"].GetString(), "ClassicBoardLayer");

    std::unique_ptr<engine::Image> before = engine::Image::fromFile(scratch.file("before.png"));
    std::unique_ptr<engine::Image> after = engine::Image::fromFile(scratch.file("after.png"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_GT(whitePixels(*before, 131, 281, 138, 138), 500) << "the board's lines show";
    EXPECT_EQ(whitePixels(*before, 0, 0, 400, 200), 0);
    int changed = 0;
    for (int y = 281; y < 350; ++y) {
        for (int x = 131; x < 200; ++x) {
            changed += !(before->getPixel(x, y) == after->getPixel(x, y));
        }
    }
    EXPECT_GT(changed, 100) << "the tapped tile turned";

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
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds[0], "session_start google_analytics");
    EXPECT_EQ(kinds[1], "session_start flurry");
    EXPECT_EQ(kinds[2], "event");
    EXPECT_FALSE(readWholeFile(scratch.file("data/levelsdirector")).empty());
}
