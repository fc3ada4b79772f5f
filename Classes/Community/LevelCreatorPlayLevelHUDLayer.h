#pragma once

#include "engine/Layer.h"
#include "engine/Vec2.h"

#include <functional>

class LevelSwitcher;
class LumButton;

namespace engine {
class Ref;
} // namespace engine

// The community player's heads-up display: a pause button that opens a small menu (sound
// and replay fly out of it), a back button the player slides in while the menu is open, the
// level switcher of the daily top five and the big place number that introduces each of its
// levels. The HUD handles its sound button; the player connects the others.
class LevelCreatorPlayLevelHUDLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref*, int)>;
    using Done = std::function<void()>;

    // Action tag of a menu button's flight; the player refuses presses while one runs.
    static constexpr int MENU_ACTION_TAG = 1111;

    static LevelCreatorPlayLevelHUDLayer* create();
    bool init() override;

    engine::Vec2 getPositionForButton(LumButton* button) const;
    void setMenuOn(bool on, bool animated);
    void introduceLevelNumber(int n, Done done);
    void didSelectButton(engine::Ref* sender);
    // Whether the sound or replay button is flying out or back.
    bool isMenuAnimating() const;

    // Made on first use, in top-five form when the HUD is told so before.
    LevelSwitcher* getLevelSwitcher();
    void setLevelSwitcher(LevelSwitcher* switcher) { levelSwitcher_ = switcher; }
    bool hasLevelSwitcher() const { return levelSwitcher_ != nullptr; }
    bool getIsTop5Level() const { return isTop5Level_; }
    void setIsTop5Level(bool top5) { isTop5Level_ = top5; }
    bool getIsTimeChallange() const { return isTimeChallenge_; }
    void setIsTimeChallange(bool timeChallenge) { isTimeChallenge_ = timeChallenge; }

    LumButton* getPauseButton() const { return pauseButton_; }
    LumButton* getBackButton() const { return backButton_; }
    LumButton* getSoundButton() const { return soundButton_; }
    LumButton* getReplayButton() const { return replayButton_; }
    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

protected:
    LevelCreatorPlayLevelHUDLayer() = default;

private:
    LumButton* makeButton(int tag, float side, float touchAreaScale);
    void openMenu(bool animated);
    void closeMenu(bool animated);
    void flyOut(LumButton* button, float delay, engine::Vec2 control1, engine::Vec2 control2);
    void flyBack(LumButton* button, float delay);
    bool switcherShown() const;

    LumButton* pauseButton_ = nullptr;
    LumButton* backButton_ = nullptr;
    LumButton* soundButton_ = nullptr;
    LumButton* replayButton_ = nullptr;
    LevelSwitcher* levelSwitcher_ = nullptr;
    Callback callback_;
    bool isTop5Level_ = false;
    bool isTimeChallenge_ = false;
};
