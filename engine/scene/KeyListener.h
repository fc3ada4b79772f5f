#pragma once

#include "engine/KeyCode.h"
#include "engine/Ref.h"

#include <functional>

namespace engine {

class Event;

// Receives key presses and releases (the back key). Every enabled listener hears every
// key; there is no swallowing.
class KeyListener : public Ref {
public:
    static KeyListener* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    KeyListener() = default;

    bool enabled_ = true;
};

} // namespace engine
