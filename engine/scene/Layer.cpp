/*
 * Builds a node that takes the director's visible size, read once in init(), with its anchor at
 * zero.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleasedOrNull(layer, layer->init());
}

bool Layer::init() {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::getInstance().getVisibleSize());
    return Node::init();
}

} // namespace engine
