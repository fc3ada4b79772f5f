/*
 * Draws a rectangle whose corner colours run from a start to an end colour along a direction.
 * Colours and direction are only stored at first; draw works out the four corners each time,
 * multiplies them by the displayed colour and sends one untextured quad.
 */
#include "engine/GradientLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    // Falling channels work too: from 200 to 100 at t = 0.25 gives 175. With t between 0 and 1 the
    // result always fits a byte.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

Color4B mixColor(Color4B from, Color4B to, float t) {
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

Color4B tinted(Color4B color, Color4B tint) {
    return {multiplyChannel(color.r, tint.r), multiplyChannel(color.g, tint.g),
            multiplyChannel(color.b, tint.b), multiplyChannel(color.a, tint.a)};
}
} // namespace

GradientLayer* GradientLayer::create(Color4B start, Color4B end) {
    // World y points up, so this direction puts the start colour at the top and the end colour at
    // the bottom.
    return create(start, end, Vec2(0, -1));
}

GradientLayer* GradientLayer::create(Color4B start, Color4B end, Vec2 direction) {
    auto* layer = new GradientLayer();
    return autoreleasedOrNull(layer, layer->initWithColors(start, end, direction));
}

bool GradientLayer::initWithColors(Color4B start, Color4B end, Vec2 direction) {
    if (!Layer::init()) {
        return false;
    }
    start_ = start;
    end_ = end;
    setVector(direction);
    return true;
}

void GradientLayer::setVector(Vec2 direction) {
    // A zero vector has no direction and keeps the previous one.
    if (direction.length() > 0) {
        direction_ = direction / direction.length();
    }
}

// Each corner's share of the way from start to end: its projection on the direction,
// taking the corners of the unit square around the centre.
QuadColors GradientLayer::getCornerColors() const {
    // The order is bottom left, bottom right, top left, top right, as the returned QuadColors
    // expects. Using a unit square makes the shares independent of the layer's real proportions.
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    float projections[4];
    for (int i = 0; i < 4; ++i) {
        projections[i] = corners[i].dot(direction_);
    }
    float lowest = *std::min_element(projections, projections + 4);
    float highest = *std::max_element(projections, projections + 4);
    Color4B colors[4];
    for (int i = 0; i < 4; ++i) {
        // Direction (1, 0) gives shares 0, 1, 0, 1; a diagonal along (1, 1) gives 0, 0.5, 0.5, 1.
        // For a unit direction the projections spread by at least 1, so the divisor is not zero.
        float t = (projections[i] - lowest) / (highest - lowest);
        colors[i] = mixColor(start_, end_, t);
    }
    return {colors[0], colors[1], colors[2], colors[3]};
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                         Color4B displayed) {
    const Size& size = getContentSize();
    if (displayed.a == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    QuadColors colors = getCornerColors();
    drawQuad(renderer, nodeToWorld, Rect(Vec2::ZERO, size), nullptr, {},
             {tinted(colors.bottomLeft, displayed), tinted(colors.bottomRight, displayed),
              tinted(colors.topLeft, displayed), tinted(colors.topRight, displayed)});
}

} // namespace engine
