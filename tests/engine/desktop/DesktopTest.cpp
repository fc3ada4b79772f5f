/*
 * These tests cover handing web addresses to an external program and the headless mode that logs
 * instead. The fixture installs a small script as the opener, which records what it was given in a
 * file that the tests then read. Opener and headless flag are process-wide, so TearDown puts both
 * back.
 */
#include "engine/Desktop.h"
#include "engine/MessageBox.h"
#include "engine/UrlOpener.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>

using engine::Desktop;
using engine::UrlOpener;

namespace {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script writes the argument count and the first argument to a temporary file and then
        // renames it, so a reader that sees opener.args finds it complete.
        std::string script = directory.write(
            "opener",
            "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        ::chmod(script.c_str(), 0755);
        UrlOpener::setOpenerProgram(script);
    }
    void TearDown() override {
        UrlOpener::setOpenerProgram("xdg-open");
        Desktop::detectHeadless();
    }

    // What the opener received; waits (bounded) for the started process to write it.
    std::string openerArguments() {
        std::string path = directory.file("opener.args");
        // The opener runs as a separate process and may finish after open returns, hence the
        // polling. After ten seconds the result is an empty string and the comparison fails
        // instead of hanging.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ScratchDirectory directory;
};

} // namespace

TEST_F(DesktopTest, OnlyPlainWebAddressesAreAccepted) {
    // Schemes match in either case, and shell characters are allowed because no shell ever reads
    // the address.
    for (const char* good : {"https://example.com/", "http://example.com/page?id=3&x=%20",
                             "HTTPS://EXAMPLE.COM", "https://example.com/$(reboot);`id`|x"}) {
        EXPECT_TRUE(UrlOpener::isAcceptable(good)) << good;
    }
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "http://",
                            "https:///path", "-https://example.com", "ftp://example.com",
                            "https://exa mple.com", "https://example.com/\n", "mailto:a@b.c"}) {
        EXPECT_FALSE(UrlOpener::isAcceptable(bad)) << bad;
        EXPECT_FALSE(UrlOpener::open(bad)) << bad;
    }
}

TEST_F(DesktopTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    // In headless mode the opener would not be started at all.
    Desktop::setHeadless(false);
    std::string hostile = "https://example.com/?q=$(touch${IFS}pwned)&r=`touch${IFS}pwned`;touch";
    ASSERT_TRUE(UrlOpener::open(hostile));
    // The leading 1 shows that the address was not split at any character.
    EXPECT_EQ(openerArguments(), "1|" + hostile);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(directory.file("pwned")));

    // A program that cannot be started must be reported to the caller as false.
    UrlOpener::setOpenerProgram(directory.file("no-such-opener"));
    EXPECT_FALSE(UrlOpener::open("https://example.com/"));
}

TEST_F(DesktopTest, HeadlessModeOnlyLogs) {
    Desktop::setHeadless(true);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(UrlOpener::open("https://example.com/page"));
    engine::MessageBox::show("Login failed", "Facebook");
    std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("https://example.com/page"), std::string::npos);
    EXPECT_NE(logged.find("\"Facebook\": Login failed"), std::string::npos);
    // The scratch folder is new for each test, so a record here could only come from this call.
    EXPECT_FALSE(std::filesystem::exists(directory.file("opener.args")));
}

TEST_F(DesktopTest, HeadlessIsDetectedFromTheOffscreenDriverUntilSet) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Desktop::detectHeadless();
    EXPECT_TRUE(Desktop::isHeadless());
    Desktop::setHeadless(false);
    EXPECT_FALSE(Desktop::isHeadless());
    Desktop::setHeadless(true);
    EXPECT_TRUE(Desktop::isHeadless());
}
