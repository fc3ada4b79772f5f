/*
 * Keeps levels, players' marks, name settings, daily sets and promotions in SQL tables, running
 * its statements in callbacks passed to the database's read or write. Queries for level records
 * share one select whose $1 and $2 are the asking player's ids, so their parameters start with
 * playerIds and further values bind from $3. Marks are rows of their own, while the liked and
 * played totals are kept on the level and must move with those rows. A daily set is chosen once,
 * stored and then cached under a mutex, but its records are read anew for each request.
 */
#include "LevelStore.h"

#include <algorithm>
#include <sstream>

namespace lumora_server {

namespace {

// The record columns; $1 and $2 are the asking player's ids.
const std::string RECORD_SELECT =
    "SELECT l.id, l.user_id, l.level_string,"
    " CASE WHEN l.show_name = 1 AND COALESCE(a.show_name, 1) = 1 THEN l.fullname ELSE '' END,"
    " l.liked, l.played,"
    " CASE WHEN EXISTS (SELECT 1 FROM marks m WHERE m.level_id = l.id AND m.kind = 'liked'"
    " AND m.user_id IN ($1, $2)) THEN 1 ELSE 0 END,"
    " CASE WHEN EXISTS (SELECT 1 FROM marks m WHERE m.level_id = l.id AND m.kind = 'favourited'"
    " AND m.user_id IN ($1, $2)) THEN 1 ELSE 0 END,"
    " CASE WHEN EXISTS (SELECT 1 FROM marks m WHERE m.level_id = l.id AND m.kind = 'played'"
    " AND m.user_id IN ($1, $2)) THEN 1 ELSE 0 END"
    " FROM levels l LEFT JOIN authors a ON a.user_id = l.user_id ";

// This and UNPLAYED carry spaces at both ends so that they can be joined with a bare "AND". Both
// need the player's ids at $1 and $2.
const std::string NOT_OWN = " l.user_id NOT IN ($1, $2) ";
const std::string UNPLAYED = " NOT EXISTS (SELECT 1 FROM marks p WHERE p.level_id = l.id"
                             " AND p.kind = 'played' AND p.user_id IN ($1, $2)) ";

// Yields two values in every case, so later parameters keep their numbers. A missing id is
// replaced by the other one: with only the local id "a7" the result is "a7", "a7", and the empty
// string is not matched as an id. Only a player with neither id binds two empty strings.
std::vector<SqlValue> playerIds(const Player& player) {
    const std::string& first = player.userId.empty() ? player.localId : player.userId;
    const std::string& second = player.localId.empty() ? player.userId : player.localId;
    return {first, second};
}

// SQL NULL counts as 0, while text that does not start with a number makes stoll throw.
std::int64_t number(const std::optional<std::string>& text) {
    return text ? std::stoll(*text) : 0;
}

// Reads by position, so the order here must follow the columns of RECORD_SELECT. A column added in
// the middle there shifts every index after it.
LevelRecord recordFrom(const SqlRow& row) {
    LevelRecord record;
    record.levelId = row[0].value_or("");
    record.userId = row[1].value_or("");
    record.levelString = row[2].value_or("");
    record.fullname = row[3].value_or("");
    record.liked = number(row[4]);
    record.played = number(row[5]);
    record.isLiked = number(row[6]) != 0;
    record.isFavourited = number(row[7]) != 0;
    record.isCompleted = number(row[8]) != 0;
    return record;
}

std::vector<LevelRecord> recordsFrom(const SqlRows& rows) {
    std::vector<LevelRecord> records;
    records.reserve(rows.size());
    for (const SqlRow& row : rows) {
        records.push_back(recordFrom(row));
    }
    return records;
}

// "$first, $first+1, ..." for a list of values bound after the fixed parameters.
std::string placeholders(size_t first, size_t count) {
    // For example, first 3 and count 2 give "$3, $4". A count of 0 gives an empty text, so callers
    // return early on an empty list.
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += (i ? ", $" : "$") + std::to_string(first + i);
    }
    return text;
}

// These names are stored in the marks table and written out in the queries above. "liked" and
// "played" are also the counter columns of levels that setMark updates, so renaming one here means
// changing the tables and queries too.
const char* markName(Mark mark) {
    switch (mark) {
    case Mark::PLAYED:
        return "played";
    case Mark::FAVOURITED:
        return "favourited";
    case Mark::LIKED:
        return "liked";
    }
    return "";
}

// splitIds reverses this, keeping the order: 12, 7, 30 is stored as "12,7,30".
std::string joinIds(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (std::int64_t id : ids) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    return text;
}

std::vector<std::int64_t> splitIds(const std::string& text) {
    std::vector<std::int64_t> ids;
    std::stringstream stream(text);
    for (std::string id; std::getline(stream, id, ',');) {
        if (!id.empty()) {
            ids.push_back(std::stoll(id));
        }
    }
    return ids;
}

} // namespace

