#pragma once

#include "engine/Node.h"

namespace engine {

// Draws its children only inside a rectangle of its own space (by default its content
// rectangle). The rectangle goes to the renderer as its world-space bounds, so it clips
// exactly while the node is not rotated.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(const Rect& region);

    void setClippingRegion(const Rect& region);
    // The region set, else the content rectangle.
    Rect getClippingRegion() const;
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               InheritedTint inherited) override;

protected:
    ClippingNode() = default;

private:
    Rect region_;
    bool hasRegion_ = false;
    bool clippingEnabled_ = true;
};

} // namespace engine
