/*
 * Creates frames that hold a reference to their texture from constructor to destructor, so a frame
 * keeps its sheet's texture alive by itself.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // Untrimmed: no offset, and the original size equals the rectangle's.
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    // The frame exists before the texture is checked, so constructor and destructor both accept
    // null.
    return autoreleasedOrNull(frame, texture != nullptr);
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                         Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize) {
    if (texture_ != nullptr) {
        texture_->retain();
    }
}

SpriteFrame::~SpriteFrame() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

} // namespace engine
