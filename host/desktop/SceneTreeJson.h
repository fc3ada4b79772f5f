#pragma once

#include <string>

namespace engine {
class Node;
}

// A node and its descendants as compact JSON, for automation. Each node: "type" (its C++
// class), "tag", "name" when set, "position" and "size" as the engine holds them (parent
// space, y up), "box" (its bounds on the screen as [left, top, width, height] in script
// points, y down), "rotation", "opacity", "visible", "text" for labels and "children" in
// drawing order.
std::string sceneTreeJson(const engine::Node& root, float frameHeight);
