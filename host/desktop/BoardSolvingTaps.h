#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

// The taps that turn the board of the running scene into a solution of its level, as the
// level solver finds it: one point per quarter turn, in script points (top-left origin).
// Empty when the board shows a solution already; nothing when the scene has no board with a
// level, or the level has no solution.
std::optional<std::vector<std::pair<float, float>>> boardSolvingTaps(engine::Scene& scene,
                                                                     float frameHeight);
