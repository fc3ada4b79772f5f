/*
 * Runs the shared Director by hand: time passes only through step() and advance(), which call
 * runFrame() with the fixed frameSeconds_. Touches and keys go straight to the director's
 * InputDispatcher, so they take no frame time.
 */
#include "engine/HeadlessDriver.h"

#include "engine/Director.h"

#include <cmath>

namespace engine {

namespace {
InputDispatcher& input() {
    return Director::getInstance().getInputDispatcher();
}
} // namespace

// Zero, negative and NaN steps fail the comparison and fall back to 1/60, which keeps the division
// in advance() valid.
HeadlessDriver::HeadlessDriver(float frameSeconds)
    : frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60) {}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::getInstance().runFrame(frameSeconds_);
    }
}

void HeadlessDriver::advance(float seconds) {
    // The small tolerance absorbs float error before rounding up: 0.3 s at 0.1 s per frame divides
    // to about 3.00000007, which would otherwise give 4 frames instead of 3. A real remainder
    // still counts, so 0.25 s gives 3.
    double frames = std::ceil(static_cast<double>(seconds) / frameSeconds_ - 1e-6);
    // A negative time runs no frames.
    step(static_cast<int>(std::max(frames, 0.0)));
}

void HeadlessDriver::touchBegan(Vec2 location, int finger) {
    input().touchBegan(finger, location);
}

void HeadlessDriver::touchMoved(Vec2 location, int finger) {
    input().touchMoved(finger, location);
}

void HeadlessDriver::touchEnded(Vec2 location, int finger) {
    input().touchEnded(finger, location);
}

void HeadlessDriver::touchCancelled(Vec2 location, int finger) {
    input().touchCancelled(finger, location);
}

void HeadlessDriver::tap(Vec2 location, int finger) {
    touchBegan(location, finger);
    touchEnded(location, finger);
}

void HeadlessDriver::keyPressed(KeyCode key) {
    input().keyPressed(key);
}

void HeadlessDriver::keyReleased(KeyCode key) {
    input().keyReleased(key);
}

void HeadlessDriver::pressKey(KeyCode key) {
    keyPressed(key);
    keyReleased(key);
}

Scene* HeadlessDriver::getRunningScene() const {
    return Director::getInstance().getRunningScene();
}

} // namespace engine
