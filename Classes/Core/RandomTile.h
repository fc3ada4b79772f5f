#pragma once

#include "Core/LoopTypes.h"

#include <vector>

// One cell of a level under construction by the generator.
struct RandomTile {
    explicit RandomTile(ColumnRow cellAddress);

    LOOP_TILE type = LOOP_TILE_NOT_SET;
    ColumnRow address;
    // Sides a line crosses, in the order they were decided.
    std::vector<SIDES> connectors;
    // Start rotation in degrees: 0, 90, 180 or 270.
    int rotation = 0;
};
