#pragma once

#include "Online/FacebookListener.h"
#include "Shell/PromptLayer.h"

#include <functional>
#include <string>

class LumButton;

namespace engine {
class Sprite;
} // namespace engine

// The sign-in prompt: a lock, a text and a Facebook login button over the whole screen.
// While active it takes every touch, and a touch beside the button closes it. Signing in
// through an ordinary prompt leads into the global puzzles; a share prompt calls its
// did-login callback instead.
class NotifyLayer : public PromptLayer, public FacebookListener {
public:
    using LoginCallback = std::function<void(NotifyLayer*)>;

    static constexpr int TAG = 1001;
    static constexpr int Z_ORDER = 999999;
    static constexpr uint8_t SHOWN_OPACITY = 250;
    static constexpr const char* ME_INFO_TAG = "meInfo";

    static NotifyLayer* create();
    ~NotifyLayer() override;
    bool init() override;

    void didSelectLoginToFacebook();

    engine::Sprite* getButtonCircle();
    void setButtonCircle(engine::Sprite* circle) { buttonCircle_ = circle; }
    LumButton* getFbLoginButton();
    void setFbLoginButton(LumButton* button) { fbLoginButton_ = button; }
    bool getLoginToShareLevel() const { return loginToShareLevel_; }
    void setLoginToShareLevel(bool share) { loginToShareLevel_ = share; }
    const LoginCallback& getDidLoginToFacebook() const { return didLogin_; }
    void setDidLoginToFacebook(LoginCallback callback) { didLogin_ = std::move(callback); }

    void onLogin(bool isLogin, const std::string& error) override;
    void onAPI(const std::string& tag, const std::string& jsonData) override;
    void onGetUserInfo(const FacebookUser& user) override;

protected:
    NotifyLayer() : PromptLayer(SHOWN_OPACITY) {}
    PromptLook look() const override;
    // The touch that closes the prompt goes on to what lies below.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    std::vector<engine::Node*> fadingParts(bool animated) override;
    // The ring around the login button pulses while the prompt shows.
    void willFade(bool active, bool animated) override;

private:
    void openGlobalPuzzles();
    void stopListening();

    bool loginToShareLevel_ = false;
    LumButton* fbLoginButton_ = nullptr;
    engine::Sprite* buttonCircle_ = nullptr;
    LoginCallback didLogin_;
};
