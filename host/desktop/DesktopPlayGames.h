#pragma once

#include "Shell/PlayGamesService.h"

#include <memory>
#include <string>

// The play-games service on the desktop: sign-in always succeeds and reports status 1000 on
// the next frame; each leaderboard keeps its best score in "play_games_scores.json" of the
// writable directory; showing a leaderboard opens a message box with that score.
class DesktopPlayGames : public PlayGamesService {
public:
    static constexpr const char* SCORES_FILE = "play_games_scores.json";

    void init() override {}
    void setListener(PlayGamesListener* listener) override { listener_ = listener; }
    PlayGamesListener* getListener() const override { return listener_; }
    void signin() override;
    bool isSignedIn() const override { return signedIn_; }
    // Ignored while signed out, as the service does.
    void submitScore(const std::string& leaderboard, long score) override;
    void showLeaderboard(const std::string& leaderboard) override;

    // The best score kept for the leaderboard, 0 when none.
    long bestScore(const std::string& leaderboard) const;

private:
    std::string scoresPath() const;

    PlayGamesListener* listener_ = nullptr;
    bool signedIn_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
