#include "Promotion/AODImageSprite.h"

#include "Promotion/AODURLImageDelegate.h"

#include "engine/Texture.h"

AODImageSprite* AODImageSprite::createWithTexture2D(engine::Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    auto* sprite = new AODImageSprite();
    const engine::Size size = texture->getContentSize();
    return engine::autoreleasedOrNull(
        sprite, sprite->initWithTexture(texture, engine::Rect(0, 0, size.width, size.height)));
}

AODImageSprite* AODImageSprite::create() {
    auto* sprite = new AODImageSprite();
    return engine::autoreleasedOrNull(sprite, sprite->init());
}

void AODImageSprite::setTextureFromUrl(engine::Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    setTexture(texture);
    const engine::Size size = texture->getContentSize();
    setTextureRect(engine::Rect(0, 0, size.width, size.height));
    if (delegate_ != nullptr) {
        delegate_->didLoadURLImage(this);
    }
    loaded_ = true;
}
