/*
 * Keeps a stack of retained scenes and runs one of them frame by frame. A change request passes
 * takeChange, edits the stack at once and leaves the scene to show in next_ through setNext;
 * switchScene carries it out later in runFrame. The stack, next_ and running_ each hold their own
 * reference, so a popped scene lives on until the switch lets it go. A transition takes a stack
 * slot until transitionDidEnd or settleTransition puts its incoming scene there.
 */
#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/FrameFingerprint.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TaskQueue.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

#include <algorithm>

namespace engine {

namespace {
// A null scene gives null, so callers can pass running_ without testing it first.
TransitionScene* asTransition(Scene* scene) {
    return dynamic_cast<TransitionScene*>(scene);
}
} // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes released during exit still reach it.
    static Director* director = new Director();
    return *director;
}

Director::ChangeGroup::ChangeGroup() {
    Director& director = getInstance();
    // Only the outermost group clears the verdict; a nested group shares the one already reached.
    if (director.groupDepth_++ == 0) {
        director.groupVerdict_ = -1;
    }
}

Director::ChangeGroup::~ChangeGroup() {
    --getInstance().groupDepth_;
}

bool Director::acceptsSceneChange() const {
    // The stored verdict must come before the pending test. In a group that replaces and then
    // pushes, the replace sets switchPending_, which alone would refuse the push; the verdict 1
    // lets it through.
    if (groupDepth_ > 0 && groupVerdict_ >= 0) {
        return groupVerdict_ == 1;
    }
    TransitionScene* transition = asTransition(running_);
    return !switchPending_ && (transition == nullptr || transition->isFinished());
}

// Every change asked from outside passes here once.
bool Director::takeChange() {
    bool taken = acceptsSceneChange();
    if (groupDepth_ > 0) {
        groupVerdict_ = taken ? 1 : 0;
    }
    return taken;
}

bool Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return false;
    }
    if (!stack_.empty() || running_ != nullptr) {
        return replaceScene(scene);
    }
    if (!takeChange()) {
        return false;
    }
    scene->retain();
    stack_.push_back(scene);
    setNext(scene, false);
    return true;
}

bool Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return false;
    }
    if (stack_.empty()) {
        return runWithScene(scene);
    }
    if (!takeChange()) {
        return false;
    }
    // Retained before the old top is released, so replacing the top with itself never leaves the
    // scene without a reference.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    setNext(scene, true);
    return true;
}

bool Director::pushScene(Scene* scene) {
    if (scene == nullptr || !takeChange()) {
        return false;
    }
    scene->retain();
    stack_.push_back(scene);
    // The covered scene stays in the stack to be shown again later, so it is exited without
    // cleanup.
    setNext(scene, false);
    return true;
}

bool Director::popScene() {
    if (stack_.empty() || !takeChange()) {
        return false;
    }
    stack_.back()->release();
    stack_.pop_back();
    // The stack has given up its reference, but running_ still holds the scene until the switch.
    // With nothing left below, null is queued and the director then runs no scene.
    setNext(stack_.empty() ? nullptr : stack_.back(), true);
    return true;
}

bool Director::popScene(const TransitionFactory& makeTransition) {
    // With fewer than two scenes there is no previous one to build a transition for, so the
    // factory is not called.
    if (stack_.size() < 2) {
        return popScene();
    }
    return popToScene(stack_[stack_.size() - 2], makeTransition);
}

bool Director::popToScene(Scene* target, const TransitionFactory& makeTransition) {
    auto found = std::find(stack_.begin(), stack_.end(), target);
    if (found == stack_.end() || !takeChange()) {
        return false;
    }
    // The search above guarantees that this loop ends. With A, B, C in the stack and A as target,
    // C and B are released and A is left on top.
    while (stack_.back() != target) {
        stack_.back()->release();
        stack_.pop_back();
    }
    Scene* shown = makeTransition ? makeTransition(target) : target;
    if (shown == nullptr) {
        shown = target;
    }
    // The slot's reference moves from the target to the transition, which stands in for it until
    // the transition ends. A factory that returns null falls back to showing the target directly.
    if (shown != target) {
        shown->retain();
        target->release();
        stack_.back() = shown;
    }
    setNext(shown, true);
    return true;
}

// A later call before the switch overrides an earlier one. In a group that replaces with B and
// then pushes C, the director goes straight to C, and B waits in the stack without having been
// entered.
void Director::setNext(Scene* scene, bool cleanupRunning) {
    assignRetained(next_, scene);
    switchPending_ = true;
    cleanupRunning_ = cleanupRunning;
}

void Director::transitionDidEnd(TransitionScene* transition) {
    Scene* incoming = transition->getIncomingScene();
    auto found = std::find(stack_.begin(), stack_.end(), transition);
    if (found != stack_.end()) {
        // Retained first, because releasing the transition may drop the last other reference to
        // its incoming scene.
        incoming->retain();
        (*found)->release();
        *found = incoming;
    }
    // A different scene already waiting in next_ is left alone. No cleanup is asked for, since
    // switchScene ends the transition through settleTransition, which cleans it up itself.
    if (running_ == transition && (!switchPending_ || next_ == transition)) {
        setNext(incoming, false);
    }
}

