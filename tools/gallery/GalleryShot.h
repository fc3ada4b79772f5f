#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// What a gallery program draws into: a headless screen of a size, written to a PNG.
struct GalleryShot {
    int width = 720;
    int height = 1280;
    std::string out;

    // Reads "--size WxH" and "--out PATH" and hands every other flag with its value to
    // `other`, which answers whether it knows it; false on a bad flag or without an output.
    bool parse(int argc, char** argv,
               const std::function<bool(const std::string&, const std::string&)>& other);
    // Sets up the screen with the built resources of its size class, runs the scene that
    // `makeScene` builds for `seconds` and writes the last frame; the exit status.
    int draw(const std::function<engine::Scene*()>& makeScene, float seconds) const;
};
