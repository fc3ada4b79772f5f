/*
 * Keeps a list of connected sides that can be added, cleared, searched and turned clockwise
 * together; a side added twice is stored twice, which does not change what the search finds.
 */
#include "LoopConnector.h"

#include <algorithm>

LoopConnector* LoopConnector::create() {
    return engine::autoreleasedOrNull(new LoopConnector(), true);
}

void LoopConnector::addConnector(SIDES side) {
    sides_.push_back(side);
}

void LoopConnector::removeAll() {
    sides_.clear();
}

void LoopConnector::rotate() {
    for (SIDES& side : sides_) {
        side = sideTurnedClockwise(side);
    }
}

bool LoopConnector::hasConnector(SIDES side) const {
    return std::find(sides_.begin(), sides_.end(), side) != sides_.end();
}
