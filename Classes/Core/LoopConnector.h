#pragma once

#include "Core/LoopTypes.h"

#include "engine/Ref.h"

#include <vector>

// The open sides of a tile at its current rotation, in the order they were added.
class LoopConnector : public engine::Ref {
public:
    static LoopConnector* create();

    void addConnector(SIDES side);
    void removeAll();
    // A clockwise quarter turn of every side, keeping the order.
    void rotate();
    bool hasConnector(SIDES side) const;
    const std::vector<SIDES>& getConnectors() const { return sides_; }

private:
    LoopConnector() = default;

    std::vector<SIDES> sides_;
    // Bit s set when side s is open, for quick look-ups.
    unsigned mask_ = 0;
};
