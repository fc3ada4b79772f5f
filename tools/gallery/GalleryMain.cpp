// Draws the button gallery headless and writes it as a PNG:
//   lumora_button_gallery [--size WxH] [--theme N] --out PATH
#include "ButtonGallery.h"
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/SdlRenderBackend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Options {
    int width = 720;
    int height = 1280;
    LUM_COLOR theme = 3;
    std::string out;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 ||
                options.width <= 0 || options.height <= 0) {
                return false;
            }
        } else if (flag == "--theme") {
            options.theme = std::atoi(value.c_str());
        } else if (flag == "--out") {
            options.out = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.out.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--size WxH] [--theme N] --out PATH\n", argv[0]);
        return 2;
    }
    engine::RenderWindowOptions window;
    window.width = options.width;
    window.height = options.height;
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
    director.runWithScene(ButtonGallery::createScene(options.theme));
    // Long enough for the grid, the icons and the bubbles to settle.
    engine::HeadlessDriver().advance(1.0f);
    const auto frame = backend->getWindow().readPixels();
    const bool written =
        frame && engine::FileUtils::getInstance().writeDataToFile(
                     frame->encodePng(false), std::filesystem::absolute(options.out).string());
    director.reset();
    return written ? 0 : 1;
}
