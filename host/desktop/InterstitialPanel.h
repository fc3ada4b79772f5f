#pragma once

#include "engine/Layer.h"

#include <functional>

// The desktop's interstitial advertisement: a dark full-screen panel over the running scene
// that takes every touch until a tap closes it.
class InterstitialPanel : public engine::Layer {
public:
    // Drawn above everything a screen adds.
    static constexpr int Z_ORDER = 1 << 20;

    static InterstitialPanel* create(std::function<void()> closed);
    bool init() override;

private:
    InterstitialPanel() = default;

    void close();

    std::function<void()> closed_;
};
