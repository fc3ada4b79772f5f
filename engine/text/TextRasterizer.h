#pragma once

#include "engine/Size.h"

#include <functional>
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
    // Whether the last text rasterised lacks characters that only a font still to come (see
    // setMissingFontHandler) draws.
    virtual bool lastTextAwaitsFont() const { return false; }
};

void setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer);
TextRasterizer* getTextRasterizer();

// Who brings a font the game holds back at first (the browser's page fetches it when a text
// first needs it), told the font's resource name each time such a text is drawn without it.
// Once it is there, Label::refreshLabelsAwaitingFonts() draws those texts again. Without a
// handler such texts lack those characters for good. Main thread only.
using MissingFontHandler = std::function<void(const std::string& fontFile)>;
void setMissingFontHandler(MissingFontHandler handler);
const MissingFontHandler& getMissingFontHandler();

} // namespace engine
