#pragma once

#include "engine/Layer.h"
#include "engine/Vec2.h"

#include <functional>

class LevelSwitcher;
class LumButton;

namespace engine {
class Action;
class Ref;
} // namespace engine

// The classic game's heads-up display: a pause button that opens and closes the in-game
// menu, three menu buttons (sound, leaderboards, replay) that fly out of it and back, a
// back button and a hidden creator button for the owner to drive, the level switcher at
// the bottom, and the big level-number introduction. The HUD handles its sound and
// leaderboards buttons; the owner connects the rest.
class HUDLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref*, int)>;

    // Action tag of a menu button's flight; the owner refuses presses while one runs.
    static constexpr int MENU_ACTION_TAG = 1111;
    // Code sent through the callback when a number introduction ends.
    static constexpr int NUMBER_INTRODUCED = 3;

    static HUDLayer* create();
    bool init() override;

    engine::Vec2 getPositionForButton(LumButton* button) const;
    // The band the open menu leaves free: below its buttons, above the level switcher.
    engine::Rect getMenuBoardArea() const;
    void setMenuOn(bool on, bool animated);
    void introduceLevelNumber(int n);
    void didSelectButton(engine::Ref* sender);
    // Whether any of the three menu buttons is flying out or back.
    bool isMenuAnimating() const;

    LumButton* getReplayButton() const { return replayButton_; }
    LevelSwitcher* getLevelSwitcher() const { return levelSwitcher_; }
    LumButton* getPauseButton() const { return pauseButton_; }
    LumButton* getSoundButton() const { return soundButton_; }
    LumButton* getLeaderboardsButton() const { return leaderboardsButton_; }
    LumButton* getCreatorButton() const { return creatorButton_; }
    LumButton* getBackButton() const { return backButton_; }
    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // The sound button's kind for the stored music and effects switches.
    static int soundButtonTag(int musicOn, int effectsOn);

protected:
    HUDLayer() = default;

private:
    LumButton* makeButton(int tag, float side, float touchAreaScale);
    void buildMenuButtons();
    void buildHiddenButtons();
    void buildLevelSwitcher();

    void openMenu(bool animated);
    void closeMenu(bool animated);
    void flyOut(LumButton* button, float delay, engine::Vec2 control1, engine::Vec2 control2);
    void flyBack(LumButton* button, float delay);
    static void setInsideIcon(LumButton* button, bool on);

    LumButton* replayButton_ = nullptr;
    LevelSwitcher* levelSwitcher_ = nullptr;
    LumButton* pauseButton_ = nullptr;
    LumButton* soundButton_ = nullptr;
    LumButton* leaderboardsButton_ = nullptr;
    LumButton* creatorButton_ = nullptr;
    LumButton* backButton_ = nullptr;
    Callback callback_;
};
