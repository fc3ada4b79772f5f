#pragma once

#include "Community/CommunityPlayMode.h"
#include "Online/Requests/LevelsGetRandomHttpModelDelegate.h"

// One level fetched from the server (a random one, or the one of a link), waited for by
// the loading animation; plays go to the server when the player is signed in.
class FetchedLevelPlayMode : public CommunityPlayMode, public LevelsGetRandomHttpModelDelegate {
public:
    void didReceiveLevelDataFrom(LevelGetRandomHttpModel* model, LevelCreatedItem* item) override;
    void didNotReceiveLevelDataFrom(LevelGetRandomHttpModel* model) override;
    bool fetchFailed() override { return failed_; }
    void retryFetch() override;
    void onWaitingStep(int steps) override;
    void toggleFavourite(LevelCreatedItem& level) override;
    void toggleLike(LevelCreatedItem& level) override;

protected:
    // The screen's fetching model, reporting to this mode.
    LevelGetRandomHttpModel* fetcher();
    // The level has arrived.
    virtual void show() = 0;
    virtual void endWaiting();
    void reportPlayNowOrLater(bool sendNow);
    // Sends the fetch of the level.
    virtual void requestLevel() = 0;

private:
    bool failed_ = false;
};
