#pragma once

#include "engine/KeyCode.h"
#include "engine/Ref.h"

#include <functional>

namespace engine {

class Event;

// Receives key presses and releases (the back key). Listeners of nodes hear keys from the
// topmost node down; a swallowing listener of a visible node ends the round (a modal layer
// takes the back key from the screen under it).
class KeyListener : public Ref {
public:
    static KeyListener* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setSwallowsKeys(bool swallows) { swallows_ = swallows; }
    bool isSwallowsKeys() const { return swallows_; }

private:
    KeyListener() = default;

    bool enabled_ = true;
    bool swallows_ = false;
};

} // namespace engine
