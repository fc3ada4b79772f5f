#pragma once

#include "engine/Node.h"
#include "engine/Rect.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The screen shapes a layout must hold on: a 2:3 phone, the tall phone the layouts were
// drawn for, and a 4:3 tablet.
struct ScreenShape {
    int width;
    int height;
};

inline std::ostream& operator<<(std::ostream& out, const ScreenShape& shape) {
    return out << shape.width << "x" << shape.height;
}

inline const ScreenShape SCREEN_SHAPES[] = {{320, 480}, {720, 1280}, {768, 1024}};

inline std::string shapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A screen fixture (any whose constructor takes the width and height) run at every shape.
template <class Fixture>
class AtEveryShape : public Fixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    AtEveryShape() : Fixture(GetParam().width, GetParam().height) {}
};

// The node's bounds on the screen (y up, as the engine holds them).
inline engine::Rect screenBox(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent == nullptr ? node->getBoundingBox()
                             : parent->getNodeToWorldTransform().apply(node->getBoundingBox());
}

// The node's bounds on the screen together with every shown part of it (an icon can stand
// out of its button's box).
inline engine::Rect drawnScreenBox(const engine::Node* node) {
    engine::Rect box = screenBox(node);
    for (const engine::Node* child : node->getChildren()) {
        const engine::Rect part = drawnScreenBox(child);
        if (child->isVisible() && part.size.width > 0 && part.size.height > 0) {
            box = box.unionWithRect(part);
        }
    }
    return box;
}

// True when the two boxes share more than a hairline.
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const float slack = 0.5f;
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() &&
           a.getMinY() + slack < b.getMaxY() && b.getMinY() + slack < a.getMaxY();
}

inline bool inside(const engine::Rect& outer, const engine::Rect& inner) {
    const float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Rect& box) {
    return out << "[" << box.getMinX() << ", " << box.getMinY() << ", " << box.size.width << " x "
               << box.size.height << "]";
}
} // namespace engine
