#pragma once

#include "Online/Requests/LevelUpdateParam.h"

class BoardLayer;
class LevelCreatedItem;
class LevelCreatorPlayLevel;

namespace engine {
class TransitionScene;
} // namespace engine

// The overlay's buttons on completion.
struct CompleteButtons {
    bool share = true;
    bool like = false;
    bool invite = false;
    bool favourite = false;
    bool timeChallenge = false;
    // In place of the share button's own picture.
    const char* sharePicture = nullptr;
};

// One way of playing community puzzles on the player screen: where its levels come from
// and what the loading animation waits for, what "next" and a completion do, and what is
// counted and reported. The defaults are those of a level handed over by a list screen.
class CommunityPlayMode {
public:
    virtual ~CommunityPlayMode() = default;
    CommunityPlayMode() = default;
    CommunityPlayMode(const CommunityPlayMode&) = delete;
    CommunityPlayMode& operator=(const CommunityPlayMode&) = delete;

    // The screen owns its mode.
    void attach(LevelCreatorPlayLevel* player) { player_ = player; }
    // The screen has just been made: set it up and start fetching.
    virtual void start() {}
    // Every frame while the screen waits for content, with the loading animation's rounds
    // so far (its limit ends the wait for a server that answers nothing).
    virtual void onWaitingStep(int /*steps*/) {}
    // The fetch got an error reply or no connection: the screen offers to try again.
    virtual bool fetchFailed() { return false; }
    virtual void retryFetch() {}
    // "Next" once the social prompt has had its turn.
    virtual void next();

    // The level has just been solved, before the overlay comes.
    virtual void onCompleted() {}
    virtual CompleteButtons completeButtons(const LevelCreatedItem& level) const;
    virtual void reportPlay() {}
    // The player marked or unmarked the current level.
    virtual void toggleFavourite(LevelCreatedItem& /*level*/) {}
    virtual void toggleLike(LevelCreatedItem& /*level*/) {}

    // A tap on pause; true when the mode took it.
    virtual bool usePauseTap() { return false; }
    virtual void transitionWillStart(engine::TransitionScene* /*transition*/) {}
    virtual void transitionDidFinish(engine::TransitionScene* /*transition*/) {}
    // How the board steps back behind the open menu.
    virtual void dimBoard(BoardLayer& board, bool menuOpen, bool animated);
    virtual bool centresBoard() const { return true; }
    virtual bool showsAuthor() const { return true; }
    virtual bool animatesReplay() const { return true; }
    // Whether the follow-us prompt may take its turn at "next".
    virtual bool offersSocialPrompt() const { return true; }

protected:
    LevelCreatorPlayLevel& player() const { return *player_; }
    static bool signedInToFacebook();
    // The new state, also noted on the player's account for favourites.
    static bool flipFavourite(LevelCreatedItem& level);
    static bool flipLike(LevelCreatedItem& level);
    // Through the screen's update queue, at once or with the queue's next round.
    void queueUpdate(LEVEL_UPDATE::PARAM paramType, int value, bool sendNow);

private:
    LevelCreatorPlayLevel* player_ = nullptr;
};
