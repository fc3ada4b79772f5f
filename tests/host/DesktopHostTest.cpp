/*
 * Opens a headless desktop host on a scratch data directory and runs an application that notes the
 * director's frame count in its callbacks. The launch callback must come before any frame has run,
 * and the first-frame callback once, after exactly one frame. That second callback also ends the
 * director, so that run can return.
 */
#include "DesktopHost.h"
#include "ExitStatus.h"

#include "support/ScratchDirectory.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

// Notes the frames the director had run when the host called it.
class RecordingApplication : public engine::Application {
public:
    bool didFinishLaunching() override {
        framesAtLaunch = director().getFrameCount();
        director().runWithScene(engine::Scene::create());
        return true;
    }
    void didShowFirstFrame() override {
        framesAtFirstFrameShown = director().getFrameCount();
        ++firstFrameCalls;
        director().end();
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}

    // Neither callback is expected to note 99, so one that never came cannot pass for frame 0 or
    // frame 1.
    uint64_t framesAtLaunch = 99;
    uint64_t framesAtFirstFrameShown = 99;
    int firstFrameCalls = 0;
};

} // namespace

TEST(DesktopHostTest, WorkTheFirstFrameDidNotNeedStartsOnceThatFrameIsDone) {
    ScratchDirectory scratch;
    HostOptions options;
    options.headless = true;
    options.dataDirectory = scratch.path();
    std::string error;
    std::unique_ptr<DesktopHost> host = DesktopHost::open(options, error);
    ASSERT_NE(host, nullptr) << error;
    RecordingApplication application;
    EXPECT_EQ(host->run(application, nullptr), EXIT_DONE);
    EXPECT_EQ(application.framesAtLaunch, 0u);
    EXPECT_EQ(application.framesAtFirstFrameShown, 1u);
    EXPECT_EQ(application.firstFrameCalls, 1);
    host.reset();
    director().reset();
}
