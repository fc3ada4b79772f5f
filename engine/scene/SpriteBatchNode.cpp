/*
 * Builds a node that keeps a reference to one texture and, when visited, runs the plain node visit
 * through a batching renderer wrapped around the caller's. The held texture plays no part in the
 * drawing here.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/BatchingRenderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file) {
    // A failed load arrives here as null, which initWithTexture refuses, so the result is null
    // too.
    return createWithTexture(TextureCache::getInstance().addImage(file));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture) {
    auto* node = new SpriteBatchNode();
    return autoreleasedOrNull(node, node->initWithTexture(texture));
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

bool SpriteBatchNode::initWithTexture(Texture* texture) {
    if (texture == nullptr || !Node::init()) {
        return false;
    }
    assignRetained(texture_, texture);
    return true;
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            InheritedTint inherited) {
    BatchingRenderer batch(renderer);
    Node::visit(batch, parentToWorld, inherited);
}

} // namespace engine
