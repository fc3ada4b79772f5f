#pragma once

#include "Core/Level.h"
#include "Core/PuzzleBoard.h"

#include <memory>
#include <rapidjson/document.h>
#include <string>

// The single source of classic levels and classic progress. Serves the designed levels, then
// generated ones mixed with designed after-random levels, keeping every level beyond the
// designed ones in a cache file so a level keeps its layout forever. Main thread only.
class LevelsDirector {
public:
    // Receives the director's analytics events; the game sets it.
    static void setEventReporter(Level::EventReporter reporter);

    // The shared director, created and loaded on first call.
    static LevelsDirector& getInstance();
    // Drops the shared director; the next `getInstance` loads again (tests, restarts).
    static void destroyInstance();

    // Each Level holds a copy of its level, valid for as long as the caller keeps it.
    std::unique_ptr<Level> levelAtIndex(int index);
    // The level "presentLevelIndex" names, after progress out of reach is clamped (logged).
    std::unique_ptr<Level> presentLevel();
    std::unique_ptr<Level> getTutorialLevel();
    std::unique_ptr<Level> getLevelItems();
    std::unique_ptr<Level> getLevelItemsWitNewShapes();
    std::unique_ptr<Level> getEmptyLevel();
    std::unique_ptr<Level> levelFromString(const std::string& text);
    // Whether "lum_levels.json" gave designed levels and a tutorial level (a broken install
    // has none).
    bool hasPackagedLevels() const;
    int getStaticLevelCount() const;
    int getStaticLevelAfterRandomCount() const;
    // Levels in the cache beyond the designed ones.
    int getCachedLevelCount() const;
    // Whether the last level served by `levelAtIndex` came from an after-random slot.
    bool isServedStaticAfterRandom() const { return servedStaticAfterRandom_; }

    // A new generated level, valid until the next call; the index is not used.
    rapidjson::Value& getRandomLevelForIndex(int index);
    // Appends a copy of the value to the cached levels, leaves the value null, saves.
    void addRandomLevel(rapidjson::Value& level);

    bool canSwitchToPreviousLevel(int steps) const;
    void switchToPreviousLevel(int steps);
    bool canSwitchToNextLevel(int steps) const;
    void switchToNextLevel(int steps);
    void unlockNextLevel();

    enum class CompletionOf { QUICK_PLAY, CLASSIC };
    // The progress a completion of the present level found.
    struct Completion {
        int present;
        int best;
    };
    // Moves the progress past the present level in one atomic write: the best completed level
    // unless a further one was completed before, the next level unlocked and made present. A
    // classic completion also counts a served after-random level and the completions towards
    // the social prompt.
    Completion completePresentLevel(CompletionOf kind);

    // Level JSON of a board's drawing moved to the top-left corner: "type", "row" and
    // "column" of every non-empty tile, with "lastRotation" for the current-position forms,
    // and the colour as "staticColor". The documents are valid until the next call of either
    // data form.
    rapidjson::Document& getLevelDataFrom(const PuzzleBoard& board, int color);
    std::string getLevelString(const PuzzleBoard& board, int color);
    rapidjson::Document& getLevelDataWithCurrentPosFrom(const PuzzleBoard& board, int color);
    std::string getLevelStringWithCurrentPosFrom(const PuzzleBoard& board, int color);

    void preloadCache();
    void saveChangesToCache();
    static const char* cacheFileName() { return "levelsdirector"; }
    // The cache document, for the developer screens' arrays.
    rapidjson::Document& getCache() { return cache_; }

private:
    LevelsDirector() = default;

    std::string cachePath() const;
    void readCache(const std::string& text);
    void recoverUnreadableCache(const std::string& text);
    void createDefaultCache();
    void ensureCacheArrays();
    void loadLevelFiles();
    rapidjson::Value& cachedLevels();
    const rapidjson::Value& staticLevels() const;
    const rapidjson::Value& afterRandomLevels() const;
    std::unique_ptr<Level> levelFileMember(const char* name, int number) const;
    void appendGeneratedLevel();
    void appendToCache(rapidjson::Value& level);
    int repairedPresentIndex();
    rapidjson::Document& writeBoard(const PuzzleBoard& board, int color, bool withRotations);
    bool appendAfterRandomLevel(int entry);

    rapidjson::Document cache_;
    rapidjson::Document levelFile_;
    rapidjson::Document afterRandomFile_;
    rapidjson::Document generatedLevel_;
    rapidjson::Document boardLevel_;
    bool servedStaticAfterRandom_ = false;
};
