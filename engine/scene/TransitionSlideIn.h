#pragma once

#include "engine/TransitionScene.h"

namespace engine {

class FiniteTimeAction;

// The incoming scene slides in from one side while the outgoing one slides out at the
// other. Both scenes move by the action `createSlideAction` returns; the transition asks
// for it once per scene, first for the incoming scene, then for the outgoing one (when
// there is one), and ends when the incoming scene's action ends.
class TransitionSlideIn : public TransitionScene {
protected:
    // +1 when the scenes move right (incoming from the left), -1 when they move left.
    explicit TransitionSlideIn(float direction) : direction_(direction) {}
    void startTransition() override;
    // Autoreleased. The default moves by one screen width in the slide direction over
    // the duration, easing out.
    virtual FiniteTimeAction* createSlideAction();
    float getDirection() const { return direction_; }

private:
    float direction_;
};

class TransitionSlideInFromRight : public TransitionSlideIn {
public:
    static TransitionSlideInFromRight* create(float duration, Scene* incoming);

protected:
    TransitionSlideInFromRight() : TransitionSlideIn(-1) {}
};

class TransitionSlideInFromLeft : public TransitionSlideIn {
public:
    static TransitionSlideInFromLeft* create(float duration, Scene* incoming);

protected:
    TransitionSlideInFromLeft() : TransitionSlideIn(1) {}
};

} // namespace engine
