#pragma once

// The names under which the settings keep the classic progress; stored files rely on them.
class ProgressKeys {
public:
    // The classic level being played.
    static constexpr const char* PRESENT_LEVEL = "presentLevelIndex";
    static constexpr const char* LAST_UNLOCKED = "lastUnlockedLevel";
    static constexpr const char* BEST_COMPLETED = "bestCompletedLevel";
    // Designed after-random levels completed.
    static constexpr const char* AFTER_RANDOM_COMPLETED = "randomLevelCompletedCounter";
    // Completions towards the next social prompt.
    static constexpr const char* COMPLETED_FOR_SOCIAL = "game_completed_for_social";
};
