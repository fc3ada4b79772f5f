#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen's tree, as large as the visible screen, anchored at its lower-left
// corner at the origin. The director runs one scene at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
