#pragma once

#include "engine/Size.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// How a label asks for its text: font file, size in points, the box to lay the lines
// out in (zero for the text's natural size; a width alone wraps lines) and alignment.
struct TextStyle {
    std::string fontFile;
    float fontSize = 12;
    Size dimensions;
    TextAlignment alignment = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
};

// Turns text into a texture; the render backend installs one. Glyphs are white on
// transparency (labels tint them with their colour).
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // `scale` is pixels per point (the content scale factor): the texture is that many
    // times the text's size in points, so glyphs stay sharp; with both dimensions set it
    // covers exactly that box, the lines aligned inside. Autoreleased, or null when there
    // is nothing to draw or the font cannot be used.
    virtual Texture* rasterize(const std::string& text, const TextStyle& style, float scale) = 0;
};

void setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer);
TextRasterizer* getTextRasterizer();

} // namespace engine
