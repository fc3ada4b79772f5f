#pragma once

#include "engine/Color.h"
#include "engine/Layer.h"

#include <functional>
#include <string>

class SPButton;

namespace engine {
class Label;
class Ref;
class Sprite;
} // namespace engine

// The overlay over a finished board: it darkens the screen, fades in the logo and a share
// button (and from the sixth level on a rate button), flashes white when the player shares,
// shows the site address while the screenshot is taken and fades itself out when the next
// level starts. The owner adds it (tag 8, z-order 1010), wires the buttons and decides what
// they do.
class LCompleteLayer : public engine::Layer {
public:
    using RemovalCallback = std::function<void(engine::Ref*, int)>;
    using FlashCallback = std::function<void()>;

    static constexpr int TAG = 8;
    static constexpr int Z_ORDER = 1010;
    // Code of the removal callback.
    static constexpr int REMOVED = 2;
    // Seconds during which the presentation ignores the player.
    static constexpr float PRESENTING_TIME = 1.0f;

    static LCompleteLayer* create();
    ~LCompleteLayer() override;
    bool init() override;

    // Made on first use: the darkening box, scaled over the whole overlay.
    engine::Sprite* getBackground();
    void startPresentation();
    void flashScreen();
    // Hides the buttons and shows the site address for the screenshot; `shareIsOver`
    // undoes it.
    void prepareToShare();
    void shareIsOver();
    // Fades out, leaves the parent and then calls the removal callback with code 2.
    void removeSelfPresentation();
    // For screens that offer no sharing: the buttons are hidden, not taken out, because the
    // overlay keeps plain pointers to them.
    void hideButtons();
    // Between the visible buttons and the logo: where the finished board may stand.
    engine::Rect getBoardArea() const;

    SPButton* getShareButton() const { return shareButton_; }
    // Null up to level index 5.
    SPButton* getRateButton() const { return rateButton_; }
    SPButton* getSecondShareButton() const { return secondShareButton_; }
    engine::Label* getSiteLabel() const { return siteLabel_; }
    engine::Sprite* getLogo() const { return logo_; }
    engine::Color3B getBackgroundColor() const { return backgroundColor_; }
    // Before the presentation starts.
    void setBackgroundColor(engine::Color3B color) { backgroundColor_ = color; }
    bool isPresenting() const { return presenting_; }
    void setRemovalCallback(RemovalCallback callback) { removalCallback_ = std::move(callback); }
    void setFlashCallback(FlashCallback callback) { flashCallback_ = std::move(callback); }

    // The game's site as the overlay shows it while sharing: the invitation site of the
    // deployment settings without its scheme.
    static std::string siteAddress();

protected:
    LCompleteLayer() = default;

private:
    void buildButtons();
    void buildSiteLabel();
    void buildLogo();
    void forEachButton(const std::function<void(SPButton*)>& action) const;

    SPButton* shareButton_ = nullptr;
    SPButton* rateButton_ = nullptr;
    SPButton* secondShareButton_ = nullptr;
    engine::Label* siteLabel_ = nullptr;
    engine::Sprite* logo_ = nullptr;
    engine::Color3B backgroundColor_ = engine::Color3B::BLACK;
    bool presenting_ = false;
    engine::Sprite* background_ = nullptr;
    RemovalCallback removalCallback_;
    FlashCallback flashCallback_;
};
