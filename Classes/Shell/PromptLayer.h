#pragma once

#include "Core/GameConstants.h"

#include "engine/Layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SPGesture;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
} // namespace engine

// What a prompt shows of its own: an icon standing on a point and a title hanging from one,
// the points as shares of the screen.
struct PromptLook {
    const char* icon = nullptr;
    float iconWidthShare = 0;
    engine::Vec2 iconPoint;
    const char* title = "";
    float titleFontSize = 0;
    engine::Vec2 titlePoint;
};

// A full-screen prompt over the screen: it takes the touches it wants through a gesture,
// shows its icon and title on a backdrop and fades them in and out together. While active
// a touch hides it (and takes it off its parent when auto-remove is on); inactive, touches
// go through. Visible, it takes the back key too, which hides it the same way.
class PromptLayer : public engine::Layer {
public:
    using Done = std::function<void()>;

    ~PromptLayer() override;
    bool init() override;

    void setActive(bool active, bool animated, const Done& done = {});
    bool isActive() const { return active_; }
    // Hides with animation, then leaves the parent when auto-remove is on.
    void selfDestroy();
    // Called once a touch or the back key has hidden it.
    void setOnHidden(Done onHidden) { onHidden_ = std::move(onHidden); }
    bool getAutoRemove() const { return autoRemove_; }
    void setAutoRemove(bool autoRemove) { autoRemove_ = autoRemove; }

    // The screen-sized backdrop, the icon and the title, each made on first use.
    engine::Sprite* getBackground();
    engine::Sprite* getIcon();
    void setIcon(engine::Sprite* icon) { icon_ = icon; }
    engine::Label* getTitleLabel();
    void setTitleLabel(engine::Label* label) { titleLabel_ = label; }
    // Shrunk to fit the screen's width.
    void setTitle(const std::string& text);

protected:
    explicit PromptLayer(uint8_t shownOpacity = 255);

    static constexpr const char* FONT = lumora::DISPLAY_FONT;
    static constexpr int FRONT = 100;
    static constexpr float TITLE_WIDTH = 0.9f;

    virtual PromptLook look() const { return {}; }
    // While active, the touch that hides the prompt goes no further.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
    // The back key while the prompt is shown: it hides like a touch.
    virtual void onBackKey();
    // What setActive fades, the backdrop first (its fade ends the change).
    virtual std::vector<engine::Node*> fadingParts(bool animated);
    // Runs before the parts fade, for a part with a motion of its own.
    virtual void willFade(bool /*active*/, bool /*animated*/) {}

private:
    uint8_t shownOpacity_;
    bool active_ = false;
    bool autoRemove_ = false;
    Done onHidden_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    std::unique_ptr<SPGesture> gesture_;
};
