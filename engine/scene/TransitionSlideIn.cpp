/*
 * Implements the sliding transitions by moving both scenes the same distance in the same
 * direction. The subclasses differ just in the sign of the direction.
 */
#include "engine/TransitionSlideIn.h"

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/MoveActions.h"

namespace engine {

void TransitionSlideIn::startTransition() {
    float width = Director::getInstance().getVisibleSize().width;
    Scene* incoming = getIncomingScene();
    // Starts one screen width off, against the direction of movement: with direction -1 and width
    // 800 the scene starts at x = 800, and moving by -800 brings it to 0.
    incoming->setPosition(-direction_ * width, 0);
    FiniteTimeAction* incomingSlide = createSlideAction();
    // The base version isn't called, so no timer is scheduled and this callback after the slide is
    // what ends the transition.
    runOnScene(incoming,
               Sequence::create({incomingSlide, CallFunction::create([this] { finish(); })}));
    if (Scene* outgoing = getOutgoingScene()) {
        runOnScene(outgoing, createSlideAction());
    }
}

FiniteTimeAction* TransitionSlideIn::createSlideAction() {
    float width = Director::getInstance().getVisibleSize().width;
    return EaseOut::create(MoveBy::create(getDuration(), Vec2(direction_ * width, 0)), 2);
}

TransitionSlideInFromRight* TransitionSlideInFromRight::create(float duration, Scene* incoming) {
    auto* transition = new TransitionSlideInFromRight();
    return autoreleasedOrNull(transition, transition->initWithDuration(duration, incoming));
}

TransitionSlideInFromLeft* TransitionSlideInFromLeft::create(float duration, Scene* incoming) {
    auto* transition = new TransitionSlideInFromLeft();
    return autoreleasedOrNull(transition, transition->initWithDuration(duration, incoming));
}

} // namespace engine
