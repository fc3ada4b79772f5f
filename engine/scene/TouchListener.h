#pragma once

#include "engine/Ref.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// One-by-one touch listener. A listener whose `onTouchBegan` returns true claims the
// touch and alone receives its moved, ended and cancelled events; with swallowing on, a
// claimed touch goes to no listener after it.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    TouchListener() = default;

    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace engine
