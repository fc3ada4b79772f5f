#pragma once

// The counter or flag that a level update changes.
namespace LEVEL_UPDATE {

enum PARAM : int { NONE = 0, PLAYED = 1, FAVOURITED = 2, LIKED = 3, SHOW_NAME = 4 };

// The body key of a parameter; null for NONE and values outside 1 to 4.
inline const char* bodyKeyFor(int param) {
    switch (param) {
    case PLAYED:
        return "played";
    case FAVOURITED:
        return "favourited";
    case LIKED:
        return "liked";
    case SHOW_NAME:
        return "show_name";
    default:
        return nullptr;
    }
}

} // namespace LEVEL_UPDATE