// Only references are kept, so the database and the clock must outlive the store.
LevelStore::LevelStore(Database& database, const ServerClock& clock)
    : database_(database), clock_(clock) {}

std::vector<LevelRecord> LevelStore::levelsBy(const std::vector<std::string>& authors,
                                              const Player& player) {
    // Without this the query would contain an empty IN list.
    if (authors.empty()) {
        return {};
    }
    std::vector<SqlValue> params = playerIds(player);
    params.insert(params.end(), authors.begin(), authors.end());
    const std::string sql = RECORD_SELECT + "WHERE l.user_id IN (" +
                            placeholders(3, authors.size()) + ") ORDER BY l.id DESC LIMIT " +
                            std::to_string(LIST_LIMIT);
    SqlRows rows;
    database_.read([&](DatabaseSession& session) { rows = session.query(sql, params); });
    return recordsFrom(rows);
}

std::optional<LevelRecord> LevelStore::randomLevel(const Player& player, std::mt19937_64& random) {
    // From a random point in the id range to the next level that fits, wrapping round.
    std::optional<LevelRecord> found;
    database_.read([&](DatabaseSession& session) {
        // Each bound in a query of its own is one index lookup; both in one scan the table.
        const SqlRows range =
            session.query("SELECT (SELECT MIN(id) FROM levels), (SELECT MAX(id) FROM levels)");
        // MIN over an empty table still returns a row, but with NULL in it, so the value has to be
        // checked as well as the row.
        if (range.empty() || !range[0][0]) {
            return;
        }
        std::uniform_int_distribution<std::int64_t> point(number(range[0][0]), number(range[0][1]));
        std::vector<SqlValue> params = playerIds(player);
        params.push_back(point(random));
        // Unplayed levels are tried over the whole id range before played ones are allowed. With
        // ids 1 to 10 and the point at 7, each pass looks from 7 up and then from 1 up to 6. If
        // every level is the player's own, nothing is found.
        for (const std::string& fits : {NOT_OWN + "AND" + UNPLAYED, NOT_OWN}) {
            // Both sides sort upwards and take one row, so gaps left by deleted levels are
            // skipped.
            for (const char* side : {"l.id >= $3", "l.id < $3"}) {
                const SqlRows rows = session.query(RECORD_SELECT + "WHERE " + side + " AND" + fits +
                                                       "ORDER BY l.id LIMIT 1",
                                                   params);
                if (!rows.empty()) {
                    found = recordFrom(rows[0]);
                    return;
                }
            }
        }
    });
    return found;
}

