#pragma once

#include "engine/Node.h"
#include "engine/QuadDrawing.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture;

// A textured rectangle. Its texture rectangle is in points of the texture, measured from
// the picture's top-left corner (as sprite sheets measure), and sets the content size.
// Without a texture it is "plain": a white rectangle of its texture rectangle's size,
// tinted by its colour. Anchored at its centre by default.
class Sprite : public Node {
public:
    // Plain, of size zero until given a texture rectangle.
    static Sprite* create();
    // Null when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    // A null texture gives a plain sprite.
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // The picture from the texture cache; the texture rectangle becomes the whole picture
    // (zero, drawing nothing, when it cannot be loaded or the name is empty).
    void setTexture(const std::string& file);
    // Keeps the texture rectangle.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame when the cache has none of that name.
    void setSpriteFrame(const std::string& name);

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    // Where the drawn rectangle lies in node space (smaller than the content for a
    // trimmed frame).
    Rect getQuadRect() const;
    QuadCoordinates getQuadCoordinates() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) override;

protected:
    Sprite() = default;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
