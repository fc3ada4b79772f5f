#pragma once

#include "support/OnlineScreenTest.h"

#include "Board/BoardLayer.h"
#include "Board/LoopTile.h"
#include "Core/LoopTypes.h"
#include "Creator/LevelCreateComposer.h"

// A creator screen on a 720 x 1280 device (or the one given), offline unless a test says
// otherwise, with the composer's drawing by taps.
class CreatorTest : public OnlineScreenTest {
protected:
    explicit CreatorTest(int width = 720, int height = 1280) : OnlineScreenTest(width, height) {}

    // The first palette tile drawing the shape.
    static LoopTile* paletteTile(LevelCreateComposer* composer, LoopShape shape) {
        for (LoopTile* tile : composer->getBoardBottom()->getTiles()) {
            if (shapeOf(tile->getType()) == shape) {
                return tile;
            }
        }
        return nullptr;
    }

    static LoopTile* cell(LevelCreateComposer* composer, int column, int row) {
        return composer->getBoardTop()->tileAt({column, row});
    }

    // Taps a placed tile until it shows the open sides (a mask, bit s for side s).
    void turnUntil(LevelCreateComposer* composer, LoopTile* tile, unsigned sides) {
        for (int turns = 0; turns < 4; ++turns) {
            if (openSideMask(tile->getType(), tile->getSettledQuarterTurns()) == sides) {
                return;
            }
            tap(tile);
            driver.advance(0.2f);
        }
        (void)composer;
        FAIL() << "the tile never showed the sides";
    }

    // Picks the corner and draws a closed 2 x 2 square at the top left, by taps.
    void drawSquare(LevelCreateComposer* composer) {
        tap(paletteTile(composer, LoopShape::Corner));
        const struct {
            int column;
            int row;
            unsigned sides;
        } corners[] = {
            {0, 0, RIGHT | BOTTOM}, {1, 0, BOTTOM | LEFT}, {0, 1, TOP | RIGHT}, {1, 1, TOP | LEFT}};
        for (const auto& corner : corners) {
            LoopTile* tile = cell(composer, corner.column, corner.row);
            tap(tile);
            driver.advance(0.2f);
            turnUntil(composer, tile, corner.sides);
        }
    }

    static constexpr unsigned TOP = 1u << SIDE_TOP;
    static constexpr unsigned RIGHT = 1u << SIDE_RIGHT;
    static constexpr unsigned BOTTOM = 1u << SIDE_BOTTOM;
    static constexpr unsigned LEFT = 1u << SIDE_LEFT;
};