std::optional<LevelRecord> LevelStore::level(std::int64_t levelId, const Player& player) {
    std::vector<SqlValue> params = playerIds(player);
    params.push_back(levelId);
    SqlRows rows;
    database_.read([&](DatabaseSession& session) {
        rows = session.query(RECORD_SELECT + "WHERE l.id = $3", params);
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    return recordFrom(rows[0]);
}

// The level text is stored as given, so it has to be checked before this call. The tile count is
// kept beside it because the time challenge sorts by it without parsing levels.
std::int64_t LevelStore::publish(const std::string& userId, const std::string& levelString,
                                 const std::string& fullname, int tileCount) {
    std::int64_t id = 0;
    database_.write([&](DatabaseSession& session) {
        const SqlRows rows =
            session.query("INSERT INTO levels (user_id, level_string, fullname, tile_count,"
                          " created_at) VALUES ($1, $2, $3, $4, $5) RETURNING id",
                          {userId, levelString, fullname, std::int64_t{tileCount}, clock_.now()});
        // at() throws if no row came back, so a missing id cannot be returned as 0.
        id = number(rows.at(0).at(0));
    });
    return id;
}

std::optional<bool> LevelStore::setMark(std::int64_t levelId, const Player& player, Mark mark,
                                        bool on) {
    const std::string kind = markName(mark);
    // A new mark goes under the user id when there is one, else under the local id.
    const std::string& actor = player.userId.empty() ? player.localId : player.userId;
    std::vector<SqlValue> params = playerIds(player);
    // The select and the delete below share this list: $1 and $2 are the player's ids, $3 the kind
    // and $4 the level.
    params.insert(params.end(), {kind, levelId});
    std::optional<bool> state;
    database_.write([&](DatabaseSession& session) {
        // One query answers two questions: no row means that the level does not exist, and
        // otherwise the column tells whether either id already has the mark.
        const SqlRows level = session.query(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM marks m WHERE m.user_id IN ($1, $2)"
            " AND m.kind = $3 AND m.level_id = l.id) THEN 1 ELSE 0 END FROM levels l"
            " WHERE l.id = $4",
            params);
        if (level.empty()) {
            return;
        }
        const bool marked = number(level[0][0]) != 0;
        std::int64_t step = 0;
        // A mark held under the other id also stops the insert. A player who liked a level under
        // the local id and now sends a user id too is not counted twice.
        if (on && !marked) {
            // The day stored here is what the next day's top five adds up.
            session.query("INSERT INTO marks (level_id, user_id, kind, day, created_at)"
                          " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
                          {levelId, actor, kind, clock_.day(), clock_.now()});
            // The counter follows the reported row count, not an assumed 1, as the insert may be
            // skipped on a conflict.
            step = session.changes();
        } else if (!on && mark != Mark::PLAYED && marked) {
            session.query("DELETE FROM marks WHERE user_id IN ($1, $2) AND kind = $3"
                          " AND level_id = $4",
                          params);
            // Marks may exist under both ids, each counted when it was made. Deleting two rows
            // then gives -2 and takes a total of 5 to 3.
            step = -session.changes();
        }
        // For likes and favourites the state is simply what was asked for. A play that exists
        // stays true even when the request says off.
        state = mark == Mark::PLAYED ? (on || marked) : on;
        // Favourites have no total on the level.
        if (step != 0 && mark != Mark::FAVOURITED) {
            // The column name comes from the fixed mark names, never from the request.
            session.query("UPDATE levels SET " + kind + " = " + kind + " + $1 WHERE id = $2",
                          {step, levelId});
        }
    });
    return state;
}

void LevelStore::setAuthorShowsName(const std::string& userId, bool show) {
    // The levels themselves are not touched. A name appears only when both the level's setting and
    // this one are 1, and an author without a row here counts as 1, so showing names again leaves
    // singly hidden levels hidden.
    database_.write([&](DatabaseSession& session) {
        session.query("INSERT INTO authors (user_id, show_name) VALUES ($1, $2)"
                      " ON CONFLICT (user_id) DO UPDATE SET show_name = excluded.show_name",
                      {userId, std::int64_t{show ? 1 : 0}});
    });
}

OwnedChange LevelStore::setLevelShowsName(std::int64_t levelId, const std::string& userId,
                                          bool show) {
    // Starting with this value lets the early return for a missing level report the right outcome.
    OwnedChange outcome = OwnedChange::NO_SUCH_LEVEL;
    database_.write([&](DatabaseSession& session) {
        const SqlRows rows = session.query("SELECT user_id FROM levels WHERE id = $1", {levelId});
        if (rows.empty()) {
            return;
        }
        // The stored author is an optional, so a NULL there equals no user id and the change is
        // refused. Only the user id proves authorship, not the local id.
        if (rows[0][0] != userId) {
            outcome = OwnedChange::NOT_THE_AUTHOR;
            return;
        }
        session.query("UPDATE levels SET show_name = $1 WHERE id = $2",
                      {std::int64_t{show ? 1 : 0}, levelId});
        outcome = OwnedChange::DONE;
    });
    return outcome;
}

OwnedChange LevelStore::deleteLevel(std::int64_t levelId, const std::string& userId) {
    OwnedChange outcome = OwnedChange::NO_SUCH_LEVEL;
    database_.write([&](DatabaseSession& session) {
        const SqlRows rows = session.query("SELECT user_id FROM levels WHERE id = $1", {levelId});
        if (rows.empty()) {
            return;
        }
        if (rows[0][0] != userId) {
            outcome = OwnedChange::NOT_THE_AUTHOR;
            return;
        }
        // The marks go too, so none is left for a level that is gone. Stored daily sets may still
        // name the id, and recordsIn skips it there.
        session.query("DELETE FROM marks WHERE level_id = $1", {levelId});
        session.query("DELETE FROM levels WHERE id = $1", {levelId});
        outcome = OwnedChange::DONE;
    });
    return outcome;
}

std::vector<LevelRecord> LevelStore::favourites(const Player& player) {
    // Sorted by level id, newest level first, not by when the player marked it.
    const std::string sql = RECORD_SELECT +
                            "WHERE EXISTS (SELECT 1 FROM marks f WHERE f.level_id = l.id"
                            " AND f.kind = 'favourited' AND f.user_id IN ($1, $2))"
                            " ORDER BY l.id DESC LIMIT " +
                            std::to_string(LIST_LIMIT);
    SqlRows rows;
    database_.read([&](DatabaseSession& session) { rows = session.query(sql, playerIds(player)); });
    return recordsFrom(rows);
}

DailySet LevelStore::topFive(const Player& player) {
    return {topId(), recordsIn(dailyLevelIds("top"), player)};
}

// Uses the same date identifier as topFive, so the identifier alone does not tell the two sets
// apart.
DailySet LevelStore::timeChallenge(const Player& player) {
    return {topId(), recordsIn(dailyLevelIds("challenge"), player)};
}

std::string LevelStore::topId() const {
    return ServerClock::dateOf(clock_.day());
}

std::vector<std::int64_t> LevelStore::dailyLevelIds(const std::string& kind) {
    const std::int64_t day = clock_.day();
    const auto key = std::make_pair(kind, day);
    {
        // The lock covers only the lookup and is released before the database work. Two threads
        // may both miss, but each then takes its ids from the stored row, so they cache the same
        // set.
        std::lock_guard<std::mutex> lock(dailyMutex_);
        const auto cached = dailyCache_.find(key);
        if (cached != dailyCache_.end()) {
            return cached->second;
        }
    }
    // The first server to choose a day's set stores it; every other one reads that choice.
    std::vector<std::int64_t> ids;
    database_.write([&](DatabaseSession& session) {
        const std::string select = "SELECT level_ids FROM daily_sets WHERE kind = $1 AND day = $2";
        SqlRows rows = session.query(select, {kind, day});
        if (rows.empty()) {
            const std::vector<std::int64_t> chosen = chooseDailyLevels(session, kind, day);
            // An empty choice is neither stored nor cached, so a set can still be made later the
            // same day once a level has been published.
            if (chosen.empty()) {
                return;
            }
            session.query("INSERT INTO daily_sets (kind, day, top_id, level_ids)"
                          " VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
                          {kind, day, ServerClock::dateOf(day), joinIds(chosen)});
            // Read back instead of using the chosen ids: if another server's row was there first,
            // the insert did nothing and that row counts.
            rows = session.query(select, {kind, day});
        }
        ids = splitIds(rows.at(0).at(0).value_or(""));
    });
    if (!ids.empty()) {
        std::lock_guard<std::mutex> lock(dailyMutex_);
        dailyCache_[key] = ids;
    }
    return ids;
}

std::vector<std::int64_t> LevelStore::chooseDailyLevels(DatabaseSession& session,
                                                        const std::string& kind, std::int64_t day) {
    std::vector<std::int64_t> ids;
    if (kind == "top") {
        // Yesterday's likes (two points) and plays (one point), then all-time counts.
        const SqlRows rows = session.query(
            "SELECT l.id FROM levels l LEFT JOIN (SELECT level_id,"
            " SUM(CASE WHEN kind = 'liked' THEN 2 ELSE 1 END) AS score FROM marks"
            " WHERE day = $1 AND kind IN ('liked', 'played') GROUP BY level_id) s"
            " ON s.level_id = l.id"
            " ORDER BY COALESCE(s.score, 0) DESC, l.liked DESC, l.played DESC, l.id DESC"
            " LIMIT $2",
            {day - 1, std::int64_t{TOP_FIVE_SIZE}});
        for (const SqlRow& row : rows) {
            ids.push_back(number(row[0]));
        }
        return ids;
    }
    // The time challenge: a draw seeded by the day, largest board first, so that a run,
    // which plays the set from its end, starts small and grows.
    const SqlRows rows = session.query("SELECT id, tile_count FROM levels ORDER BY id");
    std::vector<std::pair<std::int64_t, std::int64_t>> levels;
    for (const SqlRow& row : rows) {
        levels.emplace_back(number(row[0]), number(row[1]));
    }
    std::mt19937_64 draw(static_cast<std::uint64_t>(day));
    std::shuffle(levels.begin(), levels.end(), draw);
    // The minimum keeps resize from padding a short list with pairs of id 0.
    levels.resize(std::min(levels.size(), static_cast<size_t>(TIME_CHALLENGE_SIZE)));
    // Levels with 6, 12 and 9 tiles become 12, 9, 6, so a run starts with the 6. Equal counts keep
    // their drawn order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& level : levels) {
        ids.push_back(level.first);
    }
    return ids;
}

std::vector<LevelRecord> LevelStore::recordsIn(const std::vector<std::int64_t>& ids,
                                               const Player& player) {
    if (ids.empty()) {
        return {};
    }
    std::vector<SqlValue> params = playerIds(player);
    params.insert(params.end(), ids.begin(), ids.end());
    const std::string sql = RECORD_SELECT + "WHERE l.id IN (" + placeholders(3, ids.size()) + ")";
    SqlRows rows;
    database_.read([&](DatabaseSession& session) { rows = session.query(sql, params); });
    // In the set's order; levels deleted since the choice are left out.
    std::vector<LevelRecord> records;
    // An IN query promises no order, so the rows are matched to the ids one by one. Row values are
    // text, hence the comparison with the id as a string.
    for (std::int64_t id : ids) {
        const std::string wanted = std::to_string(id);
        for (const SqlRow& row : rows) {
            if (row[0] == wanted) {
                records.push_back(recordFrom(row));
            }
        }
    }
    return records;
}

void LevelStore::saveChallengeResult(const std::string& result, const std::string& name,
                                     const std::string& email) {
    database_.write([&](DatabaseSession& session) {
        session.query("INSERT INTO challenge_results (result, name, email, created_at)"
                      " VALUES ($1, $2, $3, $4)",
                      {result, name, email, clock_.now()});
    });
}

// "Newest" means the highest id among the active rows. A row whose fields are NULL gives the same
// empty result as no row.
std::optional<std::string> LevelStore::currentPromotion() {
    SqlRows rows;
    database_.read([&](DatabaseSession& session) {
        rows = session.query(
            "SELECT fields FROM promotions WHERE active = 1 ORDER BY id DESC LIMIT 1");
    });
    if (rows.empty()) {
        return std::nullopt;
    }
    return rows[0][0];
}

void LevelStore::addPromotion(const std::string& promoId, const std::string& fieldsJson) {
    database_.write([&](DatabaseSession& session) {
        // The active column is not set here, so the table's default decides whether a new
        // promotion is shown.
        session.query("INSERT INTO promotions (promo_id, fields, created_at) VALUES ($1, $2, $3)",
                      {promoId, fieldsJson, clock_.now()});
    });
}

void LevelStore::recordPromotionAction(const std::string& action) {
    database_.write([&](DatabaseSession& session) {
        session.query("INSERT INTO promotion_actions (action, created_at) VALUES ($1, $2)",
                      {action, clock_.now()});
    });
}

} // namespace lumora_server
