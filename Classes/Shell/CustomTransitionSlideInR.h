#pragma once

#include "Shell/CustomSlideTransition.h"

#include "engine/TransitionSlideIn.h"

// Slides the new scene in from the right (both scenes move left), telling its delegate.
class CustomTransitionSlideInR : public CustomSlideTransition<engine::TransitionSlideInFromRight> {
public:
    // Autoreleased; null without a scene.
    static CustomTransitionSlideInR* create(float duration, engine::Scene* scene);

private:
    CustomTransitionSlideInR() = default;
};
