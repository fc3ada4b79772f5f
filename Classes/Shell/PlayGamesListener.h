#pragma once

// Receiver of the play-games service's connection reports; delivered on the main thread.
class PlayGamesListener {
public:
    // The status reported when a sign-in succeeded.
    static constexpr int STATUS_CONNECTED = 1000;

    virtual ~PlayGamesListener() = default;

    virtual void onConnectionStatusChanged(int /*status*/) {}
};
