#pragma once

#include "Core/PuzzleBoard.h"

#include "engine/Vec2.h"

#include <functional>
#include <utility>

class BoardLayer;
class LoopTile;

// The puzzle of one board being played and its tap rule: a tap turns the puzzle's cell
// first, and the tile only animates to the turns the puzzle gives it. When a tap's turn has
// ended (LoopTile::TURN_SECONDS later) the puzzle is tested, and a solved one is handed to
// the screen once per laid-out level. The board's own layout (a new level, shuffles, the
// composer's edits) is noted from the tiles as they change.
class BoardSession {
public:
    explicit BoardSession(BoardLayer& board) : board_(board) {}
    BoardSession(const BoardSession&) = delete;
    BoardSession& operator=(const BoardSession&) = delete;

    const PuzzleBoard& getPuzzle() const { return puzzle_; }
    bool isSolved() const { return puzzle_.isSolved(); }

    // Runs once the turn that leaves the puzzle solved has ended.
    void setSolvedHandler(std::function<void()> handler) { solvedHandler_ = std::move(handler); }
    // Runs whenever a tap's turn has ended.
    void setTurnEndedHandler(std::function<void(LoopTile*)> handler) {
        turnEndedHandler_ = std::move(handler);
    }

    // The tile under a touch in screen space, turned; null when there is none.
    LoopTile* tap(engine::Vec2 location);
    // A quarter turn of the tile, clockwise.
    void turn(LoopTile* tile);

    // For the board: an empty puzzle of the new size, and a tile that changed on its own.
    void reset(int columns, int rows);
    void noteTile(const LoopTile& tile);

private:
    void turnEnded(LoopTile* tile);

    BoardLayer& board_;
    PuzzleBoard puzzle_;
    std::function<void()> solvedHandler_;
    std::function<void(LoopTile*)> turnEndedHandler_;
    bool turning_ = false;
    bool handedOver_ = false;
};
