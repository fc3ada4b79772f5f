#pragma once

// Application-wide counters that outlive every screen.
class WorldConfig {
public:
    static WorldConfig& getInstance();

    // Puzzles completed since the last interstitial advertisement was shown.
    int getPuzzlesSinceInterstitial() const { return puzzlesSinceInterstitial_; }
    void setPuzzlesSinceInterstitial(int count) { puzzlesSinceInterstitial_ = count; }

private:
    WorldConfig() = default;

    int puzzlesSinceInterstitial_ = 0;
};
