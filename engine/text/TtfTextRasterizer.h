#pragma once

#include "engine/FontRasterizer.h"
#include "engine/TextRasterizer.h"

namespace engine {

class SdlTextureFactory;

// The labels' text rasteriser on SDL2_ttf: font files through the file search paths,
// glyphs at the font size times the scale, one texture per text.
class TtfTextRasterizer : public TextRasterizer {
public:
    explicit TtfTextRasterizer(const SdlTextureFactory& textures) : textures_(textures) {}

    Texture* rasterize(const std::string& text, const TextStyle& style, float scale) override;
    FontRasterizer& getFonts() { return fonts_; }

    // The pixel layout of a label's style at a scale (pixels per point).
    static TextLayout layoutFor(const TextStyle& style, const std::string& fontPath, float scale);

private:
    const SdlTextureFactory& textures_;
    FontRasterizer fonts_;
};

} // namespace engine
