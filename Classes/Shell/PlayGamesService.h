#pragma once

#include "Shell/PlayGamesListener.h"

#include <memory>
#include <string>

// Sign-in and leaderboards ("main"). The host installs the platform's form at start-up;
// until then `getInstance` is null. Main thread only.
class PlayGamesService {
public:
    static void install(std::unique_ptr<PlayGamesService> service);
    static PlayGamesService* getInstance();

    virtual ~PlayGamesService() = default;

    virtual void init() = 0;
    // Not owned; null removes it.
    virtual void setListener(PlayGamesListener* listener) = 0;
    virtual PlayGamesListener* getListener() const = 0;
    // Ends in `onConnectionStatusChanged`.
    virtual void signin() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void submitScore(const std::string& leaderboard, long score) = 0;
    virtual void showLeaderboard(const std::string& leaderboard) = 0;

private:
    static std::unique_ptr<PlayGamesService>& slot();
};
