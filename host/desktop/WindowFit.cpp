/*
 * Works out a window size that fits the desktop by applying one scale to both sides of the frame.
 */
#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace {

// Room kept for the title bar and window border the desktop adds.
constexpr int DECORATION_HEIGHT = 48;
constexpr int DECORATION_WIDTH = 16;

} // namespace

WindowSize fitWindow(int frameWidth, int frameHeight, int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) {
        return {frameWidth, frameHeight};
    }
    const double roomWidth = std::max(desktopWidth - DECORATION_WIDTH, 1);
    const double roomHeight = std::max(desktopHeight - DECORATION_HEIGHT, 1);
    // The 1.0 stops small frames from growing. A 1000 by 2000 frame on a 1920 by 1048 desktop has
    // 1904 by 1000 of room, so the scale is 0.5.
    const double scale = std::min({1.0, roomWidth / frameWidth, roomHeight / frameHeight});
    return {std::max(1, static_cast<int>(std::floor(frameWidth * scale))),
            std::max(1, static_cast<int>(std::floor(frameHeight * scale)))};
}
