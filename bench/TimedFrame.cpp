#include "TimedFrame.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SdlRenderBackend.h"

#include <cstdlib>
#include <filesystem>

void saveTimedFrame(const std::string& name) {
    engine::SdlRenderBackend* backend = engine::SdlRenderBackend::getCurrent();
    const std::unique_ptr<engine::Image> frame =
        backend != nullptr ? backend->getWindow().readPixels() : nullptr;
    if (frame == nullptr) {
        engine::logAt(engine::LogLevel::Error, "no timed frame to save as %s", name.c_str());
        return;
    }
    const char* folder = std::getenv("LUMORA_BENCH_SHOTS");
    const std::filesystem::path shots =
        std::filesystem::absolute(folder != nullptr ? folder : "bench-shots");
    std::error_code failed;
    std::filesystem::create_directories(shots, failed);
    const std::string path = (shots / (name + ".png")).string();
    if (failed ||
        !engine::FileUtils::getInstance().writeDataToFile(frame->encodePng(false), path)) {
        engine::logAt(engine::LogLevel::Error, "cannot save the timed frame as %s", path.c_str());
    }
}
