#pragma once

#include "engine/Layer.h"
#include "engine/QuadDrawing.h"

namespace engine {

// A full-screen layer shaded from a start colour to an end colour along a direction:
// the start colour lies on the side the vector points away from. The node's own colour
// and opacity multiply the shading.
class GradientLayer : public Layer {
public:
    // Top (start) to bottom (end).
    static GradientLayer* create(Color4B start, Color4B end);
    static GradientLayer* create(Color4B start, Color4B end, Vec2 direction);
    bool initWithColors(Color4B start, Color4B end, Vec2 direction);

    void setStartColor(Color3B color) { start_ = Color4B(color, start_.a); }
    Color3B getStartColor() const { return start_.rgb(); }
    void setEndColor(Color3B color) { end_ = Color4B(color, end_.a); }
    Color3B getEndColor() const { return end_.rgb(); }
    void setStartOpacity(uint8_t opacity) { start_.a = opacity; }
    uint8_t getStartOpacity() const { return start_.a; }
    void setEndOpacity(uint8_t opacity) { end_.a = opacity; }
    uint8_t getEndOpacity() const { return end_.a; }
    // A zero vector keeps the previous direction.
    void setVector(Vec2 direction);
    Vec2 getVector() const { return direction_; }

    // Corner colours before the node's colour and opacity apply.
    QuadColors getCornerColors() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Color4B displayed) override;

protected:
    GradientLayer() = default;

private:
    Color4B start_;
    Color4B end_;
    Vec2 direction_{0, -1};
};

} // namespace engine
