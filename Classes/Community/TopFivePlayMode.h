#pragma once

#include "Community/CommunityPlayMode.h"

class LevelsTopFiveDataModel;
class Top5GiftLayer;

// The daily top five: played from the last place up to the first, each introduced by its
// place, with arrows between the levels already open and a gift for the whole day.
class TopFivePlayMode : public CommunityPlayMode {
public:
    TopFivePlayMode();
    ~TopFivePlayMode() override;

    void start() override;
    void onWaitingStep(int steps) override;
    bool fetchFailed() override;
    void retryFetch() override;
    void next() override;
    void onCompleted() override;
    CompleteButtons completeButtons(const LevelCreatedItem& level) const override;
    void reportPlay() override;
    void toggleFavourite(LevelCreatedItem& level) override;
    void toggleLike(LevelCreatedItem& level) override;
    void transitionWillStart(engine::TransitionScene* transition) override;
    void transitionDidFinish(engine::TransitionScene* transition) override;
    void dimBoard(BoardLayer& board, bool menuOpen, bool animated) override;
    bool centresBoard() const override { return false; }
    bool animatesReplay() const override { return false; }

    LevelsTopFiveDataModel* getModel();
    // The next level not played yet, or the end of the day.
    void tryToSwitchNextLevel();
    void switchLevelsLeft();
    void switchLevelsRight();

protected:
    explicit TopFivePlayMode(const char* file);
    // What the model has downloaded is enough to play.
    virtual bool contentReady();
    // No level is left to play.
    virtual void finishDay();
    // The level after a completed one comes in.
    virtual void introduce(int place);
    // The first level comes in, with no overlay to clear.
    virtual void introduceFirst(int place);
    void requestLevels();

private:
    void showLevel(int index, bool withOverlay);
    void updateArrows(int index);
    void switchLevelTo(int index);
    void showGift();
    void collectGift(Top5GiftLayer* gift);

    const char* file_;
    LevelsTopFiveDataModel* model_ = nullptr;
};
