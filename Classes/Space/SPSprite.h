#pragma once

#include "engine/Action.h"
#include "engine/Sprite.h"

#include <string>

// The toolkit's sprite: the base of every game object drawn from one picture.
class SPSprite : public engine::Sprite {
public:
    // Plain, with no picture; null when initialisation fails.
    static SPSprite* create();
    // Null when the picture cannot be loaded.
    static SPSprite* create(const std::string& file);

    // Runs a clone of the action on every child and, when asked, one on the sprite itself.
    void doForAll(engine::Action* action, bool includeSelf);
    // Centres the sprite in its parent; nothing without a parent.
    void setPositionCenter();

protected:
    SPSprite() = default;
};
