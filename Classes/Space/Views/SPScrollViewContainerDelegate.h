#pragma once

#include "engine/Vec2.h"

class SPScrollView;

// Told of every move of a scroll view's container (the position shown, after resistance).
class SPScrollViewContainerDelegate {
public:
    virtual ~SPScrollViewContainerDelegate() = default;
    virtual void didScrollViewContainerSetPosition(SPScrollView*, engine::Vec2) {}
};
