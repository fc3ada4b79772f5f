/*
 * Draws the running scene off screen into a picture, and writes such a picture to disk; the null
 * that drawRunningScene returns on failure can go straight into saveScreenshotPng, which turns it
 * into an error text.
 */
#include "SceneScreenshot.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"

#include <filesystem>

std::unique_ptr<engine::Image> drawRunningScene(int width, int height) {
    engine::RenderTexture* picture = engine::RenderTexture::create(width, height);
    if (picture == nullptr) {
        return nullptr;
    }
    picture->setClearColor(engine::Color4B::BLACK);
    picture->render(engine::Director::getInstance().getRunningScene());
    return picture->readImage();
}

bool saveScreenshotPng(const engine::Image* picture, const std::string& path, std::string& error) {
    if (picture == nullptr) {
        error = "no picture of the frame can be made";
        return false;
    }
    std::error_code failed;
    const std::string fullPath = std::filesystem::absolute(path, failed).string();
    // `failed` is tested first, so nothing is encoded or written when the absolute path could not
    // be worked out.
    if (failed ||
        !engine::FileUtils::getInstance().writeDataToFile(picture->encodePng(false), fullPath)) {
        error = "the file cannot be written";
        return false;
    }
    return true;
}
