/*
 * Draws a rectangle of a texture as one tinted quad. The create functions differ only in where the
 * texture and rectangle come from, and all initialisation ends up in initWithTexture. The sprite
 * keeps the rectangle in points, a rotation flag for pictures stored turned in their sheet, and an
 * offset for trimmed ones. At draw time getQuadRect turns these into a place inside the content
 * rectangle and getQuadCoordinates into texture coordinates, so changing the frame needs no cached
 * geometry to be refreshed.
 */
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <utility>

namespace engine {

namespace {
// No texture gives an empty rectangle, and draw skips a sprite of that size.
Rect wholeTexture(const Texture* texture) {
    return texture != nullptr ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}
} // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithFile(file, rect));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithTexture(texture, wholeTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    auto* sprite = new Sprite();
    // Null is rejected here because initWithTexture accepts it: init relies on that to make an
    // empty sprite.
    return autoreleasedOrNull(sprite, texture != nullptr &&
                                          sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

Sprite::~Sprite() {
    assignRetained(texture_, static_cast<Texture*>(nullptr));
}

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture != nullptr && initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture != nullptr && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// Starts as an empty sprite, then takes texture, offset and rectangle from the frame through the
// same path as a later frame change.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !initWithTexture(nullptr, Rect::ZERO)) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    setTexture(texture);
    // An offset left from a trimmed frame would shift the whole-texture quad away from the content
    // rectangle.
    frameOffset_ = Vec2::ZERO;
    setTextureRect(wholeTexture(texture));
}

// Swaps the texture alone; the rectangle, offset and content size stay as they were.
void Sprite::setTexture(Texture* texture) {
    assignRetained(texture_, texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// The content size is the untrimmed size, so the anchor and position refer to the full picture
// however much of its border was cut away.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    setTexture(frame->getTexture());
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// Centres the trimmed picture in the content rectangle, then applies the offset. With content 100
// x 80, a rectangle of 60 x 40 and offset (5, -10), the origin is (20 + 5, 20 - 10) = (25, 10).
Rect Sprite::getQuadRect() const {
    const Size& content = getContentSize();
    Vec2 origin((content.width - rect_.size.width) / 2 + frameOffset_.x,
                (content.height - rect_.size.height) / 2 + frameOffset_.y);
    return {origin, rect_.size};
}

QuadCoordinates Sprite::getQuadCoordinates() const {
    if (texture_ == nullptr) {
        return {};
    }
    float scale = Director::getInstance().getContentScaleFactor();
    // Converts points to texture fractions: at scale 2 on a texture 400 pixels wide, x = 50 points
    // becomes 50 * 2 / 400 = 0.25.
    float perPointX = scale / static_cast<float>(texture_->getPixelWidth());
    float perPointY = scale / static_cast<float>(texture_->getPixelHeight());
    // The rectangle's size is that of the upright picture, so a rotated 60 x 40 picture covers 40
    // across and 60 down in the sheet.
    float wide = rotated_ ? rect_.size.height : rect_.size.width;
    float high = rotated_ ? rect_.size.width : rect_.size.height;
    float left = rect_.getMinX() * perPointX;
    float right = (rect_.getMinX() + wide) * perPointX;
    float top = rect_.getMinY() * perPointY;
    float bottom = (rect_.getMinY() + high) * perPointY;
    QuadCoordinates coordinates;
    if (rotated_) {
        // Stored a quarter turn clockwise: the picture's left edge is the sheet's top.
        coordinates = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    } else {
        // Sheet coordinates grow downward while node space grows upward, so the quad's bottom
        // corners take the larger v.
        coordinates = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    }
    // Flips swap texture coordinates between corners and leave the quad in place. Coming after the
    // rotation choice, they act along the upright picture's axes, and both together give a half
    // turn.
    if (flippedX_) {
        std::swap(coordinates.bottomLeft, coordinates.bottomRight);
        std::swap(coordinates.topLeft, coordinates.topRight);
    }
    if (flippedY_) {
        std::swap(coordinates.bottomLeft, coordinates.topLeft);
        std::swap(coordinates.bottomRight, coordinates.topRight);
    }
    return coordinates;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) {
    Rect quad = getQuadRect();
    if (displayed.a == 0 || quad.size.width <= 0 || quad.size.height <= 0) {
        return;
    }
    drawQuad(renderer, nodeToWorld, quad, texture_, getQuadCoordinates(),
             {displayed, displayed, displayed, displayed});
}

} // namespace engine
