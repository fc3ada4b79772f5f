#pragma once

#include "Board/ColorTheme.h"

class BoardLayer;
class LumLayer;

// The finish the one-board screens share (tutorial and quick play): the completion counted
// for the session, the completion sound, the complete overlay without buttons over the
// screen in the level's colour, and the board raised in its completed look.
class BoardCompletion {
public:
    static constexpr int OVERLAY_Z = 1010;
    static constexpr int BOARD_Z = 1020;

    static void present(LumLayer* screen, BoardLayer* board, LUM_COLOR color, int overlayTag);
};
