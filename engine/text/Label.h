#pragma once

#include "engine/Node.h"
#include "engine/TextRasterizer.h"

#include <string>

namespace engine {

class Texture;

// Text in a TrueType font; "\n" starts a new line. Its texture comes from the installed
// text rasteriser at the content scale factor, and its content size is that texture's size
// in points (the dimensions when set; zero without a rasteriser). The node's colour tints
// the glyphs. Anchored at its centre.
class Label : public Node {
public:
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         Size dimensions = Size::ZERO,
                         TextAlignment alignment = TextAlignment::Left,
                         VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);
    ~Label() override;
    bool initWithStyle(const std::string& text, const TextStyle& style);

    void setString(const std::string& text);
    // Sets the text, cut at whole characters and ended with an ellipsis where any of its
    // lines would be wider than `maxWidth` points.
    void setStringFitted(const std::string& text, float maxWidth);
    // Lowers the font size so that the text is at most `maxWidth` points wide.
    void shrinkToWidth(float maxWidth);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(Size dimensions);
    Size getDimensions() const { return style_.dimensions; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return style_.alignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return style_.verticalAlignment; }
    const TextStyle& getStyle() const { return style_; }
    Texture* getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) override;

    // Draws again every label whose text waited for a font that has come since (see
    // setMissingFontHandler).
    static void refreshLabelsAwaitingFonts();

protected:
    Label() = default;

private:
    void refresh();
    std::string fittedLine(const std::string& line, float maxWidth);

    std::string text_;
    TextStyle style_;
    Texture* texture_ = nullptr;
};

} // namespace engine
