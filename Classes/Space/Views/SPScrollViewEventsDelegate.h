#pragma once

class SPScrollView;

namespace engine {
class Touch;
}

// Told of the touches on a scroll view and of taps that did not move the content.
class SPScrollViewEventsDelegate {
public:
    virtual ~SPScrollViewEventsDelegate() = default;
    virtual void didScrollTouchBegin(SPScrollView*, engine::Touch*) {}
    virtual void didScrollTouchMove(SPScrollView*, engine::Touch*) {}
    virtual void didScrollToucEnd(SPScrollView*, engine::Touch*) {}
    virtual void didTap(SPScrollView*, engine::Touch*) {}
};
