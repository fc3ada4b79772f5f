#pragma once

// The menu state of the game screens.
enum LUM_STATE : int {
    LUM_STATE_NONE = 0,
    LUM_STATE_MENU_OPEN = 4,
    LUM_STATE_PLAYING = 5,
    LUM_STATE_LOADING = 9,
    LUM_STATE_INTRO = 10,
};
