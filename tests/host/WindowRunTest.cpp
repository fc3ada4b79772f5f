#include "DemoScene.h"
#include "LumoraProcess.h"

#include "../engine/ScratchDirectory.h"
#include "engine/Image.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

namespace {

// A real window on a virtual X display too small for the 400 x 700 frame: the window is
// scaled down, the game still sees its frame, the script still drives it.
TEST(WindowRunTest, AWindowOnASmallDisplayKeepsTheGamesFrame) {
    ScratchDirectory scratch;
    scratch.write("script.txt", "tap 200 462\n"
                                "wait 0.1\n"
                                "screenshot window.png\n"
                                "tree\n"
                                "quit\n");
    const LumoraRun run =
        runProgram({"xvfb-run", "-a", "-s", "-screen 0 640x480x24", LUMORA_EXECUTABLE, "--demo",
                    "--data-dir", scratch.file("data"), "--script", "script.txt"},
                   scratch.path(),
                   // The display's own libraries (GL, D-Bus) keep memory to the end; the headless
                   // runs are the ones that watch ours.
                   {{"SDL_VIDEODRIVER", "x11"}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(run.exitCode, 0) << "xvfb-run comes with scripts/bootstrap\n" << run.err;
    std::unique_ptr<engine::Image> shot = engine::Image::fromFile(scratch.file("window.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 400);
    EXPECT_EQ(shot->getHeight(), 700);
    const engine::Image::Pixel button = shot->getPixel(106, 462);
    EXPECT_EQ(button.r, DemoScene::BUTTON_ORANGE.r);
    EXPECT_EQ(button.b, DemoScene::BUTTON_ORANGE.b);
    rapidjson::Document tree;
    tree.Parse(run.out.c_str());
    ASSERT_FALSE(tree.HasParseError()) << run.out;
    EXPECT_EQ(tree["size"][0].GetDouble(), 400);
    EXPECT_EQ(tree["size"][1].GetDouble(), 700);
}

} // namespace
