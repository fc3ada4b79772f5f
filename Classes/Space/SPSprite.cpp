/*
 * Provides the toolkit sprite's creation, centring in a parent, and running one action across its
 * children.
 */
#include "Space/SPSprite.h"

SPSprite* SPSprite::create() {
    auto* sprite = new SPSprite();
    return engine::autoreleasedOrNull(sprite, sprite->init());
}

SPSprite* SPSprite::create(const std::string& file) {
    auto* sprite = new SPSprite();
    return engine::autoreleasedOrNull(sprite, sprite->initWithFile(file));
}

void SPSprite::doForAll(engine::Action* action, bool includeSelf) {
    if (action == nullptr) {
        return;
    }
    // Children may change while actions start; work on a retained copy of the list.
    std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        child->retain();
    }
    for (engine::Node* child : children) {
        // Each node gets its own clone, because a running action is tied to one target. The
        // release pairs with the retain above.
        child->runAction(action->clone());
        child->release();
    }
    if (includeSelf) {
        runAction(action->clone());
    }
}

void SPSprite::setPositionCenter() {
    if (engine::Node* parent = getParent()) {
        // The parent's content size is in the same coordinates as this sprite's position.
        const engine::Size& size = parent->getContentSize();
        setPosition(size.width / 2, size.height / 2);
    }
}
