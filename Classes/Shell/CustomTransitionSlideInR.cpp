/*
 * Builds the slide transition in one step and leaves the base's drawing order of the scenes
 * untouched.
 */
#include "Shell/CustomTransitionSlideInR.h"

CustomTransitionSlideInR* CustomTransitionSlideInR::create(float duration, engine::Scene* scene) {
    auto* transition = new CustomTransitionSlideInR();
    return engine::autoreleasedOrNull(transition, transition->initWithDuration(duration, scene));
}
