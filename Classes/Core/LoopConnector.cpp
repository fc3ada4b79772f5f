/*
 * Keeps a tile's open sides twice, as an ordered list and as a bit mask; every change updates
 * both, so hasConnector can answer without searching the list.
 */
#include "Core/LoopConnector.h"

LoopConnector* LoopConnector::create() {
    return engine::autoreleasedOrNull(new LoopConnector(), true);
}

void LoopConnector::addConnector(SIDES side) {
    sides_.push_back(side);
    mask_ |= 1u << side;
}

void LoopConnector::removeAll() {
    sides_.clear();
    mask_ = 0;
}

void LoopConnector::rotate() {
    mask_ = 0;
    for (SIDES& side : sides_) {
        side = sideTurnedClockwise(side);
        mask_ |= 1u << side;
    }
}

bool LoopConnector::hasConnector(SIDES side) const {
    return side >= SIDE_TOP && side <= SIDE_LEFT && (mask_ & (1u << side)) != 0;
}
