/*
 * Wraps Node::visit in a pushClip and popClip pair, so that what it draws is cut to the region in
 * world space; a hidden node or one with clipping off pushes nothing.
 */
#include "engine/ClippingNode.h"

#include "engine/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return autoreleasedOrNull(node, node->init());
}

ClippingNode* ClippingNode::create(const Rect& region) {
    ClippingNode* node = create();
    if (node != nullptr) {
        node->setClippingRegion(region);
    }
    return node;
}

void ClippingNode::setClippingRegion(const Rect& region) {
    region_ = region;
    // Kept apart from the region itself, so an empty region that was set still counts as set.
    hasRegion_ = true;
}

Rect ClippingNode::getClippingRegion() const {
    return hasRegion_ ? region_ : Rect(Vec2::ZERO, getContentSize());
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                         InheritedTint inherited) {
    if (!isVisible()) {
        return;
    }
    if (!clippingEnabled_) {
        Node::visit(renderer, parentToWorld, inherited);
        return;
    }
    // Needed for the clip alone; Node::visit takes the parent's transform.
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClip(nodeToWorld.apply(getClippingRegion()));
    Node::visit(renderer, parentToWorld, inherited);
    renderer.popClip();
}

} // namespace engine
