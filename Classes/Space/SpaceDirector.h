#pragma once

#include "engine/Size.h"

#include <memory>
#include <string>
#include <vector>

// Screen metrics of the device: size class, content and font scale, resource folder; and the
// levels completed in this session. Main thread only.
class SpaceDirector {
public:
    // Device size classes by the portrait width in pixels.
    enum DeviceSizeType { DEVICE_SIZE_SD = 1, DEVICE_SIZE_HD = 2, DEVICE_SIZE_HDR = 3 };

    static std::shared_ptr<SpaceDirector> getInstance();
    // Drops the shared instance with its cached device size (tests, a new view).
    static void destroyInstance();

    // The engine view's frame size in pixels, read once a view exists.
    engine::Size getDeviceSize();
    // Width divided by height.
    float getAspectRatio();
    bool isAspectRatio4to3();
    int getDeviceSizeType();
    float getContentScaleFactor();
    float getFontScaleFactor();
    // The design size times the font scale, divided by the engine's content scale.
    float getScaledFontSize(float size);
    std::vector<std::string> getResourceSearchPaths();
    float getPhysicsParserPtmFactor();
    // The Android platform code.
    static int platform() { return 2; }

    int getCompletedLevelsInSession() const { return completedLevelsInSession_; }
    void setCompletedLevelsInSession(int count) { completedLevelsInSession_ = count; }

private:
    int completedLevelsInSession_ = 0;
    engine::Size deviceSize_;
};
