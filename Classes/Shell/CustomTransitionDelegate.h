#pragma once

namespace engine {
class TransitionScene;
}

// Told when each half of a custom slide transition starts and ends. A transition has two
// halves (the incoming and the outgoing scene), so each operation is heard twice; a
// delegate acts once the transition's action count has reached 2.
class CustomTransitionDelegate {
public:
    virtual ~CustomTransitionDelegate() = default;
    virtual void customTransitionDidFinished(engine::TransitionScene*) {}
    virtual void customTransitionWillStart(engine::TransitionScene*) {}
};
