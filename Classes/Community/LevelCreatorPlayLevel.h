#pragma once

#include "Board/LumLayer.h"
#include "Classic/LumState.h"
#include "Creator/LevelCretorPlayDelegate.h"
#include "Online/Requests/LevelUpdateParam.h"
#include "Online/Requests/LevelsGetRandomHttpModelDelegate.h"
#include "Shell/CustomTransitionDelegate.h"
#include "Space/Models/SPURLImage.h"

#include <string>

class AutoComplete;
class BoardLayer;
class LevelCompleteLayer;
class LevelCreatedItem;
class LevelCreatorPlayLevelHUDLayer;
class LevelGetRandomHttpModel;
class LevelsRequestsDataModel;
class LevelsTopFiveDataModel;
class LoadingLayer;
class LumButton;
class SPSprite;
class TimeChallengeFinish;
class TimeChallengeView;
class Top5GiftLayer;

namespace engine {
class Label;
class Scene;
class Sprite;
class Texture;
} // namespace engine

// The list screens' receiver of what happened to their level in the player.
class FriendLevelPlayDelegate {
public:
    virtual ~FriendLevelPlayDelegate() = default;
    virtual void didCompleteLevel(LevelCreatedItem* /*item*/) {}
    virtual void didCompleteLevelAndSelectLike(LevelCreatedItem* /*item*/) {}
    virtual void didCompleteLevelAndSelectFavourite(LevelCreatedItem* /*item*/) {}
};

