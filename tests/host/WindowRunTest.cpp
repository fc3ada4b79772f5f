#include "DemoScene.h"
#include "support/LumoraProcess.h"

#include "engine/Image.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <poll.h>

#include <csignal>
#include <memory>
#include <random>
#include <string>

namespace {

// An X server of its own for the test. Xvfb writes its display number to the pipe once it
// accepts connections, so nothing waits by the clock. The number is drawn from a range
// other programs leave alone, away from the low numbers whose servers come and go: a server
// still shutting down can take the new one's socket with it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen) {
        std::random_device seed;
        std::uniform_int_distribution<int> number(FIRST_DISPLAY, FIRST_DISPLAY + 899);
        for (int attempt = 0; attempt < 5 && name_.empty(); ++attempt) {
            start(number(seed), screen);
        }
    }
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server started.
    const std::string& name() const { return name_; }

private:
    static constexpr int FIRST_DISPLAY = 100;
    static constexpr int READY_TIMEOUT_MS = 30000;

    // A number in use makes the server exit, which closes the pipe unanswered.
    void start(int display, const std::string& screen) {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        server_ = fork();
        if (server_ == 0) {
            close(ready[0]);
            const std::string number = ":" + std::to_string(display);
            const std::string fd = std::to_string(ready[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", number.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                   screen.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char text[16] = {};
        pollfd waiting{ready[0], POLLIN, 0};
        const bool answered = server_ > 0 && poll(&waiting, 1, READY_TIMEOUT_MS) == 1;
        const ssize_t length = answered ? read(ready[0], text, sizeof(text) - 1) : 0;
        close(ready[0]);
        if (length > 0) {
            name_ = ":" + std::to_string(display);
        } else {
            stop();
        }
    }

    void stop() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        server_ = -1;
    }

    pid_t server_ = -1;
    std::string name_;
};

TEST(WindowRunTest, AWindowOnASmallDisplayKeepsTheGamesFrame) {
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.name(), "") << "Xvfb comes with scripts/bootstrap";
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
                   {{"DISPLAY", display.name()},
                    {"SDL_VIDEODRIVER", "x11"},
                    {"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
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
