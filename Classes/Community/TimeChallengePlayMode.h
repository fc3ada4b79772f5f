#pragma once

#include "Community/TopFivePlayMode.h"

class TimeChallengeFinish;
class TimeChallengeView;

// The day's time-challenge set: one clock over the whole run, stopped while a level is done,
// and a finish screen that takes the result.
class TimeChallengePlayMode : public TopFivePlayMode {
public:
    TimeChallengePlayMode();
    // The finish screen turns touch input off while it moves.
    ~TimeChallengePlayMode() override;

    void start() override;
    void onCompleted() override;
    CompleteButtons completeButtons(const LevelCreatedItem& level) const override;
    void reportPlay() override;
    bool usePauseTap() override;
    bool showsAuthor() const override { return false; }
    // Never inside a timed run, nor after its thank-you.
    bool offersSocialPrompt() const override { return false; }

    TimeChallengeView* getView();

protected:
    bool contentReady() override;
    bool fetchFailed() override;
    void finishDay() override;
    void introduce(int place) override;
    void introduceFirst(int place) override;

private:
    void showRound();
    void startLevel();
    void showFinish();
    void thankForPlaying(TimeChallengeFinish* finish);

    TimeChallengeView* view_ = nullptr;
    int exitTaps_ = 0;
};
