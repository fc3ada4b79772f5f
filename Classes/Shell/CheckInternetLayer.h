#pragma once

#include "engine/Layer.h"

#include <functional>
#include <memory>

class SPGesture;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
} // namespace engine

// The notice that there is no connection. While active it takes every touch, and the first
// one hides it (and removes it when auto-remove is on); inactive it lets touches through.
class CheckInternetLayer : public engine::Layer {
public:
    using Done = std::function<void()>;

    static constexpr uint8_t SHOWN_OPACITY = 240;

    static CheckInternetLayer* create();
    ~CheckInternetLayer() override;
    bool init() override;

    void setActive(bool active, bool animated, const Done& done = {});
    bool isActive() const { return active_; }

    engine::Sprite* getBackground();
    engine::Sprite* getIcon();
    void setIcon(engine::Sprite* icon) { icon_ = icon; }
    engine::Label* getTitleLabel();
    void setTitleLabel(engine::Label* label) { titleLabel_ = label; }
    bool getAutoRemove() const { return autoRemove_; }
    void setAutoRemove(bool autoRemove) { autoRemove_ = autoRemove; }

protected:
    CheckInternetLayer() = default;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Hides the notice when it is active; whether it was.
    bool dismiss();

    bool active_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    bool autoRemove_ = false;
    std::unique_ptr<SPGesture> gesture_;
};
