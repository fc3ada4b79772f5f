#pragma once

namespace aoday {

// The player's answer on the banner; the numbers are those the server report uses.
enum ACTION { ACTION_YES = 1, ACTION_NO = 2 };

enum TRANSITION_TYPE { TRANSITION_FADE = 1, TRANSITION_ELASTIC_ZOOM = 2 };

// Where the yes and no buttons stand under the picture.
enum UI_BUTTON_POS { BUTTONS_YES_NO = 0, BUTTONS_NO_YES = 1, BUTTONS_NO_ON_TOP = 2 };

} // namespace aoday

namespace HTTP_USER_ACTION {

enum SELECT { YES = 1, NO = 2 };

} // namespace HTTP_USER_ACTION
