#pragma once

#include "engine/Sprite.h"

class AODURLImageDelegate;

// The banner's picture: a sprite made from a texture, or given one later.
class AODImageSprite : public engine::Sprite {
public:
    // Null without a texture.
    static AODImageSprite* createWithTexture2D(engine::Texture* texture);
    static AODImageSprite* create();

    // Shows the whole texture, tells the delegate and marks the sprite as loaded.
    void setTextureFromUrl(engine::Texture* texture);
    bool isLoaded() const { return loaded_; }

    virtual AODURLImageDelegate* getDelegate() { return delegate_; }
    virtual void setDelegate(AODURLImageDelegate* delegate) { delegate_ = delegate; }

private:
    AODImageSprite() = default;

    AODURLImageDelegate* delegate_ = nullptr;
    bool loaded_ = false;
};
