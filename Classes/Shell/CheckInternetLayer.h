#pragma once

#include "Shell/PromptLayer.h"

// The notice that there is no connection. While active it takes every touch, and the first
// one hides it (and removes it when auto-remove is on); inactive it lets touches through.
class CheckInternetLayer : public PromptLayer {
public:
    static constexpr uint8_t SHOWN_OPACITY = 240;

    static CheckInternetLayer* create();
    bool init() override;

protected:
    CheckInternetLayer() : PromptLayer(SHOWN_OPACITY) {}
    PromptLook look() const override;
};