// The screen on which one published puzzle of the community is played: a random global
// puzzle, a level opened from a link, a puzzle of a list screen, the five puzzles of the
// daily top five, or the day's time challenge against a clock. It shows the board, the author's
// photo and name, its HUD and, on completion, the overlay with share, like, invite and favourite;
// plays, likes and favourites go to the server through the update queue.
class LevelCreatorPlayLevel : public LumLayer,
                              public CustomTransitionDelegate,
                              public LevelsGetRandomHttpModelDelegate {
public:
    // Node tags and z-orders other code relies on.
    static constexpr int CONTENT_TAG = 61;
    static constexpr int SOCIAL_FOLLOW_TAG = 81;
    static constexpr int GIFT_TAG = 123;
    static constexpr int FAVOURITES_SCREEN_TAG = 74;
    static constexpr int PHOTO_FRAME_TAG = 111;
    static constexpr int BOARD_Z = 100;
    static constexpr int HUD_Z = 1000;
    static constexpr int OVERLAY_Z = 1010;
    static constexpr int SOLVED_BOARD_Z = 1020;
    static constexpr int AUTHOR_Z = 9999;
    static constexpr int BUTTONS_Z = 10;
    // Transition tags.
    static constexpr int BACK_TRANSITION_TAG = 1;
    static constexpr int TOP_FIVE_TRANSITION_TAG = 16;
    static constexpr int FAVOURITES_BACK_TRANSITION_TAG = 18;
    // Pause taps while the challenge's clock runs that leave the screen.
    static constexpr int EXIT_TAPS = 5;
    // Loading steps without content before the screen gives up.
    static constexpr int WAITING_LIMIT = 20;
    static constexpr const char* PHOTO_REQUEST_TAG = "randomLevelFbImage";
    static constexpr const char* APP_LINK_KEY = "FB_app_link_level_id";
    static constexpr const char* SNAPSHOT_FILE = "snapshot.png";

    static LevelCreatorPlayLevel* create();
    static LevelCreatorPlayLevel* createPlayRandomFBLevel(const std::string& userId);
    static LevelCreatorPlayLevel* createPlayAppLinkLevel(const std::string& levelId);
    static LevelCreatorPlayLevel* createTop5Levels();
    // The day's time-challenge set against a clock that counts up; its result is stored
    // and uploaded. Nothing in the game opens it.
    static LevelCreatorPlayLevel* createTimeChallengeLevels();
    // Opens the level of a pending app link ("FB_app_link_level_id") unless a player is
    // already fetching one; the link is forgotten once its level has arrived.
    static void openAppLinkLevelIfPending();
    // A new scene holding the player (tag 61), pushed with the slide-in from the right.
    static void pushInNewScene(LevelCreatorPlayLevel* player, int transitionTag = -1);
    ~LevelCreatorPlayLevel() override;
    bool init() override;

    void didSelectButton(engine::Ref* sender) override;
    void didReceiveLevelDataFrom(LevelGetRandomHttpModel* model, LevelCreatedItem* item) override;
    void didNotReceiveLevelDataFrom(LevelGetRandomHttpModel* model) override;
    void customTransitionWillStart(engine::TransitionScene* transition) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

    void setMenuState(LUM_STATE state, bool animated);
    // Lays the current level out on the board, with its colours.
    void loadLevelFromLevelCreatedItem();
    LUM_STATE getMenuState() const { return menuState_; }
    // "Next": the social prompt when due, then the next puzzle or the way back.
    void didSelectNextButton();
    void tryToSwitchNextLevelInTop5();
    void switchLevelsLeft();
    void switchLevelsRight();

    LevelCreatedItem* getCurrentLevel() const { return currentLevel_; }
    // Retained.
    void setCurrentLevel(LevelCreatedItem* item);
    LevelCretorPlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(LevelCretorPlayDelegate* delegate) { delegate_ = delegate; }
    FriendLevelPlayDelegate* getLevelPlayDelegate() const { return levelPlayDelegate_; }
    void setLevelPlayDelegate(FriendLevelPlayDelegate* delegate) { levelPlayDelegate_ = delegate; }
    LoadingLayer* getLoading();
    engine::Label* getSiteURLLabel();
    LevelsRequestsDataModel* getRequestsModel();
    LevelsTopFiveDataModel* getTopFiveModel();
    LevelGetRandomHttpModel* getGetLevelModel();
    bool getIsPlayingTop5Levels() const { return isPlayingTop5Levels_; }
    void setIsPlayingTop5Levels(bool on) { isPlayingTop5Levels_ = on; }
    bool getIsPlayingFavouriteLevels() const { return isPlayingFavouriteLevels_; }
    void setIsPlayingFavouriteLevels(bool on) { isPlayingFavouriteLevels_ = on; }
    bool getIsPlayingRandomLevel() const { return isPlayingRandomLevel_; }
    void setIsPlayingRandomLevel(bool on) { isPlayingRandomLevel_ = on; }
    bool getIsPlayingFriendLevel() const { return isPlayingFriendLevel_; }
    void setIsPlayingFriendLevel(bool on) { isPlayingFriendLevel_ = on; }
    bool getLoadAfterTransition() const { return loadAfterTransition_; }
    void setLoadAfterTransition(bool on) { loadAfterTransition_ = on; }
    bool getCountsPlays() const { return countsPlays_; }
    bool getIsTimeChallenge() const { return isTimeChallenge_; }
    int getExitCheat() const { return exitCheat_; }
    void setExitCheat(int taps) { exitCheat_ = taps; }
    TimeChallengeView* getTimeChallengeView();
    AutoComplete* getAutoCompleteButton() const { return autoComplete_; }
    engine::Label* getStarPlaceLabel() const { return placeLabel_; }
    engine::Sprite* getPlaceStar() const { return placeStar_; }
    // Shows the place on the star over the author's photo (none for 0).
    void placeStar(int place);
    LumButton* getSkipButton();
    LumButton* getCompleteButton();
    SPURLImage* getAuthorPhoto();
    engine::Label* getAuthorLabel();
    BoardLayer* getBoard();
    LevelCreatorPlayLevelHUDLayer* getHud();
    LevelCompleteLayer* getCompleteLayer() const;

protected:
    LevelCreatorPlayLevel() = default;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    void connectHud();
    void onBackKey() override;
    bool hudMoving();

    void waitForContent();
    void onWaitingStep(int steps);
    void stopWaiting();
    void showRandomLevel();
    void showAppLinkLevel();
    void applyCurrentColor();
    void requestAuthorPhoto();
    void setAuthorLabelText();
    void fitPhotoFrame();
    void showAuthor(bool shown, bool animated);
    void createAutoComplete();
    void useAutoComplete();

    bool touchOnOverlay(engine::Vec2 location);
    bool touchOnBoard(engine::Vec2 location);
    void showInterstitialIfDue();
    void checkCompletion();
    void completeLevel();
    void addCompleteLayer();
    void reportPlay();
    void queueUpdate(LEVEL_UPDATE::PARAM paramType, int value, bool sendNow);

    void togglePause();
    void replayLevel();
    void goBackFromButton();
    void toggleFavourite(LumButton* button);
    void showSlotsFullBubble(LumButton* button, bool shown);
    void toggleLike(LumButton* button);
    void flipButton(LumButton* button, int offTag, int onTag);
    void shareSnapshot();
    void takeSharePicture();
    void endSharing();
    void invite();

    bool showSocialPromptIfDue();
    void openNextRandomLevel();
    void goBack();
    void showGift();
    void collectGift(Top5GiftLayer* gift);
    void showTopFiveLevel(int index, bool withOverlay);
    void updateTopFiveArrows(int index);
    void switchTopFiveLevelTo(int index);
    void showTimeChallengeRound();
    void startTimeChallengeLevel();
    bool countExitTap();
    void leaveForFinish();
    void showTimeChallengeFinish();
    void thankForPlaying(TimeChallengeFinish* finish);

    LevelCreatedItem* currentLevel_ = nullptr;
    LevelCretorPlayDelegate* delegate_ = nullptr;
    FriendLevelPlayDelegate* levelPlayDelegate_ = nullptr;
    LoadingLayer* loading_ = nullptr;
    LevelsRequestsDataModel* requestsModel_ = nullptr;
    LevelGetRandomHttpModel* getLevelModel_ = nullptr;
    LevelsTopFiveDataModel* topFiveModel_ = nullptr;
    bool isPlayingTop5Levels_ = false;
    bool isPlayingFavouriteLevels_ = false;
    bool isPlayingRandomLevel_ = false;
    bool isPlayingFriendLevel_ = false;
    bool isTimeChallenge_ = false;
    int exitCheat_ = 0;
    TimeChallengeView* timeChallengeView_ = nullptr;
    bool countsPlays_ = false;
    bool loadAfterTransition_ = false;
    bool openedFromLink_ = false;
    bool waiting_ = false;
    bool sharing_ = false;
    bool leaving_ = false;
    LUM_STATE menuState_ = LUM_STATE_NONE;
    BoardLayer* board_ = nullptr;
    LevelCreatorPlayLevelHUDLayer* hud_ = nullptr;
    SPURLImage* authorPhoto_ = nullptr;
    engine::Sprite* photoFrame_ = nullptr;
    engine::Label* authorLabel_ = nullptr;
    engine::Sprite* placeStar_ = nullptr;
    engine::Label* placeLabel_ = nullptr;
    engine::Label* siteLabel_ = nullptr;
    LumButton* skipButton_ = nullptr;
    LumButton* completeButton_ = nullptr;
    AutoComplete* autoComplete_ = nullptr;
    engine::Vec2 photoHome_;
    // Players fetching a link's level now.
    static int linkPlayersWaiting_;
};
