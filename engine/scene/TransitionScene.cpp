/*
 * Runs the change between two scenes as a scene of its own that holds references to both. The
 * director hands over the outgoing scene before onEnter, which suspends input, enters the incoming
 * scene and calls startTransition. That has to lead to finish, which tells the director, and
 * onExit then settles both scenes and resumes input.
 */
#include "engine/TransitionScene.h"

#include "engine/Action.h"
#include "engine/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    return autoreleasedOrNull(transition, transition->initWithDuration(duration, incoming));
}

TransitionScene::~TransitionScene() {
    // Must come before the references are dropped, since stopping an action goes through the scene
    // it runs on.
    stopMovements();
    assignRetained(incoming_, static_cast<Scene*>(nullptr));
    assignRetained(outgoing_, static_cast<Scene*>(nullptr));
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (incoming == nullptr || !Scene::init()) {
        return false;
    }
    duration_ = duration < 0 ? 0 : duration;
    assignRetained(incoming_, incoming);
    return true;
}

void TransitionScene::setOutgoingScene(Scene* outgoing, bool cleanupOutgoing) {
    // When both are the same scene it is stored as null, otherwise it would be drawn twice and get
    // onExit straight after its transition finished.
    assignRetained(outgoing_, outgoing == incoming_ ? nullptr : outgoing);
    cleanupOutgoing_ = cleanupOutgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance().getInputDispatcher().suspend();
    inputSuspended_ = true;
    incoming_->onEnter();
    if (outgoing_ != nullptr) {
        outgoing_->onExitTransitionDidStart();
    }
    startTransition();
}

void TransitionScene::startTransition() {
    scheduleOnce([this](float) { finish(); }, duration_, "transition.finish");
}

void TransitionScene::runOnScene(Scene* scene, Action* action) {
    if (scene == nullptr || action == nullptr) {
        return;
    }
    // There is one slot per scene, so stopMovements reaches just the latest action given to each.
    Action*& slot = scene == incoming_ ? incomingAction_ : outgoingAction_;
    assignRetained(slot, action);
    scene->runAction(action);
}

void TransitionScene::finish() {
    // Lets the director hear of the end once, however many times finish is called.
    if (finished_) {
        return;
    }
    finished_ = true;
    Director::getInstance().transitionDidEnd(this);
}

void TransitionScene::stopMovements() {
    if (incomingAction_ != nullptr) {
        incoming_->stopAction(incomingAction_);
        assignRetained(incomingAction_, static_cast<Action*>(nullptr));
    }
    if (outgoingAction_ != nullptr) {
        outgoing_->stopAction(outgoingAction_);
        assignRetained(outgoingAction_, static_cast<Action*>(nullptr));
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Actions stop before the positions are reset, or a running one could move a scene away from
    // zero again.
    stopMovements();
    incoming_->setPosition(Vec2::ZERO);
    if (inputSuspended_) {
        Director::getInstance().getInputDispatcher().resume();
        inputSuspended_ = false;
    }
    incoming_->onEnterTransitionDidFinish();
    if (outgoing_ != nullptr) {
        outgoing_->setPosition(Vec2::ZERO);
        outgoing_->onExit();
        if (cleanupOutgoing_) {
            outgoing_->cleanup();
        }
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                            InheritedTint inherited) {
    if (!isVisible()) {
        return;
    }
    Scene* below = incomingOnTop_ ? outgoing_ : incoming_;
    Scene* above = incomingOnTop_ ? incoming_ : outgoing_;
    if (below != nullptr) {
        below->visit(renderer, parentToWorld, inherited);
    }
    if (above != nullptr) {
        above->visit(renderer, parentToWorld, inherited);
    }
}

} // namespace engine
