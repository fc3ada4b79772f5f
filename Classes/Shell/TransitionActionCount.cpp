/*
 * Tries a cast to one slide class after the other; a null transition fails both casts and so gives
 * 0 as well.
 */
#include "Shell/TransitionActionCount.h"

#include "Shell/CustomTransitionSlideInL.h"
#include "Shell/CustomTransitionSlideInR.h"

int transitionActionCount(engine::TransitionScene* transition) {
    if (auto* right = dynamic_cast<CustomTransitionSlideInR*>(transition)) {
        return right->getActionCount();
    }
    if (auto* left = dynamic_cast<CustomTransitionSlideInL*>(transition)) {
        return left->getActionCount();
    }
    return 0;
}
