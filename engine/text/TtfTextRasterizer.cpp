/*
 * Turns a label's text into a texture by resolving its font file, working out a layout in pixels,
 * having the font rasteriser draw a picture and handing that to the upload function.
 */
#include "engine/TtfTextRasterizer.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest pixel: 12.3 points at scale 2 give 25. Values that are not finite, not
// positive or at least 16384 give 0.
int toPixels(float points, float scale) {
    const float pixels = points * scale;
    return std::isfinite(pixels) && pixels > 0 && pixels < 16384
               ? static_cast<int>(std::lround(pixels))
               : 0;
}

// Drawn for the characters the label's font lacks (CJK among them).
constexpr const char* FALLBACK_FONT = "fonts/DroidSansFallback.ttf";

} // namespace

TextLayout TtfTextRasterizer::layoutFor(const TextStyle& style, const std::string& fontPath,
                                        float scale) {
    TextLayout layout;
    layout.fontPath = fontPath;
    layout.pixelSize = toPixels(style.fontSize, scale);
    layout.alignment = style.alignment;
    layout.wrapWidth = toPixels(style.dimensions.width, scale);
    // A height counts only together with a width.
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
    TextLayout layout = layoutFor(style, fontPath, scale);
    layout.fallbackFontPath = FileUtils::getInstance().fullPathForFilename(FALLBACK_FONT);
    const MissingFontHandler& missingFont = getMissingFontHandler();
    // The glyph check runs only when the fallback font is absent and a handler is set to fetch it.
    lastTextAwaitsFont_ =
        layout.fallbackFontPath.empty() && missingFont && fonts_.lacksGlyphs(text, layout);
    if (lastTextAwaitsFont_) {
        missingFont(FALLBACK_FONT);
    }
    const std::unique_ptr<Image> picture = fonts_.rasterize(text, layout);
    // Without a picture, nothing is uploaded.
    return picture != nullptr ? upload_(*picture) : nullptr;
}

} // namespace engine
