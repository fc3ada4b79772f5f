#pragma once

#include "engine/Vec2.h"

#include <functional>

class CommunityPlayMode;
class LevelCreatorPlayLevel;
class LumButton;
struct CompleteButtons;

// The overlay over a solved puzzle and what its like, favourite and invite buttons do.
class PuzzleCompleteOverlay {
public:
    explicit PuzzleCompleteOverlay(LevelCreatorPlayLevel& screen) : screen_(screen) {}

    void present(const CompleteButtons& shown, const std::function<void()>& share);
    // A tap while the overlay shows: the interstitial when due, then "next" above the buttons
    // once the overlay stands (a full-slots bubble is closed first).
    void touch(engine::Vec2 location);
    void toggleFavourite(LumButton* button, CommunityPlayMode& mode);
    void toggleLike(LumButton* button, CommunityPlayMode& mode);

private:
    void invite();
    void showInterstitialIfDue();

    LevelCreatorPlayLevel& screen_;
};
