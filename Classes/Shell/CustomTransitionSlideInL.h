#pragma once

#include "Shell/CustomSlideTransition.h"

#include "engine/TransitionSlideIn.h"

// Slides the new scene in from the left (both scenes move right), drawn above the old
// one, telling its delegate. Used to go back.
class CustomTransitionSlideInL : public CustomSlideTransition<engine::TransitionSlideInFromLeft> {
public:
    // Autoreleased; null without a scene.
    static CustomTransitionSlideInL* create(float duration, engine::Scene* scene);

private:
    CustomTransitionSlideInL() = default;
};
