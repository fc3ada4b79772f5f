#pragma once

#include "engine/Sprite.h"

#include <functional>
#include <string>

class LumButton;
namespace engine {
class Label;
}

// The bar that slides up from the bottom while the player is signed out, inviting a
// Facebook login; it can nudge the player with a short hint.
class PleaseLoginFb : public engine::Sprite {
public:
    using Done = std::function<void()>;
    static constexpr float MOVE_SECONDS = 0.7f;

    // The bar scaled to the width.
    static PleaseLoginFb* create(float width);

    virtual engine::Label* getTitleLabel();
    virtual LumButton* getFbLoginButton();
    virtual engine::Vec2 getShowPoint() const { return showPoint_; }
    virtual void setShowPoint(engine::Vec2 point) { showPoint_ = point; }
    virtual engine::Vec2 getHidePoint() const { return hidePoint_; }
    virtual void setHidePoint(engine::Vec2 point) { hidePoint_ = point; }
    virtual engine::Sprite* getButtonCircle();

    void setTitle(const std::string& text, bool animated);
    // Pulses the ring and hops the title; while an earlier hint still runs, calls the
    // fallback instead.
    void indicateNeedToLogin(const Done& fallback);
    void setHidden(bool animated, const Done& done);
    void setShow(bool animated, const Done& done);
    bool isShown() const { return shown_; }
    // The bar's own height on the screen.
    float getBarHeight() const { return getContentSize().height * getScaleY(); }

protected:
    PleaseLoginFb() = default;

private:
    void moveTo(engine::Vec2 point, bool animated, const Done& done);
    static float titleFontSize();
    float shownBottom() const;

    engine::Label* titleLabel_ = nullptr;
    LumButton* loginButton_ = nullptr;
    engine::Sprite* buttonCircle_ = nullptr;
    engine::Vec2 showPoint_;
    engine::Vec2 hidePoint_;
    bool shown_ = false;
};
