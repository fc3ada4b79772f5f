#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// One finger on the screen. Ids start at 0: the first finger down gets the lowest free id.
// Locations are in world points (y up).
class Touch : public Ref {
public:
    Touch(int id, Vec2 location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location);

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace engine
