/*
 * Hands over an `AODImageSprite` through a callback that does nothing unless overridden.
 */
#pragma once

class AODImageSprite;

class AODURLImageDelegate {
public:
    virtual ~AODURLImageDelegate() = default;
    virtual void didLoadURLImage(AODImageSprite*) {}
};