void Director::runFrame(float dt) {
    if (animating_) {
        // A negative step counts as zero, so the total time never runs backwards.
        dt = std::max(dt, 0.0f);
        mainThreadQueue().drain();
        totalTime_ += dt;
        ++frameCount_;
        actionManager_.update(dt);
        scheduler_.update(dt);
        // Placed after actions and timers and before drawing, so a change they ask for is already
        // visible in this frame.
        switchScene();
        if (renderer_ != nullptr && running_ != nullptr) {
            draw();
        }
    }
    AutoreleasePool::shared().drain();
    // Comes after the drain, so that objects the pool was keeping alive no longer hold on to
    // textures when the unused ones are removed.
    if (sceneLeft_ && asTransition(running_) == nullptr) {
        // The large pictures of a screen left behind go with it; a screen met again loads them
        // again.
        sceneLeft_ = false;
        TextureCache::getInstance().removeUnusedTextures();
    }
}

void Director::draw() {
    if (skipsUnchangedFrames_) {
        // A frame that gets drawn is visited twice, once for the hash and once for the renderer. A
        // requested redraw stores its hash too, so an identical frame after it is skipped again.
        FrameFingerprint fingerprint;
        running_->visit(fingerprint);
        if (!redrawAsked_ && fingerprint.value() == lastDrawnFingerprint_) {
            return;
        }
        lastDrawnFingerprint_ = fingerprint.value();
    }
    redrawAsked_ = false;
    ++drawnFrames_;
    renderer_->beginFrame();
    running_->visit(*renderer_);
    renderer_->endFrame();
}

bool Director::isResting() const {
    return !switchPending_ && asTransition(running_) == nullptr &&
           !actionManager_.hasRunningActions() && mainThreadQueue().pending() == 0;
}

void Director::switchScene() {
    if (!switchPending_) {
        return;
    }
    // Cleared before any scene callback runs, so a change asked for in onExit or in a plain
    // scene's onEnter is queued for the next frame instead of being refused.
    switchPending_ = false;
    Scene* next = next_; // takes over the reference next_ held
    next_ = nullptr;
    if (asTransition(running_) != nullptr) {
        settleTransition();
    }
    // Settling a transition often makes the requested scene the running one already. The reference
    // taken from next_ is then surplus, and onEnter must not be called again.
    if (next == running_) {
        if (next != nullptr) {
            next->release();
        }
        return;
    }
    if (running_ != nullptr) {
        leaveRunning(next);
        sceneLeft_ = true;
    }
    running_ = next;
    if (running_ != nullptr) {
        running_->onEnter();
        // A plain scene has no movement to wait for, so both calls come together; for a transition
        // the second is not made here.
        if (asTransition(running_) == nullptr) {
            running_->onEnterTransitionDidFinish();
        }
    }
}

// Ends the running transition at once: its incoming scene becomes the running one.
void Director::settleTransition() {
    TransitionScene* transition = asTransition(running_);
    Scene* incoming = transition->getIncomingScene();
    // This reference becomes running_'s own; the stack slot, if the transition still has one,
    // takes another below.
    incoming->retain();
    auto found = std::find(stack_.begin(), stack_.end(), transition);
    if (found != stack_.end()) {
        incoming->retain();
        (*found)->release();
        *found = incoming;
    }
    transition->onExitTransitionDidStart();
    transition->onExit();
    transition->cleanup();
    transition->release();
    running_ = incoming;
}

void Director::leaveRunning(Scene* next) {
    if (TransitionScene* transition = asTransition(next)) {
        // Exit and cleanup are not called here when a transition comes in. It receives the old
        // scene and the cleanup choice before running_ drops its reference.
        transition->setOutgoingScene(running_, cleanupRunning_);
    } else {
        running_->onExitTransitionDidStart();
        running_->onExit();
        if (cleanupRunning_) {
            running_->cleanup();
        }
    }
    running_->release();
    running_ = nullptr;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        animationInterval_ = seconds;
    }
}

// Zero, negative and NaN values leave the current factor in place.
void Director::setContentScaleFactor(float scale) {
    if (scale > 0) {
        contentScaleFactor_ = scale;
    }
}

void Director::releaseStack() {
    for (Scene* scene : stack_) {
        scene->release();
    }
    stack_.clear();
}

void Director::reset() {
    switchPending_ = false;
    assignRetained(next_, static_cast<Scene*>(nullptr));
    if (asTransition(running_) != nullptr) {
        settleTransition();
    }
    // Scenes end before the actions, timers, input and caches are cleared, because their exit
    // callbacks may still use them.
    if (running_ != nullptr) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    releaseStack();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    input_.reset();
    TextureCache::getInstance().removeAllTextures();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    // Releasing may autorelease more; a few rounds empty the pool.
    for (int round = 0; round < 8 && AutoreleasePool::shared().size() > 0; ++round) {
        AutoreleasePool::shared().drain();
    }
    totalTime_ = 0;
    frameCount_ = 0;
    animationInterval_ = 1.0 / 60;
    animating_ = true;
    endRequested_ = false;
    skipsUnchangedFrames_ = false;
    // The last fingerprint is kept, so this flag makes sure the next frame is drawn even if it
    // hashes to the same value.
    redrawAsked_ = true;
    drawnFrames_ = 0;
    frameSize_ = Size::ZERO;
    contentScaleFactor_ = 1;
}

} // namespace engine
