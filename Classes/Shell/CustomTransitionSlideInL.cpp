/*
 * Builds the slide transition, reporting failure as null, and puts the incoming scene on top only
 * once initialisation has succeeded.
 */
#include "Shell/CustomTransitionSlideInL.h"

CustomTransitionSlideInL* CustomTransitionSlideInL::create(float duration, engine::Scene* scene) {
    auto* transition = new CustomTransitionSlideInL();
    if (!transition->initWithDuration(duration, scene)) {
        return engine::autoreleasedOrNull(transition, false);
    }
    transition->setIncomingOnTop(true);
    return engine::autoreleasedOrNull(transition, true);
}
