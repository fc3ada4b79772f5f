#pragma once

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class Texture;

// A rectangle of a texture (a picture of a sprite sheet), in points of the texture.
// A rotated frame is stored turned a quarter clockwise in the sheet, so its rectangle
// there is `rect` with width and height exchanged. A trimmed frame sits at `offset` from
// the centre of its untrimmed `originalSize`.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                               Size originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
