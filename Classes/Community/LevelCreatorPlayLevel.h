#pragma once

#include "Board/LumLayer.h"
#include "Classic/LumState.h"
#include "Community/LevelCretorPlayDelegate.h"
#include "Community/PuzzleAuthorView.h"
#include "Community/PuzzleAutoComplete.h"
#include "Community/PuzzleCompleteOverlay.h"
#include "Community/PuzzleShare.h"
#include "Shell/CustomTransitionDelegate.h"
#include "Space/Models/SPURLImage.h"

#include <memory>
#include <string>

class AutoComplete;
class BoardLayer;
class CommunityPlayMode;
class LevelCompleteLayer;
class LevelCreatedItem;
class LevelCreatorPlayLevelHUDLayer;
class LevelGetRandomHttpModel;
class LevelsRequestsDataModel;
class LoadingLayer;
class LumButton;

namespace engine {
class Label;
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
// plays, likes and favourites go to the server through the update queue. What differs between
// those ways of playing lives in the screen's CommunityPlayMode.
class LevelCreatorPlayLevel : public LumLayer, public CustomTransitionDelegate {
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
    void customTransitionWillStart(engine::TransitionScene* transition) override;
    void customTransitionDidFinished(engine::TransitionScene* transition) override;

    void setMenuState(LUM_STATE state, bool animated);
    // Lays the current level out on the board, with its colours.
    void loadLevelFromLevelCreatedItem();
    LUM_STATE getMenuState() const { return menuState_; }
    // "Next": the social prompt when due, then what the mode plays next.
    void didSelectNextButton();

    LevelCreatedItem* getCurrentLevel() const { return currentLevel_; }
    // Retained.
    void setCurrentLevel(LevelCreatedItem* item);
    LevelCretorPlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(LevelCretorPlayDelegate* delegate) { delegate_ = delegate; }
    FriendLevelPlayDelegate* getLevelPlayDelegate() const { return levelPlayDelegate_; }
    void setLevelPlayDelegate(FriendLevelPlayDelegate* delegate) { levelPlayDelegate_ = delegate; }
    // A list screen's level of a friend: its completion is counted as a friend's.
    void setIsPlayingFriendLevel(bool on);
    bool getLoadAfterTransition() const { return loadAfterTransition_; }
    void setLoadAfterTransition(bool on) { loadAfterTransition_ = on; }
    LoadingLayer* getLoading();
    engine::Label* getSiteURLLabel() { return share_.getSiteLabel(); }
    LevelsRequestsDataModel* getRequestsModel();
    LevelGetRandomHttpModel* getGetLevelModel();
    AutoComplete* getAutoCompleteButton() const { return autoComplete_.getButton(); }
    engine::Label* getStarPlaceLabel() const { return author_.getPlaceLabel(); }
    engine::Sprite* getPlaceStar() const { return author_.getPlaceStar(); }
    LumButton* getSkipButton() { return autoComplete_.getSkipButton(); }
    LumButton* getCompleteButton() { return autoComplete_.getCompleteButton(); }
    SPURLImage* getAuthorPhoto() { return author_.getPhoto(); }
    engine::Label* getAuthorLabel() { return author_.getLabel(); }
    BoardLayer* getBoard();
    LevelCreatorPlayLevelHUDLayer* getHud();
    LevelCompleteLayer* getCompleteLayer() const;

    // What the modes build their ways of playing from.
    void waitForContent();
    void stopWaiting();
    static constexpr const char* WAIT_KEY = "player.wait";
    // The no-connection notice shown when a fetch failed.
    static constexpr int NO_CONNECTION_TAG = 4401;
    static constexpr int NO_CONNECTION_Z = AUTHOR_Z + 10;
    bool isLeaving() const { return leaving_; }
    // Back with the slide to the right, as after the last puzzle.
    void goBack();
    // Back with the slide to the left, as the back button does.
    void goBackFromButton();
    // Hands the screen over to `next`, which slides in from the right.
    void replaceWith(LevelCreatorPlayLevel* next);
    // The author's photo and name for the current level.
    void presentAuthor();
    void showAuthor(bool shown, bool animated) { author_.show(shown, animated); }
    // The place badge on the author's photo; none for 0.
    void placeStar(int place) { author_.placeStar(place); }
    // The board and the author make room for the end of a run.
    void leaveForFinish();
    void createAutoComplete() { autoComplete_.create(); }

protected:
    LevelCreatorPlayLevel();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    static LevelCreatorPlayLevel* createWithMode(std::unique_ptr<CommunityPlayMode> mode);
    void setMode(std::unique_ptr<CommunityPlayMode> mode);
    void connectHud();
    void onBackKey() override;
    bool hudMoving();

    void checkContent();
    void offerRetry();
    void applyCurrentColor();
    void requestAuthorPhoto();
    void setAuthorLabelText();

    bool touchOnBoard(engine::Vec2 location);
    void completeLevel();
    void addCompleteLayer();

    void togglePause();
    void replayLevel();

    LevelCreatedItem* currentLevel_ = nullptr;
    LevelCretorPlayDelegate* delegate_ = nullptr;
    FriendLevelPlayDelegate* levelPlayDelegate_ = nullptr;
    LoadingLayer* loading_ = nullptr;
    LevelsRequestsDataModel* requestsModel_ = nullptr;
    LevelGetRandomHttpModel* getLevelModel_ = nullptr;
    std::unique_ptr<CommunityPlayMode> mode_;
    bool loadAfterTransition_ = false;
    bool waiting_ = false;
    int waitedSteps_ = 0;
    bool leaving_ = false;
    LUM_STATE menuState_ = LUM_STATE_NONE;
    BoardLayer* board_ = nullptr;
    LevelCreatorPlayLevelHUDLayer* hud_ = nullptr;
    PuzzleAuthorView author_;
    PuzzleShare share_;
    PuzzleAutoComplete autoComplete_;
    PuzzleCompleteOverlay overlay_;
};
