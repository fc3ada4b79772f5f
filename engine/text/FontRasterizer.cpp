/*
 * Turns text into a white picture whose alpha holds the glyph coverage. rasterize first has the
 * text repaired and broken into lines, then measures them, sizes the picture and draws line by
 * line. Measuring and drawing both split a line into runs of one font, so alignment matches what
 * is drawn. Fonts are opened on demand through one cache, and the first request for one starts the
 * font library.
 */
#include "engine/FontRasterizer.h"

#include "engine/FontLibrary.h"
#include "engine/ImageSurface.h"
#include "engine/Log.h"
#include "engine/Utf8Text.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace engine {

namespace {

// Empty paragraphs are kept: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty
// paragraph. For the last piece `end` is npos, and substr clamps the huge length to what is left.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        paragraphs.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return paragraphs;
        }
        start = end + 1;
    }
}

// Length in bytes of the UTF-8 character that starts at `index`.
size_t characterLength(const std::string& text, size_t index) {
    size_t length = 1;
    // Continuation bytes have the form 10xxxxxx, so the mask finds them: "é" is C3 A9 and gives 2.
    // The text must be valid UTF-8 and `index` at the start of a character.
    while (index + length < text.size() &&
           (static_cast<unsigned char>(text[index + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// White everywhere, so linear filtering at the glyph edges never pulls in black.
void fillTransparentWhite(Image& picture) {
    for (int y = 0; y < picture.getHeight(); ++y) {
        uint8_t* pixel = picture.row(y);
        for (int x = 0; x < picture.getWidth(); ++x, pixel += 4) {
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = 0;
        }
    }
}

// Lines may overlap (descenders into the next line): keep the stronger coverage. Glyphs
// of a taller fallback font are cut at the picture's edges.
void mergeCoverage(const Image& glyphs, int left, int top, Image& picture) {
    // The column range is clipped to the picture. With `left` at -3 copying starts at glyph column
    // 3; with `left` at 90 in a picture 100 wide it ends before column 10. Glyphs wholly outside
    // leave an empty range.
    const int firstX = std::max(0, -left);
    const int endX = std::min(glyphs.getWidth(), picture.getWidth() - left);
    for (int y = std::max(0, -top); y < glyphs.getHeight() && top + y < picture.getHeight(); ++y) {
        const uint8_t* from = glyphs.row(y);
        uint8_t* to = picture.row(top + y);
        for (int x = firstX; x < endX; ++x) {
            // The pixels are white already; only the coverage moves.
            uint8_t& alpha = to[4 * (left + x) + 3];
            alpha = std::max(alpha, from[4 * x + 3]);
        }
    }
}

} // namespace

FontRasterizer::~FontRasterizer() {
    // Fonts must be closed while the library still runs, so this precedes TTF_Quit. If it never
    // started, the cache is empty and ttf_ is not touched.
    closeFonts();
    if (initialised_) {
        ttf_->TTF_Quit();
    }
}

bool FontRasterizer::start() {
    // The first outcome is final: after a failure later calls return false at once, without
    // another attempt or log line.
    if (tried_) {
        return initialised_;
    }
    tried_ = true;
    std::string error;
    ttf_ = FontLibrary::get(error);
    initialised_ = ttf_ != nullptr && ttf_->TTF_Init() == 0;
    if (!initialised_) {
        // With no table the reason is in `error`; with one, TTF_Init failed and SDL holds the
        // message.
        logAt(LogLevel::Error, "cannot start the font library: %s",
              ttf_ != nullptr ? SDL_GetError() : error.c_str());
    }
    return initialised_;
}

// Font pointers handed out earlier dangle after this. The library stays started, so the next
// request simply reopens its file.
void FontRasterizer::closeFonts() {
    for (auto& entry : fonts_) {
        ttf_->TTF_CloseFont(entry.second);
    }
    fonts_.clear();
}

TTF_Font* FontRasterizer::font(const std::string& path, int pixelSize) {
    if (pixelSize <= 0 || !start()) {
        return nullptr;
    }
    const auto key = std::make_pair(path, pixelSize);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    // A font that fails to open is not cached, so each later request tries and logs again.
    TTF_Font* opened = ttf_->TTF_OpenFont(path.c_str(), pixelSize);
    if (opened == nullptr) {
        logAt(LogLevel::Error, "cannot open font %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    fonts_.emplace(key, opened);
    return opened;
}

FontRasterizer::Fonts FontRasterizer::fontsFor(const TextLayout& layout) {
    Fonts fonts;
    fonts.main = font(layout.fontPath, layout.pixelSize);
    // A fallback that cannot open stays null, and the text is then drawn with the main font alone.
    if (fonts.main != nullptr && !layout.fallbackFontPath.empty()) {
        fonts.fallback = font(layout.fallbackFontPath, layout.pixelSize);
    }
    return fonts;
}

// Groups neighbouring characters that share a font: if only the fallback has the middle character
// of "a漢b", three runs result. A character that both fonts lack stays with the main one. `ends`
// holds the byte offset after each character and runs parallel to `points`.
std::vector<FontRasterizer::Run> FontRasterizer::runsOf(const Fonts& fonts,
                                                        const std::string& line) const {
    std::vector<Run> runs;
    const std::vector<int32_t> points = codePoints(line);
    const std::vector<size_t> ends = characterEnds(line);
    size_t start = 0;
    for (size_t index = 0; index < points.size(); ++index) {
        const auto point = static_cast<Uint32>(points[index]);
        TTF_Font* chosen = fonts.main;
        if (fonts.fallback != nullptr && ttf_->TTF_GlyphIsProvided32(fonts.main, point) == 0 &&
            ttf_->TTF_GlyphIsProvided32(fonts.fallback, point) != 0) {
            chosen = fonts.fallback;
        }
        const std::string character = line.substr(start, ends[index] - start);
        if (runs.empty() || runs.back().font != chosen) {
            runs.push_back({chosen, character});
        } else {
            runs.back().text += character;
        }
        start = ends[index];
    }
    return runs;
}

int FontRasterizer::runWidth(const Run& run) const {
    int width = 0;
    int height = 0;
    // A run that cannot be measured counts as zero wide.
    if (ttf_->TTF_SizeUTF8(run.font, run.text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

int FontRasterizer::lineWidth(const Fonts& fonts, const std::string& line) const {
    int width = 0;
    for (const Run& run : runsOf(fonts, line)) {
        width += runWidth(run);
    }
    return width;
}

// Each run at the pen's place, its baseline on the main font's.
void FontRasterizer::drawLine(const Fonts& fonts, const std::string& line, int left, int top,
                              Image& picture) const {
    // Runs are shifted so that their baselines meet: with a main ascent of 20 and a fallback
    // ascent of 24, the fallback's picture starts 4 pixels higher.
    const int baseline = ttf_->TTF_FontAscent(fonts.main);
    for (const Run& run : runsOf(fonts, line)) {
        std::unique_ptr<Image> glyphs = ImageSurface::adopt(ttf_->TTF_RenderUTF8_Blended(
            run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (glyphs != nullptr) {
            mergeCoverage(*glyphs, left, top + baseline - ttf_->TTF_FontAscent(run.font), picture);
        }
        // The pen advances by the same width that lineWidth sums, even when the run gave no
        // picture.
        left += runWidth(run);
    }
}

// Fills lines greedily and appends at least one, even for an empty paragraph. At 10 pixels a
// character and a wrap width of 80, "red green" needs 90, so "red" is finished and "green" starts
// the next line. The space at a break is dropped, as are spaces at the paragraph's start.
void FontRasterizer::wrapParagraph(const Fonts& fonts, const std::string& paragraph, int wrapWidth,
                                   std::vector<std::string>& lines) const {
    std::string line;
    size_t index = 0;
    while (index < paragraph.size()) {
        const size_t space = paragraph.find(' ', index);
        const size_t wordEnd = space == std::string::npos ? paragraph.size() : space;
        const std::string word = paragraph.substr(index, wordEnd - index);
        const std::string joined = line.empty() ? word : line + " " + word;
        if (lineWidth(fonts, joined) <= wrapWidth) {
            line = joined;
        } else if (!line.empty() && lineWidth(fonts, word) <= wrapWidth) {
            lines.push_back(line);
            line = word;
        } else {
            // A word wider than the box alone: break it between characters.
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            for (size_t at = 0; at < word.size();) {
                const size_t length = characterLength(word, at);
                const std::string next = line + word.substr(at, length);
                // The test for an empty line lets a single character wider than the box stand
                // alone; without it an empty line would be emitted first. The rest of the word
                // stays in `line`, so following words can join it.
                if (!line.empty() && lineWidth(fonts, next) > wrapWidth) {
                    lines.push_back(line);
                    line = word.substr(at, length);
                } else {
                    line = next;
                }
                at += length;
            }
        }
        index = wordEnd + 1;
    }
    lines.push_back(line);
}

// Only the main font counts, whatever the fallback offers. Invalid bytes are checked as U+FFFD,
// and a font that cannot open gives false.
bool FontRasterizer::lacksGlyphs(const std::string& text, const TextLayout& layout) {
    TTF_Font* main = font(layout.fontPath, layout.pixelSize);
    if (main == nullptr) {
        return false;
    }
    const std::vector<int32_t> points = codePoints(validUtf8(text));
    return std::any_of(points.begin(), points.end(), [&](int32_t point) {
        return point != '\n' && ttf_->TTF_GlyphIsProvided32(main, static_cast<Uint32>(point)) == 0;
    });
}

std::vector<std::string> FontRasterizer::breakLines(const std::string& raw,
                                                    const TextLayout& layout) {
    const std::string text = validUtf8(raw);
    const Fonts opened = fontsFor(layout);
    if (opened.main == nullptr) {
        return {};
    }
    std::vector<std::string> lines;
    for (const std::string& paragraph : splitParagraphs(text)) {
        if (layout.wrapWidth > 0) {
            wrapParagraph(opened, paragraph, layout.wrapWidth, lines);
        } else {
            lines.push_back(paragraph);
        }
    }
    return lines;
}

std::unique_ptr<Image> FontRasterizer::rasterize(const std::string& text,
                                                 const TextLayout& layout) {
    if (text.empty()) {
        return nullptr;
    }
    // Even an empty paragraph yields a line, so no lines at all means the main font could not
    // open.
    const std::vector<std::string> lines = breakLines(text, layout);
    if (lines.empty()) {
        return nullptr;
    }
    // The main font comes from the cache that breakLines has just filled.
    const Fonts opened = fontsFor(layout);
    int width = layout.wrapWidth;
    if (width <= 0) {
        for (const std::string& line : lines) {
            width = std::max(width, lineWidth(opened, line));
        }
    }
    const int lineSkip = ttf_->TTF_FontLineSkip(opened.main);
    // The last line counts with its full height, not its skip: three lines with a skip of 20 and a
    // height of 24 need 64 pixels.
    const int textHeight =
        lineSkip * static_cast<int>(lines.size() - 1) + ttf_->TTF_FontHeight(opened.main);
    const int height = layout.boxHeight > 0 ? layout.boxHeight : textHeight;
    // A text of line breaks alone can measure zero wide, hence the minimum of one pixel.
    std::unique_ptr<Image> picture = Image::create(std::max(width, 1), std::max(height, 1));
    if (picture == nullptr) {
        return nullptr;
    }
    fillTransparentWhite(*picture);
    int top = 0;
    if (layout.verticalAlignment == VerticalTextAlignment::Center) {
        // Lines higher than the box give a negative start: 64 pixels of text in a box of 40 start
        // at -12 centred and -24 at the bottom. mergeCoverage cuts what falls outside.
        top = (height - textHeight) / 2;
    } else if (layout.verticalAlignment == VerticalTextAlignment::Bottom) {
        top = height - textHeight;
    }
    for (const std::string& line : lines) {
        const int lineLength = lineWidth(opened, line);
        int left = 0;
        if (layout.alignment == TextAlignment::Center) {
            left = (width - lineLength) / 2;
        } else if (layout.alignment == TextAlignment::Right) {
            left = width - lineLength;
        }
        drawLine(opened, line, left, top, *picture);
        top += lineSkip;
    }
    return picture;
}

} // namespace engine
