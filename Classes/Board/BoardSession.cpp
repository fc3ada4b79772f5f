/*
 * Applies a tap to the puzzle before the picture moves: `tap` finds the tile, `turn` advances its
 * cell and starts the animation, and `turnEnded` tests the puzzle once that animation reports
 * back. A new level goes through `reset`, which also lets the solved handler run again.
 */
#include "Board/BoardSession.h"

#include "Board/BoardLayer.h"
#include "Board/LoopTile.h"

namespace {

constexpr int TURN_DEGREES = 90;

} // namespace

LoopTile* BoardSession::tap(engine::Vec2 location) {
    LoopTile* tile = board_.touchTile(location);
    if (tile != nullptr) {
        turn(tile);
    }
    return tile;
}

void BoardSession::turn(LoopTile* tile) {
    const ColumnRow address = tile->getAddress();
    puzzle_.turn(address);
    const int wanted = puzzle_.contains(address) ? puzzle_.cellAt(address).quarterTurns
                                                 : tile->getSettledQuarterTurns() + 1;
    // The second modulo brings a negative difference into 0 to 3: a tile settled at 4 whose cell
    // is at 1 gives -3, then 1, so it turns 90 degrees.
    const int quarters = ((wanted - tile->getSettledQuarterTurns()) % 4 + 4) % 4;
    tile->setReceiverCallback([this, tile](engine::Ref*, int) { turnEnded(tile); });
    // The tile's own report of its new sides would only repeat the puzzle's.
    turning_ = true;
    tile->rotateBy(quarters * TURN_DEGREES, true);
    turning_ = false;
}

void BoardSession::turnEnded(LoopTile* tile) {
    if (turnEndedHandler_) {
        turnEndedHandler_(tile);
    }
    if (!handedOver_ && puzzle_.isSolved() && solvedHandler_) {
        // Set before the call, so a `reset` made inside the handler is not overwritten.
        handedOver_ = true;
        solvedHandler_();
    }
}

void BoardSession::reset(int columns, int rows) {
    puzzle_.reset(columns, rows);
    handedOver_ = false;
}

void BoardSession::noteTile(const LoopTile& tile) {
    if (!turning_) {
        puzzle_.place(tile.getAddress(), tile.getType(), tile.getSettledQuarterTurns());
    }
}
