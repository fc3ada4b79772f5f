#include "engine/TtfTextRasterizer.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cmath>

namespace engine {

namespace {

int toPixels(float points, float scale) {
    const float pixels = points * scale;
    return std::isfinite(pixels) && pixels > 0 && pixels < 16384
               ? static_cast<int>(std::lround(pixels))
               : 0;
}

} // namespace

TextLayout TtfTextRasterizer::layoutFor(const TextStyle& style, const std::string& fontPath,
                                        float scale) {
    TextLayout layout;
    layout.fontPath = fontPath;
    layout.pixelSize = toPixels(style.fontSize, scale);
    layout.alignment = style.alignment;
    layout.wrapWidth = toPixels(style.dimensions.width, scale);
    if (layout.wrapWidth > 0) {
        layout.boxHeight = toPixels(style.dimensions.height, scale);
    }
    layout.verticalAlignment = style.verticalAlignment;
    return layout;
}

Texture* TtfTextRasterizer::rasterize(const std::string& text, const TextStyle& style,
                                      float scale) {
    const std::string fontPath = FileUtils::getInstance().fullPathForFilename(style.fontFile);
    if (fontPath.empty()) {
        logAt(LogLevel::Warning, "no font named %s", style.fontFile.c_str());
        return nullptr;
    }
    const std::unique_ptr<Image> picture =
        fonts_.rasterize(text, layoutFor(style, fontPath, scale));
    return picture != nullptr ? upload_(*picture) : nullptr;
}

} // namespace engine
