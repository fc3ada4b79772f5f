/*
 * Shows text as one texture that is redrawn whenever the text or style changes. The setters store
 * their value and call refresh, which asks the shared rasterizer for a texture and updates the
 * content size. The fitting methods rely on this: they set a candidate text or font size, read the
 * content width and try again. Labels drawn before their font arrived are kept in a shared set and
 * refreshed together later.
 */
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/QuadDrawing.h"
#include "engine/Texture.h"
#include "engine/Utf8Text.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine {

namespace {

constexpr const char* ELLIPSIS = "\u2026";

// Every line, empty ones too.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The start of the line before the cut, without the spaces it ends in.
std::string cutBefore(const std::string& line, size_t end) {
    std::string start = line.substr(0, end);
    // For a start made only of spaces the search returns npos, which wraps to 0 when 1 is added,
    // so everything is erased. "one two" cut at 4 gives "one".
    start.erase(start.find_last_not_of(' ') + 1);
    return start;
}

// The labels drawn without characters whose font is still to come. Main thread only.
std::set<Label*>& awaitingFonts() {
    // The set is never destroyed, so a label that dies during program exit can still take itself
    // out.
    static auto* labels = new std::set<Label*>();
    return *labels;
}

} // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     Size dimensions, TextAlignment alignment,
                     VerticalTextAlignment verticalAlignment) {
    auto* label = new Label();
    TextStyle style{fontFile, fontSize, dimensions, alignment, verticalAlignment};
    return autoreleasedOrNull(label, label->initWithStyle(text, style));
}

Label::~Label() {
    // The set holds plain pointers, so a label left in it would be refreshed after its
    // destruction.
    awaitingFonts().erase(this);
    assignRetained(texture_, static_cast<Texture*>(nullptr));
}

bool Label::initWithStyle(const std::string& text, const TextStyle& style) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_ = style;
    // Needs text_ and style_ in place, since it draws from both.
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        refresh();
    }
}

void Label::setStringFitted(const std::string& text, float maxWidth) {
    setString(text);
    // With a fixed width the content size no longer depends on the text, so measuring it could not
    // guide any shortening.
    if (getContentSize().width <= maxWidth || style_.dimensions.width > 0) {
        return;
    }
    std::string fitted;
    const std::vector<std::string> lines = splitLines(text);
    for (size_t index = 0; index < lines.size(); ++index) {
        fitted += (index > 0 ? "\n" : "") + fittedLine(lines[index], maxWidth);
    }
    // Fitting the lines left trial texts in the label, so the result must be set last. The label
    // then holds the shortened text, not the one passed in.
    setString(fitted);
}

// The longest start of the line, in whole characters, that fits with the ellipsis after it.
std::string Label::fittedLine(const std::string& line, float maxWidth) {
    // Measures by making the line the label's own text, which replaces text_ and the texture; the
    // caller has to set the final text.
    setString(line);
    if (getContentSize().width <= maxWidth) {
        return line;
    }
    const std::vector<size_t> ends = characterEnds(line);
    size_t low = 0;
    size_t high = ends.size();
    while (low < high) {
        // `low` characters are known to fit and more than `high` are known not to. Rounding up
        // ensures progress: with 3 and 4 the middle is 4, while rounding down would test 3
        // forever.
        const size_t middle = (low + high + 1) / 2;
        setString(cutBefore(line, ends[middle - 1]) + ELLIPSIS);
        if (getContentSize().width <= maxWidth) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // When not even one character fits, the ellipsis alone is returned, even if it is wider than
    // allowed.
    return (low == 0 ? std::string() : cutBefore(line, ends[low - 1])) + ELLIPSIS;
}

void Label::shrinkToWidth(float maxWidth) {
    // Glyph widths round to pixels, so one proportional step can stay a pixel over.
    for (int step = 0; step < 4; ++step) {
        const float width = getContentSize().width;
        if (width <= maxWidth || width <= 0) {
            return;
        }
        // The cap of 0.99 makes each step shrink by at least one percent. A size of 24 at width
        // 200 with 150 allowed becomes 18; if that still measures 151, the cap applies and gives
        // 17.82. After four steps the label may remain slightly too wide.
        setFontSize(style_.fontSize * std::min(maxWidth / width, 0.99f));
    }
}

void Label::setFontFile(const std::string& fontFile) {
    style_.fontFile = fontFile;
    refresh();
}

void Label::setFontSize(float fontSize) {
    style_.fontSize = fontSize;
    refresh();
}

void Label::setDimensions(Size dimensions) {
    style_.dimensions = dimensions;
    refresh();
}

void Label::setAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    refresh();
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    style_.verticalAlignment = alignment;
    refresh();
}

void Label::refresh() {
    TextRasterizer* rasterizer = getTextRasterizer();
    float scale = Director::getInstance().getContentScaleFactor();
    Texture* texture = rasterizer != nullptr && !text_.empty()
                           ? rasterizer->rasterize(text_, style_, scale)
                           : nullptr;
    assignRetained(texture_, texture);
    // The rasterizer answers for its latest text, so this must directly follow the call above. A
    // texture also implies a rasterizer, which makes the pointer valid here.
    if (texture != nullptr && rasterizer->lastTextAwaitsFont()) {
        awaitingFonts().insert(this);
    } else {
        awaitingFonts().erase(this);
    }
    Size size = style_.dimensions;
    // Both dimensions must be positive to count: 200 by 0 takes width and height from the texture.
    if (texture_ != nullptr && (size.width <= 0 || size.height <= 0)) {
        size = texture_->getContentSize();
    }
    setContentSize(size);
}

void Label::refreshLabelsAwaitingFonts() {
    // A refresh takes a label off the list, or puts it back while its font is still missing.
    const std::set<Label*> waiting = awaitingFonts();
    for (Label* label : waiting) {
        label->refresh();
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) {
    if (texture_ == nullptr || displayed.a == 0) {
        return;
    }
    // The quad has the texture's size, not the content size, so the text is not stretched when the
    // two differ. The coordinates put v = 1 at the bottom corners, as the picture's first row is
    // its top.
    Size size = texture_->getContentSize();
    QuadCoordinates whole{{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    drawQuad(renderer, nodeToWorld, Rect(Vec2::ZERO, size), texture_, whole,
             {displayed, displayed, displayed, displayed});
}

} // namespace engine
