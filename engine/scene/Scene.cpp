/*
 * Builds a screen's root node, anchored at its lower left and sized to the director's visible
 * area.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleasedOrNull(scene, scene->init());
}

bool Scene::init() {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::getInstance().getVisibleSize());
    return Node::init();
}

} // namespace engine
