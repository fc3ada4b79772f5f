#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/QuadDrawing.h"
#include "engine/Texture.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     Size dimensions, TextAlignment alignment,
                     VerticalTextAlignment verticalAlignment) {
    auto* label = new Label();
    TextStyle style{fontFile, fontSize, dimensions, alignment, verticalAlignment};
    return autoreleasedOrNull(label, label->initWithStyle(text, style));
}

Label::~Label() {
    assignRetained(texture_, static_cast<Texture*>(nullptr));
}

bool Label::initWithStyle(const std::string& text, const TextStyle& style) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_ = style;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        refresh();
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
    Size size = style_.dimensions;
    if (texture_ != nullptr && (size.width <= 0 || size.height <= 0)) {
        size = texture_->getContentSize();
    }
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) {
    if (texture_ == nullptr || displayed.a == 0) {
        return;
    }
    Size size = texture_->getContentSize();
    QuadCoordinates whole{{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    drawQuad(renderer, nodeToWorld, Rect(Vec2::ZERO, size), texture_, whole,
             {displayed, displayed, displayed, displayed});
}

} // namespace engine
