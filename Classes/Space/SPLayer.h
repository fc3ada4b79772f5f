#pragma once

#include "engine/Layer.h"

class SPSprite;

// A layer with a black background sprite made on first use.
class SPLayer : public engine::Layer {
public:
    static SPLayer* create();

    // A plain black rectangle of the layer's size, centred at z-order 0; the same one on
    // every call.
    SPSprite* getBgSprite();

protected:
    SPLayer() = default;

private:
    SPSprite* background_ = nullptr;
};
