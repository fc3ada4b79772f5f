/*
 * Passes launch, background and foreground on to the Director and counts the last two in the
 * running DemoScene.
 */
#include "DemoApplication.h"

#include "DemoScene.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace {

// The cast gives null when the running scene is of another kind or there is none, so callers test
// it.
DemoScene* runningDemo() {
    return dynamic_cast<DemoScene*>(engine::Director::getInstance().getRunningScene());
}

} // namespace

bool DemoApplication::didFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    engine::FileUtils::getInstance().setSearchPaths({"HD"});
    director.setAnimationInterval(1.0 / 60);
    DemoScene* scene = DemoScene::create();
    // False here makes DesktopHost::run return EXIT_CANNOT_START.
    if (scene == nullptr) {
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void DemoApplication::didEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    if (DemoScene* demo = runningDemo()) {
        demo->noteBackground();
    }
}

void DemoApplication::willEnterForeground() {
    engine::Director::getInstance().startAnimation();
    if (DemoScene* demo = runningDemo()) {
        demo->noteForeground();
    }
}
