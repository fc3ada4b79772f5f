/*
 * Runs a gallery scene without a visible window and saves its last frame. parse fills in the size
 * and output path; draw then creates the backend, takes the search paths and content scale from
 * SpaceDirector, and calls makeScene after that, because the scene is built from those settings. A
 * failed backend or write gives status 1.
 */
#include "GalleryShot.h"

#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/SdlRenderBackend.h"

#include <cstdio>
#include <filesystem>

bool GalleryShot::parse(int argc, char** argv,
                        const std::function<bool(const std::string&, const std::string&)>& other) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 ||
                height <= 0) {
                return false;
            }
        } else if (flag == "--out") {
            out = value;
        } else if (!other(flag, value)) {
            return false;
        }
    }
    // An odd argc means every flag had a value: the loop skips a lone flag at the end, and it is
    // caught here.
    return argc % 2 == 1 && !out.empty();
}

int GalleryShot::draw(const std::function<engine::Scene*()>& makeScene, float seconds) const {
    engine::RenderWindowOptions window;
    window.width = width;
    window.height = height;
    window.headless = true;
    auto backend = engine::SdlRenderBackend::create(window);
    if (!backend) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    auto metrics = SpaceDirector::getInstance();
    engine::FileUtils::getInstance().setSearchPaths(metrics->getResourceSearchPaths());
    engine::Director& director = engine::Director::getInstance();
    director.setContentScaleFactor(metrics->getContentScaleFactor());
    director.runWithScene(makeScene());
    engine::HeadlessDriver().advance(seconds);
    const auto frame = backend->getWindow().readPixels();
    const bool written =
        frame && engine::FileUtils::getInstance().writeDataToFile(
                     frame->encodePng(false), std::filesystem::absolute(out).string());
    // The reset comes after the pixels are read and while the backend still exists.
    director.reset();
    return written ? 0 : 1;
}
