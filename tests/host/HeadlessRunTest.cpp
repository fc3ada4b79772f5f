/*
 * Drives the lumora program through scripts and command lines, then checks its exit status,
 * messages, screenshots and scene trees. Most tests go through the fixture: play writes the script
 * and runs the demo, picture loads a screenshot the run saved, and parseTrees with findNode or
 * textOf looks up nodes in the printed trees. The tests of command-line mistakes and of replaced
 * libraries start the program directly, because they need arguments or an environment that play
 * does not offer. Expected positions follow from the demo's layout as fractions of the frame size.
 */
#include "DemoScene.h"
#include "support/LumoraProcess.h"

#include "engine/Image.h"
#include "engine/LibraryTable.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

using engine::Image;

// Runs the demo headless on a script; every file lands in the scratch directory.
class HeadlessRunTest : public ::testing::Test {
protected:
    // The script is named relative to the scratch directory, which is handed to runLumora along
    // with the arguments. Extra arguments go after the fixed ones. Calling this again in one test
    // writes script.txt anew but keeps the same data directory.
    LumoraRun play(const std::string& script, std::vector<std::string> extra = {}) {
        scratch.write("script.txt", script);
        std::vector<std::string> arguments = {"--headless",         "--demo",   "--data-dir",
                                              scratch.file("data"), "--script", "script.txt"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runLumora(arguments, scratch.path());
    }

    // The caller owns the image. The tests check it for null before use, as a run that saved no
    // such file leaves nothing to load.
    std::unique_ptr<Image> picture(const std::string& name) {
        return Image::fromFile(scratch.file(name));
    }

    // GoogleTest builds a new fixture for each test, so tests share no files, while several runs
    // inside one test do.
    ScratchDirectory scratch;
};

// Within a step of rounding.
void expectColor(const Image& image, int x, int y, engine::Color3B expected) {
    const Image::Pixel pixel = image.getPixel(x, y);
    EXPECT_NEAR(pixel.r, expected.r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(pixel.g, expected.g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(pixel.b, expected.b, 2) << "at " << x << "," << y;
    EXPECT_EQ(pixel.a, 255) << "at " << x << "," << y;
}

// The node of that name anywhere below `node`, or null.
const rapidjson::Value* findNode(const rapidjson::Value& node, const std::string& name) {
    // The node itself is tried before its children, so with duplicate names the first in
    // depth-first order wins. The result points into the caller's document and is valid only as
    // long as that document lives.
    if (node.HasMember("name") && name == node["name"].GetString()) {
        return &node;
    }
    // Every node needs a children array, even an empty one, because it is read without a check.
    for (const rapidjson::Value& child : node["children"].GetArray()) {
        if (const rapidjson::Value* found = findNode(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Expects one complete JSON document on each line; a blank line counts as a parse error. A line
// that fails is reported but still takes its place in the result, so the callers' size checks
// count printed lines. Each document is parsed in place because rapidjson documents cannot be
// copied.
std::vector<rapidjson::Document> parseTrees(const std::string& out) {
    std::vector<rapidjson::Document> trees;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        trees.emplace_back();
        trees.back().Parse(line.c_str());
        EXPECT_FALSE(trees.back().HasParseError()) << line;
    }
    return trees;
}

// A missing node or one without text gives "?", so the comparison in the test fails with a
// readable value instead of following a null pointer.
std::string textOf(const rapidjson::Document& tree, const std::string& name) {
    const rapidjson::Value* node = findNode(tree, name);
    return node != nullptr && node->HasMember("text") ? (*node)["text"].GetString() : "?";
}

// The demo's button covers the middle half of the width and a tenth of the height, its
// centre at 34 % of the height from the bottom: at 400 x 700, x 100-300 and y 427-497.
TEST_F(HeadlessRunTest, ScreenshotsShowTheFrameBeforeAndAfterATap) {
    // The tap hits the button's centre: 34 % of 700 is 238 from the bottom, which is 462 from the
    // top. One frame then runs so that the second screenshot can show the new colour.
    const LumoraRun run = play("screenshot before.png\n"
                               "tap 200 462   # the button\n"
                               "frames 1\n"
                               "screenshot after.png\n"
                               "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::unique_ptr<Image> before = picture("before.png");
    std::unique_ptr<Image> after = picture("after.png");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->getWidth(), 400);
    EXPECT_EQ(before->getHeight(), 700);
    // Screenshots count rows from the top, so row 0 has the top colour and row 699 the bottom one.
    expectColor(*before, 1, 0, DemoScene::TOP_COLOR.rgb());
    expectColor(*before, 398, 699, DemoScene::BOTTOM_COLOR.rgb());
    expectColor(*before, 106, 462, DemoScene::BUTTON_BLUE);
    expectColor(*after, 106, 462, DemoScene::BUTTON_ORANGE);
    // Outside the button, just above and below it, the background shows.
    EXPECT_NE(before->getPixel(106, 424).b, DemoScene::BUTTON_BLUE.b);
    // Only the blue channel is compared here; y 500 is three pixels below the button's edge at
    // 497.
    EXPECT_NE(before->getPixel(106, 500).b, DemoScene::BUTTON_BLUE.b);
    // Saved without alpha: colour type 2 (RGB) in the PNG header.
    EXPECT_EQ(readWholeFile(scratch.file("before.png")).at(25), 2);
}

TEST_F(HeadlessRunTest, FrameSizeFollowsTheSizeFlag) {
    // The button's centre moves with the frame: 34 % of 480 is 163.2 from the bottom, so about 317
    // from the top, and x 160 is half of 320. The script has no quit; running out of lines also
    // ends the run with status 0.
    const LumoraRun run =
        play("tap 160 317\nframes 1\nscreenshot small.png\n", {"--size", "320x480"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::unique_ptr<Image> small = picture("small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getWidth(), 320);
    EXPECT_EQ(small->getHeight(), 480);
    // At 320 x 480 the button spans x 80-240 and y 293-341.
    expectColor(*small, 84, 317, DemoScene::BUTTON_ORANGE);
}

TEST_F(HeadlessRunTest, TreeDescribesTheRunningSceneInScreenPoints) {
    // Only the first tree is printed; the second goes to a file, so the output holds exactly one
    // line. The two together show the tap count before and after the tap.
    const LumoraRun run = play("tree\ntap 200 462\ntree tree.json\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<rapidjson::Document> trees = parseTrees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    const rapidjson::Document& tree = trees[0];
    EXPECT_STREQ(tree["type"].GetString(), "DemoScene");
    EXPECT_TRUE(tree["visible"].GetBool());
    const rapidjson::Value* button = findNode(tree, "button");
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ((*button)["type"].GetString(), "engine::Sprite");
    EXPECT_EQ((*button)["tag"].GetInt(), -1);
    // The box is left, top, width and height, measured from the top of the screen.
    const auto& box = (*button)["box"];
    EXPECT_NEAR(box[0].GetDouble(), 100, 0.01);
    EXPECT_NEAR(box[1].GetDouble(), 427, 0.01);
    EXPECT_NEAR(box[2].GetDouble(), 200, 0.01);
    EXPECT_NEAR(box[3].GetDouble(), 70, 0.01);
    // The position counts from the bottom instead: 700 - 238 puts the centre at 462, and half the
    // height of 70 above that gives the box's top of 427.
    EXPECT_NEAR((*button)["position"][1].GetDouble(), 238, 0.01);
    EXPECT_NEAR((*button)["size"][0].GetDouble(), 200, 0.01);
    EXPECT_EQ(textOf(tree, "taps"), "Taps: 0");

    rapidjson::Document written;
    written.Parse(readWholeFile(scratch.file("tree.json")).c_str());
    ASSERT_FALSE(written.HasParseError());
    EXPECT_EQ(textOf(written, "taps"), "Taps: 1");
}

TEST_F(HeadlessRunTest, PressMoveReleaseAndTheOtherInputsReachTheGame) {
    // The press alone must change the button's colour, while a release at y 300, above the
    // button's top edge at 427, must not count as a tap. The two type lines add to the same text,
    // and the extra space before Lee is dropped, giving AnnLee.
    const LumoraRun run = play("press 200 462\n"
                               "frames 1\n"
                               "screenshot pressed.png\n"
                               "move 200 300\n"
                               "release 200 300  # off the button: no tap\n"
                               "back\n"
                               "background\nframes 2\nforeground\n"
                               "tap 200 560       # the text box\n"
                               "type Ann\n"
                               "type  Lee\n"
                               "enter\n"
                               "wait 0.1\n"
                               "tree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::unique_ptr<Image> pressed = picture("pressed.png");
    ASSERT_NE(pressed, nullptr);
    expectColor(*pressed, 106, 462, DemoScene::BUTTON_PRESSED);
    std::vector<rapidjson::Document> trees = parseTrees(run.out);
    ASSERT_EQ(trees.size(), 1u) << run.out;
    EXPECT_EQ(textOf(trees[0], "taps"), "Taps: 0");
    EXPECT_EQ(textOf(trees[0], "status"), "back 1  background 1  foreground 1");
    EXPECT_EQ(textOf(trees[0], "entered"), "Entered: AnnLee");
}

// The demo's loop of four pictures turns 90 degrees a second; its screen box is widest,
// 120 x sqrt(2), at 45 degrees.
TEST_F(HeadlessRunTest, WaitingAdvancesTheGameClockExceptInTheBackground) {
    // Half a second turns the loop to 45 degrees. The second spent in the background must add
    // nothing, and 30 frames after the return add another half second, reaching 90 degrees, where
    // the box is 120 wide again.
    const LumoraRun run = play("tree\n"
                               "wait 0.5\n"
                               "tree\n"
                               "background\n"
                               "wait 1\n"
                               "tree\n"
                               "foreground\n"
                               "frames 30\n"
                               "tree\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<rapidjson::Document> trees = parseTrees(run.out);
    ASSERT_EQ(trees.size(), 4u) << run.out;
    std::vector<double> widths;
    for (const rapidjson::Document& tree : trees) {
        const rapidjson::Value* loop = findNode(tree, "picture");
        ASSERT_NE(loop, nullptr);
        widths.push_back((*loop)["box"][2].GetDouble());
    }
    // Near 0 and 90 degrees the width changes by about 2 for each degree, so a frame's worth of
    // turning needs the wider tolerance; near 45 degrees it hardly changes.
    EXPECT_NEAR(widths[0], 120, 4);
    EXPECT_NEAR(widths[1], 169.7, 1);
    // Exact equality, because a paused clock must leave the angle untouched.
    EXPECT_EQ(widths[2], widths[1]);
    EXPECT_NEAR(widths[3], 120, 4);
}

TEST_F(HeadlessRunTest, ScriptMistakesAreReportedWithTheirLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 1\njump 3 4\n", "script.txt: line 2: unknown command 'jump'"},
        {"tap 1 x\n", "script.txt: line 1: 'x' is not a number"},
        {"\n\ntap 500 10\n", "script.txt: line 3: point 500 10 is outside the 400x700 frame"},
        {"wait 1\nscreenshot missing/dir/shot.png\nquit\n",
         "script.txt: line 2: cannot save screenshot 'missing/dir/shot.png'"},
    };
    for (const Case& c : cases) {
        const LumoraRun run = play(c.script);
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Mistakes in the arguments themselves end with status 2, and a script that cannot be read ends
// with status 1. The "." case names a directory, which exists but cannot be read as a script.
TEST_F(HeadlessRunTest, CommandLineMistakesStopBeforeAnyScreenOpens) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "lumora: unknown option '--bogus'"},
        {{"--headless"}, 2, "lumora: --headless needs --script FILE"},
        {{"--size", "12"}, 2, "--size wants WIDTHxHEIGHT"},
        {{"--resources", "/no/such/folder"}, 2, "'/no/such/folder' is not a folder"},
        {{"--headless", "--script", "absent.txt"}, 1, "cannot read the script 'absent.txt'"},
        {{"--headless", "--script", "."}, 1, "cannot read the script '.'"},
    };
    // The EXPECT checks let the loop go on, so one failing case does not hide the others.
    for (const Case& c : cases) {
        const LumoraRun run = runLumora(c.arguments, scratch.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments[0];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const LumoraRun help = runLumora({"--help"}, scratch.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("screenshot PATH"), std::string::npos);
    const LumoraRun version = runLumora({"--version"}, scratch.path());
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(version.out.rfind("lumora ", 0), 0u);
}

// Without the picture or the font library no frame could show what it draws: the start stops
// when one is first wanted, with a status of its own, and says which library, rather than
// drawing empty frames.
TEST_F(HeadlessRunTest, AMissingPictureOrFontLibraryStopsTheStart) {
    // The cases below swap a library through an environment variable, which has no bearing when
    // the libraries are linked in.
    if (engine::library::kLinkedDirectly) {
        GTEST_SKIP() << "the libraries are linked with the program";
    }
    // Past the loading screen, which shows no text, to the menu.
    scratch.write("script.txt", "wait 8\nscreenshot shot.png\nquit\n");
    // This file exists but cannot be loaded, unlike the paths that lead nowhere; both must stop
    // the start in the same way.
    scratch.write("not-a-library.so", "plain text");
    struct Case {
        std::string variable;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"LUMORA_IMAGE_LIBRARY", "/no/such/libSDL2_image.so", "the pictures need SDL2_image"},
        {"LUMORA_IMAGE_LIBRARY", scratch.file("not-a-library.so"), "the pictures need SDL2_image"},
        {"LUMORA_FONT_LIBRARY", "/no/such/libSDL2_ttf.so", "the texts need SDL2_ttf"},
    };
    for (const Case& c : cases) {
        // The variable is set for this one run only. Without --demo the game itself starts, so the
        // script's wait can reach the menu's text.
        const LumoraRun run = runProgram({LUMORA_EXECUTABLE, "--headless", "--data-dir",
                                          scratch.file("data"), "--script", "script.txt"},
                                         scratch.path(), {{c.variable, c.file}});
        // Status 4 sets this failure apart from the 1 for scripts and the 2 for arguments.
        EXPECT_EQ(run.exitCode, 4) << c.file;
        EXPECT_NE(run.err.find("lumora: cannot start: " + c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        // A missing library must not be reported as a fault in a single picture.
        EXPECT_EQ(run.err.find("cannot decode picture"), std::string::npos) << run.err;
    }
}

} // namespace
