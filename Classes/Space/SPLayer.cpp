/*
 * Creates autoreleased layers and builds their black backdrop on demand.
 */
#include "Space/SPLayer.h"

#include "Space/SPSprite.h"

SPLayer* SPLayer::create() {
    auto* layer = new SPLayer();
    return engine::autoreleasedOrNull(layer, layer->init());
}

SPSprite* SPLayer::getBgSprite() {
    if (background_ == nullptr) {
        background_ = SPSprite::create();
        background_->setTextureRect(engine::Rect(engine::Vec2::ZERO, getBoundingBox().size));
        // The sprite must have its parent before setPositionCenter, which does nothing without
        // one. No extra reference is held here.
        addChild(background_, 0);
        background_->setPositionCenter();
        background_->setColor(engine::Color3B::BLACK);
    }
    return background_;
}
