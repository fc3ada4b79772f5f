#pragma once

#include "engine/KeyCode.h"
#include "engine/Vec2.h"

namespace engine {

class Scene;

// Drives the director without a window: frames of a fixed time step, touches and keys
// injected as the host would send them. Tests use it instead of sleeping.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameSeconds = 1.0f / 60);

    float getFrameSeconds() const { return frameSeconds_; }
    void step(int frames = 1);
    // Whole frames until at least `seconds` more have passed.
    void advance(float seconds);

    // `finger` is the host's finger number; the engine gives touch ids from 0.
    void touchBegan(Vec2 location, int finger = 0);
    void touchMoved(Vec2 location, int finger = 0);
    void touchEnded(Vec2 location, int finger = 0);
    void touchCancelled(Vec2 location, int finger = 0);
    // Began and ended at the same place, without a frame between.
    void tap(Vec2 location, int finger = 0);

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Pressed, then released.
    void pressKey(KeyCode key);

    Scene* getRunningScene() const;

private:
    float frameSeconds_;
};

} // namespace engine
