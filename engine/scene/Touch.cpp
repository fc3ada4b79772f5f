/*
 * Starts all three locations at one point; each move shifts the current one into previous.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, Vec2 location)
    : id_(id), location_(location), previous_(location), start_(location) {}

void Touch::moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
}

} // namespace engine
