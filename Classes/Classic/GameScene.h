#pragma once

#include "Board/LumLayer.h"
#include "Classic/LumState.h"
#include "Core/Level.h"
#include "Shell/CustomTransitionDelegate.h"
#include "Shell/PlayGamesListener.h"

#include <memory>
#include <string>

class BoardLayer;
class HUDLayer;
class LCompleteLayer;
class LumButton;
class SocialFollowLayer;

namespace engine {
class RenderTexture;
class Scene;
} // namespace engine

// The classic mode: the level at "presentLevelIndex" on a board, the HUD with its menu and
// level switcher, the completion overlay and the road to the next level. Tiles, the HUD
// and the overlay report through `didReceiveCallback` codes; buttons through
// `didSelectButton`, by the sender's tag.
class GameScene : public LumLayer, public CustomTransitionDelegate, public PlayGamesListener {
public:
    // Callback codes.
    static constexpr int CODE_START_LEVEL = 2;
    static constexpr int CODE_SHOW_LEVEL = 3;
    static constexpr int CODE_LEVEL_COMPLETED = 6;
    static constexpr int CODE_LEAVE_COMPLETED = 7;
    // Node tags.
    static constexpr int SCENE_LAYER_TAG = 111;
    static constexpr int OVERLAY_TAG = 8;
    static constexpr int MENU_LAYER_TAG = 11;
    static constexpr int SOCIAL_FOLLOW_TAG = 81;
    // Transition tags.
    static constexpr int ENTRANCE_TRANSITION_TAG = 15;
    static constexpr int RETURN_TRANSITION_TAG = 19;
    static constexpr int LOUNGE_TRANSITION_TAG = 11;
    // Overlay buttons that the rate button may turn into.
    static constexpr int FACEBOOK_PAGE_TAG = 62;
    static constexpr int OVERLAY_CREATOR_TAG = 53;
    static constexpr float SWITCH_INTERVAL = 0.05f;
    static constexpr const char* SNAPSHOT_FILE = "snapshot.png";

    static engine::Scene* createScene();
    static GameScene* create();
    ~GameScene() override;
    bool init() override;

    BoardLayer* getBoard();
    HUDLayer* getHudLayer();
    LUM_STATE getMenuState() const { return menuState_; }
    void setMenuState(LUM_STATE state, bool animated);

    void didReceiveCallback(engine::Ref* sender, int code);
    void didSelectButton(engine::Ref* sender) override;

    void switchNextLevel(int n);
    void switchPreviousLevel(int n);
    void checkForLevelSwitchButtonVisibility();
    void buttonTouchBegin(engine::Ref* sender);
    void resumeButtonPress(engine::Ref* sender);
    void pauseButtonPress(engine::Ref* sender);
    void endFastSwitching();
    void update(float dt) override;

    engine::RenderTexture* getLayerRenderTexture();
    void afterLevelCompleteFlash();
    void afterImageSave(engine::RenderTexture* texture, const std::string& path);
    // The message shared with the snapshot.
    static std::string shareMessage();

    // The follow prompt's finish: it goes and the level starts.
    void on_social_follow_finish();
    SocialFollowLayer* getSocialFollowLayer() const { return socialFollowLayer_; }

    void onConnectionStatusChanged(int status) override;
    void customTransitionWillStart(engine::TransitionScene* transition) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

    void onEnter() override;
    void onExit() override;

    int getTapCount() const { return tapCount_; }
    bool isSwitchHolding() const { return switchHolding_; }
    bool isSwitchClickEnabled() const { return switchClickEnabled_; }
    int getSwitchDirection() const { return switchDirection_; }
    LCompleteLayer* getCompleteLayer() const;

protected:
    GameScene() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void connectHud();
    void connectArrow(LumButton* arrow);
    void onBackKey() override;
    // True while a menu button of the HUD flies out or back: presses wait.
    bool menuGuard();

    void startCurrentLevel();
    // Shows the follow prompt when it is due; true when it was shown.
    bool showCreatorPromotionIfDue();
    bool showSocialFollowIfDue();
    void showCurrentLevel();
    void completeLevel();
    void leaveCompletedLevel();
    void countCompletion(int present, int best);
    void addCompleteLayer(int best);
    void chooseSecondOverlayButton(LCompleteLayer* overlay, int best);
    // The level's colour, or a shuffled one, for the scene and the board.
    void applyLevelTheme(const Level* level);
    void loadBoardLevel(int index);
    void showSwitchedLevel();
    void recentreSeparators();
    void advanceFastSwitching();

    bool touchOnOverlay(LCompleteLayer* overlay);
    bool touchOnBoard(engine::Vec2 location);
    void showInterstitialIfDue();

    void togglePauseMenu();
    void replayLevel();
    void pressArrow(bool next);
    void shareSnapshot();
    void endSharing();
    void rateGame();
    void openCreatorFromMenu();
    void openCreatorFromOverlay();
    void openCreativeLounge();
    void returnToMainMenu();
    void logFirstClick(const char* key, const char* action);

    float switchAccumulator_ = 0;
    float switchSpeed_ = 0;
    float switchHoldTime_ = 0;
    bool switchHolding_ = false;
    bool switchClickEnabled_ = true;
    int switchDirection_ = 0;
    int tapCount_ = 0;
    SocialFollowLayer* socialFollowLayer_ = nullptr;
    HUDLayer* hudLayer_ = nullptr;
    BoardLayer* board_ = nullptr;
    LUM_STATE menuState_ = LUM_STATE_NONE;
    // The level the board shows; the board keeps only a pointer to it.
    std::unique_ptr<Level> boardLevel_;
    // From the share press until the host reports that sharing finished.
    bool sharing_ = false;
    // Set once the scene is on its way back to the menu.
    bool leaving_ = false;
};
