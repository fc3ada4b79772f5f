#pragma once

#include "engine/Image.h"
#include "engine/TextRasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontLibrary;

// What a rasterised text looks like. Sizes are in pixels.
struct TextLayout {
    std::string fontPath;
    int pixelSize = 12;
    TextAlignment alignment = TextAlignment::Left;
    // Lines longer than this wrap at spaces (or inside a word that alone is longer) and
    // the picture is this wide; 0: never, as wide as the widest line.
    int wrapWidth = 0;
    // The picture's height, the lines placed inside by the vertical alignment and cut at
    // its edges; 0: as high as the lines.
    int boxHeight = 0;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
    // Characters the font lacks are drawn with this one, at the same size and baseline;
    // empty: none.
    std::string fallbackFontPath;
};

// Draws UTF-8 text with TrueType fonts (SDL2_ttf) into white, alpha-covered pictures that
// the renderer tints. Keeps every font it opened, per file and pixel size. Main thread only.
class FontRasterizer {
public:
    FontRasterizer() = default;
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // One picture for all lines ('\n' separates them), each aligned inside the picture;
    // bytes that are not UTF-8 show as U+FFFD. Null for empty text or a font that cannot
    // open.
    std::unique_ptr<Image> rasterize(const std::string& text, const TextLayout& layout);
    // The lines the text breaks into under the layout; empty when the font cannot open.
    std::vector<std::string> breakLines(const std::string& text, const TextLayout& layout);
    // Whether the layout's font lacks a character of the text (line breaks aside).
    bool lacksGlyphs(const std::string& text, const TextLayout& layout);
    size_t getOpenFontCount() const { return fonts_.size(); }
    void closeFonts();

private:
    // The layout's font and its fallback (null when there is none) at the layout's size.
    struct Fonts {
        TTF_Font* main = nullptr;
        TTF_Font* fallback = nullptr;
    };
    // A stretch of a line drawn with one font.
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    // Loads and starts the font library on first use; false when it cannot.
    bool start();
    TTF_Font* font(const std::string& path, int pixelSize);
    Fonts fontsFor(const TextLayout& layout);
    std::vector<Run> runsOf(const Fonts& fonts, const std::string& line) const;
    int runWidth(const Run& run) const;
    int lineWidth(const Fonts& fonts, const std::string& line) const;
    void drawLine(const Fonts& fonts, const std::string& line, int left, int top,
                  Image& picture) const;
    void wrapParagraph(const Fonts& fonts, const std::string& paragraph, int wrapWidth,
                       std::vector<std::string>& lines) const;

    const FontLibrary* ttf_ = nullptr;
    bool tried_ = false;
    bool initialised_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace engine
