#pragma once

#include "Online/FacebookListener.h"

#include "engine/Layer.h"

#include <functional>
#include <memory>
#include <string>

class LumButton;
class SPGesture;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
} // namespace engine

// The sign-in prompt: a lock, a text and a Facebook login button over the whole screen.
// While active it takes every touch, and a touch beside the button closes it. Signing in
// through an ordinary prompt leads into the global puzzles; a share prompt calls its
// did-login callback instead.
class NotifyLayer : public engine::Layer, public FacebookListener {
public:
    using Done = std::function<void()>;
    using LoginCallback = std::function<void(NotifyLayer*)>;

    static constexpr int TAG = 1001;
    static constexpr int Z_ORDER = 999999;
    static constexpr uint8_t SHOWN_OPACITY = 250;
    static constexpr const char* ME_INFO_TAG = "meInfo";

    static NotifyLayer* create();
    ~NotifyLayer() override;
    bool init() override;

    void setActive(bool active, bool animated, const Done& done = {});
    bool isActive() const { return active_; }
    // Hides with animation, then leaves the parent when auto-remove is on.
    void selfDestroy();
    void didSelectLoginToFacebook();

    engine::Label* getTitleLabel();
    // Shrunk to fit the screen's width.
    void setTitle(const std::string& text);
    void setTitleLabel(engine::Label* label) { titleLabel_ = label; }
    engine::Sprite* getIcon();
    void setIcon(engine::Sprite* icon) { icon_ = icon; }
    bool getAutoRemove() const { return autoRemove_; }
    void setAutoRemove(bool autoRemove) { autoRemove_ = autoRemove; }
    engine::Sprite* getButtonCircle();
    void setButtonCircle(engine::Sprite* circle) { buttonCircle_ = circle; }
    LumButton* getFbLoginButton();
    void setFbLoginButton(LumButton* button) { fbLoginButton_ = button; }
    bool getLoginToShareLevel() const { return loginToShareLevel_; }
    void setLoginToShareLevel(bool share) { loginToShareLevel_ = share; }
    const LoginCallback& getDidLoginToFacebook() const { return didLogin_; }
    void setDidLoginToFacebook(LoginCallback callback) { didLogin_ = std::move(callback); }
    engine::Sprite* getBackground();

    void onLogin(bool isLogin, const std::string& error) override;
    void onAPI(const std::string& tag, const std::string& jsonData) override;
    void onGetUserInfo(const FacebookUser& user) override;

protected:
    NotifyLayer() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    void openGlobalPuzzles();
    void stopListening();

    bool active_ = false;
    bool autoRemove_ = false;
    bool loginToShareLevel_ = false;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    LumButton* fbLoginButton_ = nullptr;
    engine::Sprite* buttonCircle_ = nullptr;
    LoginCallback didLogin_;
    std::unique_ptr<SPGesture> gesture_;
};
