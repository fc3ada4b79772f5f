#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

class Texture;

// Draws its descendants (usually sprites of one sprite sheet) with one renderer call per
// run of the same texture instead of one per sprite.
class SpriteBatchNode : public Node {
public:
    // Null when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& file);
    static SpriteBatchNode* createWithTexture(Texture* texture);
    ~SpriteBatchNode() override;

    Texture* getTexture() const { return texture_; }

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               InheritedTint inherited) override;

protected:
    SpriteBatchNode() = default;

private:
    bool initWithTexture(Texture* texture);

    Texture* texture_ = nullptr;
};

} // namespace engine
