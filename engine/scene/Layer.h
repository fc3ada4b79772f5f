#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen node: content size of the visible screen, anchored at its lower-left
// corner, so that position (0, 0) covers the screen.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace engine
