/*
 * Derives scale factors, the resource folder and font sizes from the width of the device's frame.
 * The frame size is cached on first successful read, and getDeviceSizeType sorts its width into
 * one of three classes that the other methods switch on.
 */
#include "Space/SpaceDirector.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Reference widths of the three picture folders.
constexpr float SD_WIDTH = 320;
constexpr float HD_WIDTH = 768;
constexpr float HDR_WIDTH = 1536;
// Phones show the SD and HD pictures a little larger than their reference width.
constexpr float PHONE_WIDTH_SHARE = 0.8f;
constexpr float FOUR_TO_THREE = 0.75f;

std::shared_ptr<SpaceDirector>& sharedInstance() {
    static std::shared_ptr<SpaceDirector> instance;
    return instance;
}

} // namespace

std::shared_ptr<SpaceDirector> SpaceDirector::getInstance() {
    std::shared_ptr<SpaceDirector>& instance = sharedInstance();
    if (!instance) {
        instance = std::make_shared<SpaceDirector>();
    }
    return instance;
}

void SpaceDirector::destroyInstance() {
    // Callers still holding the shared pointer keep the old object; the next getInstance makes a
    // new one.
    sharedInstance().reset();
}

engine::Size SpaceDirector::getDeviceSize() {
    // A zero size means not read yet, so the question is asked again on each call until a view
    // exists.
    if (deviceSize_.width == 0 && deviceSize_.height == 0) {
        const engine::Director& director = engine::Director::getInstance();
        if (director.hasView()) {
            deviceSize_ = director.getFrameSize();
        } else {
            engine::log("WARNING. SPACE DIRECTOR GLVIEW is NULL");
        }
    }
    return deviceSize_;
}

float SpaceDirector::getAspectRatio() {
    const engine::Size size = getDeviceSize();
    return size.height > 0 ? size.width / size.height : 0;
}

bool SpaceDirector::isAspectRatio4to3() {
    // Portrait width over height: 768 by 1024 gives exactly 0.75 and counts, as does anything
    // wider.
    return getAspectRatio() >= FOUR_TO_THREE;
}

int SpaceDirector::getDeviceSizeType() {
    const float width = getDeviceSize().width;
    // The limits are inclusive: 320 is SD, 768 is HD and 769 is HDR. A width of zero, before a
    // view exists, also lands in SD.
    if (width <= SD_WIDTH) {
        return DEVICE_SIZE_SD;
    }
    return width <= HD_WIDTH ? DEVICE_SIZE_HD : DEVICE_SIZE_HDR;
}

float SpaceDirector::getContentScaleFactor() {
    const float width = getDeviceSize().width;
    if (width <= 0) {
        return 1;
    }
    switch (getDeviceSizeType()) {
    case DEVICE_SIZE_SD:
        return SD_WIDTH / (PHONE_WIDTH_SHARE * width);
    case DEVICE_SIZE_HD:
        // A width of 640 gives 768 / (0.8 * 640) = 1.5.
        return HD_WIDTH / (PHONE_WIDTH_SHARE * width);
    default:
        return HDR_WIDTH / width;
    }
}

float SpaceDirector::getFontScaleFactor() {
    switch (getDeviceSizeType()) {
    case DEVICE_SIZE_SD:
        return 0.565f;
    case DEVICE_SIZE_HD:
        return 1.125f;
    case DEVICE_SIZE_HDR:
        return 2.25f;
    }
    return 1;
}

float SpaceDirector::getScaledFontSize(float size) {
    // The divisor is the scale set on the engine, not this class's getContentScaleFactor.
    return size * getFontScaleFactor() / engine::Director::getInstance().getContentScaleFactor();
}

std::vector<std::string> SpaceDirector::getResourceSearchPaths() {
    switch (getDeviceSizeType()) {
    case DEVICE_SIZE_SD:
        return {"SD"};
    case DEVICE_SIZE_HD:
        return {"HD"};
    case DEVICE_SIZE_HDR:
        return {"HDR"};
    }
    return {};
}

float SpaceDirector::getPhysicsParserPtmFactor() {
    const float scale = engine::Director::getInstance().getContentScaleFactor();
    switch (getDeviceSizeType()) {
    case DEVICE_SIZE_SD:
        return scale * 4;
    case DEVICE_SIZE_HD:
        return scale * 2;
    default:
        return scale;
    }
}
