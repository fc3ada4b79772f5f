#pragma once

#include "engine/FontRasterizer.h"
#include "engine/TextRasterizer.h"

#include <functional>
#include <utility>

namespace engine {

// The labels' text rasteriser on SDL2_ttf: font files through the file search paths,
// glyphs at the font size times the scale, one texture per text, made by `upload`.
class TtfTextRasterizer : public TextRasterizer {
public:
    using Upload = std::function<Texture*(const Image& picture)>;
    explicit TtfTextRasterizer(Upload upload) : upload_(std::move(upload)) {}

    Texture* rasterize(const std::string& text, const TextStyle& style, float scale) override;
    bool lastTextAwaitsFont() const override { return lastTextAwaitsFont_; }
    FontRasterizer& getFonts() { return fonts_; }

    // The pixel layout of a label's style at a scale (pixels per point).
    static TextLayout layoutFor(const TextStyle& style, const std::string& fontPath, float scale);

private:
    Upload upload_;
    FontRasterizer fonts_;
    bool lastTextAwaitsFont_ = false;
};

} // namespace engine
