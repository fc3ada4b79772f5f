#pragma once

#include "Database.h"
#include "ServerClock.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace lumora_server {

// A published level as handed out, with the marks of the player who asked.
struct LevelRecord {
    std::string levelId;
    std::string userId;
    std::string levelString;
    std::string fullname; // empty when the author hides the name
    std::int64_t liked = 0;
    std::int64_t played = 0;
    bool isLiked = false;
    bool isFavourited = false;
    bool isCompleted = false; // the player has played it to the end
};

// The ids a player goes by in one request: its "user_id" and its "user_local_id".
struct Player {
    std::string userId;
    std::string localId;
};

enum class Mark { PLAYED, FAVOURITED, LIKED };
enum class OwnedChange { DONE, NO_SUCH_LEVEL, NOT_THE_AUTHOR };

struct DailySet {
    std::string topId;
    std::vector<LevelRecord> levels;
};

// The rules of the game's server over one database. Thread-safe.
class LevelStore {
public:
    static constexpr int TOP_FIVE_SIZE = 5;
    static constexpr int TIME_CHALLENGE_SIZE = 10;
    static constexpr int LIST_LIMIT = 500;

    LevelStore(Database& database, const ServerClock& clock);

    std::vector<LevelRecord> levelsBy(const std::vector<std::string>& authors,
                                      const Player& player);
    // Never the player's own level; one the player has not played when there is one.
    std::optional<LevelRecord> randomLevel(const Player& player, std::mt19937_64& random);
    std::optional<LevelRecord> level(std::int64_t levelId, const Player& player);
    std::int64_t publish(const std::string& userId, const std::string& levelString,
                         const std::string& fullname, int tileCount);
    // Sets or clears one player's mark, counted once per player: a mark under either of its
    // ids is its mark. Empty when the level does not exist; otherwise whether the player has
    // the mark now (a play cannot be taken back).
    std::optional<bool> setMark(std::int64_t levelId, const Player& player, Mark mark, bool on);
    // Shows or hides the author's name on all of the author's levels.
    void setAuthorShowsName(const std::string& userId, bool show);
    OwnedChange setLevelShowsName(std::int64_t levelId, const std::string& userId, bool show);
    OwnedChange deleteLevel(std::int64_t levelId, const std::string& userId);
    std::vector<LevelRecord> favourites(const Player& player);
    DailySet topFive(const Player& player);
    DailySet timeChallenge(const Player& player);
    // The identifier of today's top five (UTC).
    std::string topId() const;
    void saveChallengeResult(const std::string& result, const std::string& name,
                             const std::string& email);

    // Promotions: the newest active one's reply members as a JSON object text.
    std::optional<std::string> currentPromotion();
    void addPromotion(const std::string& promoId, const std::string& fieldsJson);
    void recordPromotionAction(const std::string& action);

private:
    std::vector<std::int64_t> dailyLevelIds(const std::string& kind);
    std::vector<std::int64_t> chooseDailyLevels(DatabaseSession& session, const std::string& kind,
                                                std::int64_t day);
    std::vector<LevelRecord> recordsIn(const std::vector<std::int64_t>& ids, const Player& player);

    Database& database_;
    const ServerClock& clock_;
    std::mutex dailyMutex_;
    std::map<std::pair<std::string, std::int64_t>, std::vector<std::int64_t>> dailyCache_;
};

} // namespace lumora_server
