#include "engine/TextRasterizer.h"

namespace engine {

namespace {
std::shared_ptr<TextRasterizer>& installed() {
    static auto* rasterizer = new std::shared_ptr<TextRasterizer>();
    return *rasterizer;
}
} // namespace

void setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer) {
    installed() = std::move(rasterizer);
}

TextRasterizer* getTextRasterizer() {
    return installed().get();
}

} // namespace engine
