#pragma once

#include "engine/ActionManager.h"
#include "engine/InputDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Renderer;
class Scene;
class TransitionScene;

// Runs the frames and the stack of scenes. One per process (getInstance); main thread
// only. Screen points equal the window's pixels: the host sets the frame size, which is
// also the visible size, and the content scale factor (picture pixels per point).
class Director {
public:
    // Builds the transition that shows `previous` when a scene is popped.
    using TransitionFactory = std::function<Scene*(Scene* previous)>;

    static Director& getInstance();

    // Scene stack. Changes take effect at the next frame's scene switch; a transition
    // scene shows its incoming scene when it ends. One change at a time: a change asked
    // while a transition runs, or after another one in the same frame, is dropped (false),
    // so two taps handled in one frame open one screen.
    bool runWithScene(Scene* scene);
    bool replaceScene(Scene* scene);
    bool pushScene(Scene* scene);
    // Pops the running scene; with the stack empty the director runs nothing.
    bool popScene();
    // Pops and shows the previous scene through the transition the factory makes of it.
    bool popScene(const TransitionFactory& makeTransition);
    // Pops every scene above `target` (a scene of the stack) and shows it through the
    // transition, or at once when the factory is empty.
    bool popToScene(Scene* target, const TransitionFactory& makeTransition);
    // Whether a change asked now would be taken.
    bool acceptsSceneChange() const;

    // While one lives, the changes asked count as one: the first decides, the others follow
    // it (a replace and a push that together lead to one screen).
    class ChangeGroup {
    public:
        ChangeGroup();
        ~ChangeGroup();
        ChangeGroup(const ChangeGroup&) = delete;
        ChangeGroup& operator=(const ChangeGroup&) = delete;
    };
    Scene* getRunningScene() const { return running_; }
    const std::vector<Scene*>& getSceneStack() const { return stack_; }

    // One frame of `dt` seconds: main-thread tasks, actions, timers, the scene switch,
    // drawing through the installed renderer, then the autorelease pool. While the
    // animation is stopped only the pool is drained.
    void runFrame(float dt);
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frameCount_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // The program asks to end (the player chose to leave); the host stops after the frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setFrameSize(Size size) { frameSize_ = size; }
    Size getFrameSize() const { return frameSize_; }
    // Whether the host has given the director a screen yet.
    bool hasView() const { return frameSize_.width > 0 && frameSize_.height > 0; }
    Size getVisibleSize() const { return frameSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // A point of the window (y down from the top-left corner) in world points (y up).
    Vec2 windowToWorld(Vec2 windowPoint) const {
        return {windowPoint.x, frameSize_.height - windowPoint.y};
    }
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    InputDispatcher& getInputDispatcher() { return input_; }
    // All touch input off and on (touches in progress are cancelled).
    void setTouchEnabled(bool enabled) { input_.setTouchEnabled(enabled); }
    bool isTouchEnabled() const { return input_.isTouchEnabled(); }

    // Not owned; null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // When set, a frame that would look like the one drawn last is not drawn again (a
    // window keeps showing it); `redrawNextFrame` draws the next one anyway.
    void setSkipsUnchangedFrames(bool skips) { skipsUnchangedFrames_ = skips; }
    void redrawNextFrame() { redrawAsked_ = true; }
    uint64_t getDrawnFrameCount() const { return drawnFrames_; }
    // Nothing moves by itself: no action runs, no scene is switching, no task waits for the
    // main thread. Only input or a timer can change the picture.
    bool isResting() const;
    double secondsUntilNextTimer() const { return scheduler_.secondsUntilNextTimer(); }

    // Called by a transition scene when its movement is over.
    void transitionDidEnd(TransitionScene* transition);

    // Back to the state of a new process: every scene ended and released, actions, timers
    // and listeners gone, caches emptied, settings at their defaults, the pool drained.
    // Installed hooks (renderer, texture loader, text rasteriser) stay.
    void reset();

private:
    Director() = default;

    void setNext(Scene* scene, bool cleanupRunning);
    bool takeChange();
    void switchScene();
    void settleTransition();
    void leaveRunning(Scene* next);
    void releaseStack();
    void draw();

    std::vector<Scene*> stack_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool switchPending_ = false;
    bool cleanupRunning_ = false;
    // A scene was left: its pictures are freed once no transition runs.
    bool sceneLeft_ = false;
    int groupDepth_ = 0;
    // -1 no change asked yet in the open group, 0 its first was dropped, 1 taken.
    int groupVerdict_ = -1;

    Scheduler scheduler_;
    ActionManager actionManager_;
    InputDispatcher input_;
    Renderer* renderer_ = nullptr;
    bool skipsUnchangedFrames_ = false;
    bool redrawAsked_ = true;
    uint64_t lastDrawnFingerprint_ = 0;
    uint64_t drawnFrames_ = 0;

    double totalTime_ = 0;
    uint64_t frameCount_ = 0;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    Size frameSize_;
    float contentScaleFactor_ = 1;
};

} // namespace engine
