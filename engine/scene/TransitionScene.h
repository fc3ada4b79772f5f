#pragma once

#include "engine/Scene.h"

namespace engine {

class Action;

// Shows the change from the running (outgoing) scene to an incoming one. While it runs
// both scenes are drawn and input is off. The incoming scene enters when the transition
// starts, before the outgoing one hears that its exit starts; at the end the incoming
// one hears that its transition finished, then the outgoing one exits. The base class
// cuts over after its duration; subclasses move the scenes.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    ~TransitionScene() override;
    // False when there is no incoming scene.
    virtual bool initWithDuration(float duration, Scene* incoming);

    Scene* getIncomingScene() const { return incoming_; }
    // Null until the director starts the transition.
    Scene* getOutgoingScene() const { return outgoing_; }
    float getDuration() const { return duration_; }
    // Which scene is drawn above the other; the outgoing one by default.
    void setIncomingOnTop(bool onTop) { incomingOnTop_ = onTop; }
    bool isIncomingOnTop() const { return incomingOnTop_; }

    // Set by the director as the transition starts.
    void setOutgoingScene(Scene* outgoing, bool cleanupOutgoing);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               InheritedTint inherited) override;

protected:
    TransitionScene() = default;
    // Starts the show once both scenes are in place; it must lead to finish().
    virtual void startTransition();
    // Runs `action` on `scene` for the transition; stopped if the transition is cut short.
    void runOnScene(Scene* scene, Action* action);
    void finish();

private:
    void stopMovements();

    Scene* incoming_ = nullptr;
    Scene* outgoing_ = nullptr;
    float duration_ = 0;
    bool cleanupOutgoing_ = false;
    bool incomingOnTop_ = false;
    bool finished_ = false;
    bool inputSuspended_ = false;
    Action* incomingAction_ = nullptr;
    Action* outgoingAction_ = nullptr;
};

} // namespace engine
