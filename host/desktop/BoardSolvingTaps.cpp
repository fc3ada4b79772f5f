/*
 * Finds the visible board in a scene, has its level solved, and compares each tile's settled
 * rotation with the solution to list the taps still needed.
 */
#include "BoardSolvingTaps.h"

#include "Board/BoardLayer.h"
#include "Board/LoopTile.h"
#include "LevelSolver.h"

#include "engine/Scene.h"

#include <cmath>

namespace {

// Searches depth first, a node before its children, and returns the first match. A board that is
// hidden or has no level is passed over, but its children are still searched.
BoardLayer* findBoard(engine::Node& node) {
    if (auto* board = dynamic_cast<BoardLayer*>(&node);
        board != nullptr && board->isVisible() && board->getLevel() != nullptr) {
        return board;
    }
    for (engine::Node* child : node.getChildren()) {
        if (BoardLayer* board = findBoard(*child)) {
            return board;
        }
    }
    return nullptr;
}

} // namespace

std::optional<std::vector<std::pair<float, float>>> boardSolvingTaps(engine::Scene& scene,
                                                                     float frameHeight) {
    BoardLayer* board = findBoard(scene);
    if (board == nullptr) {
        return std::nullopt;
    }
    const leveltools::SolveReport report =
        leveltools::solveLevelValue(board->getLevel()->getValue(), 1);
    const std::vector<LoopTile*>& tiles = board->getTiles();
    if (report.rotations.size() != tiles.size()) {
        return std::nullopt;
    }
    std::vector<std::pair<float, float>> taps;
    for (size_t i = 0; i < tiles.size(); ++i) {
        int now = static_cast<int>(std::lround(tiles[i]->getSettledRotation())) / 90;
        // Adding 4 keeps the count in 0 to 3, as % can be negative: from quarter 3 to quarter 0,
        // -3 becomes 1 turn.
        int turns = ((report.rotations[i] / 90 - now) % 4 + 4) % 4;
        engine::Vec2 centre = tiles[i]->getParent()->convertToWorldSpace(tiles[i]->getPosition());
        for (int k = 0; k < turns; ++k) {
            taps.emplace_back(centre.x + 3, frameHeight - centre.y + 3);
        }
    }
    return taps;
}
