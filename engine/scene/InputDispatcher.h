#pragma once

#include "engine/KeyCode.h"
#include "engine/Vec2.h"

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

class KeyListener;
class Node;
class Ref;
class Touch;
class TouchListener;

// Hands touches and keys to listeners. A listener bound to a node (scene-graph priority)
// hears only while that node is in the running scene; for touches the node and all its
// ancestors must also be visible, and the node drawn on top is asked first. Listeners
// with a fixed priority are asked before the scene graph when the priority is below 0
// and after it otherwise, lowest first. Main thread only.
class InputDispatcher {
public:
    InputDispatcher() = default;
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // The dispatcher retains the listener until it or its node is removed.
    void addTouchListener(TouchListener* listener, Node* node);
    void addTouchListener(TouchListener* listener, int fixedPriority);
    void addKeyListener(KeyListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, int fixedPriority);
    void removeTouchListener(TouchListener* listener);
    void removeKeyListener(KeyListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();

    // Input from the host. `pointer` is the host's own finger id; locations are in world
    // points (y up). Events for a pointer that is not down are ignored.
    void touchBegan(int pointer, Vec2 location);
    void touchMoved(int pointer, Vec2 location);
    void touchEnded(int pointer, Vec2 location);
    void touchCancelled(int pointer, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // The switch the game uses. Switching off cancels the touches in progress.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Held by the director while a transition runs: no touches and no keys.
    void suspend();
    void resume();
    bool isSuspended() const { return suspended_ > 0; }
    size_t getActiveTouchCount() const { return active_.size(); }
    // No listeners, no touches, touch on, not suspended.
    void reset();

private:
    struct Registration;
    struct ActiveTouch;
    enum class Phase { Moved, Ended, Cancelled };

    void add(Ref* listener, bool isTouch, Node* node, int fixedPriority);
    void remove(const Ref* listener);
    std::vector<Registration*> ordered(bool touches) const;
    bool canHear(const Registration& registration, bool checkVisibility) const;
    void dispatchKey(KeyCode key, bool pressed);
    int lowestFreeId() const;
    void forward(int pointer, Vec2 location, Phase phase);
    void cancelActiveTouches();
    void compact();

    std::vector<Registration*> registrations_;
    std::map<int, ActiveTouch*> active_;
    bool touchEnabled_ = true;
    int suspended_ = 0;
    int dispatching_ = 0;
};

} // namespace engine
