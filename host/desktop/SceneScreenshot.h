#pragma once

#include <memory>
#include <string>

namespace engine {
class Image;
} // namespace engine

// The running scene drawn on black into a picture of the frame's size (game points), apart
// from what a window shows; null when no picture can be made.
std::unique_ptr<engine::Image> drawRunningScene(int width, int height);

// Writes the picture as an RGB PNG; a relative path is taken from the current folder. False
// with the reason in `error`.
bool saveScreenshotPng(const engine::Image* picture, const std::string& path, std::string& error);
