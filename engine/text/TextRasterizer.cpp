/*
 * Holds the one text rasteriser and the one missing-font handler that the whole program shares.
 */
#include "engine/TextRasterizer.h"

namespace engine {

namespace {
// Made at first use and never deleted, so it stays usable while other static objects are being
// destroyed.
std::shared_ptr<TextRasterizer>& installed() {
    static auto* rasterizer = new std::shared_ptr<TextRasterizer>();
    return *rasterizer;
}

MissingFontHandler& missingFontHandler() {
    static auto* handler = new MissingFontHandler();
    return *handler;
}
} // namespace

void setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer) {
    installed() = std::move(rasterizer);
}

TextRasterizer* getTextRasterizer() {
    return installed().get();
}

void setMissingFontHandler(MissingFontHandler handler) {
    missingFontHandler() = std::move(handler);
}

const MissingFontHandler& getMissingFontHandler() {
    return missingFontHandler();
}

} // namespace engine
