/*
 * Brings a database from whatever schema version it holds to the newest, within a single write
 * callback. The numbered steps sit in a static list of SQL statements, and the schema_version
 * table remembers which numbers are done; the highest one there decides where the loop starts.
 * Each pass inserts the seed content if its number is up, then runs the list's statements for that
 * number and dialect, then records the number. A schema change belongs in a new step with a higher
 * number, since a database already past a step skips it.
 */
#include "Migrations.h"

#include "SeedContent.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora_server {

namespace {

// Several steps may carry the same version, for instance one per dialect; they run in list order.
struct Step {
    int version;
    std::vector<std::string> statements;
    std::optional<SqlDialect> only; // the one dialect the step is for, when not both
};

// "{ID}" stands for the dialect's auto-numbered key column.
const std::vector<Step>& steps() {
    // The order inside step 3 matters. Rows are copied before the old tables go, and
    // marks_before_3 is dropped ahead of levels_before_3, which it refers to. The indexes come
    // last because SQLite keeps the old ones, under their old names, on the renamed tables until
    // those are dropped, and would refuse a second index of the same name. Ids are copied
    // unchanged so that marks still match their levels.
    static const std::vector<Step> all = {
        {1,
         {"CREATE TABLE levels (id {ID}, user_id TEXT NOT NULL, level_string TEXT NOT NULL,"
          " fullname TEXT NOT NULL, show_name INTEGER NOT NULL DEFAULT 1,"
          " liked BIGINT NOT NULL DEFAULT 0, played BIGINT NOT NULL DEFAULT 0,"
          " tile_count INTEGER NOT NULL, created_at BIGINT NOT NULL)",
          "CREATE INDEX levels_by_author ON levels (user_id, id)",
          "CREATE TABLE marks (level_id BIGINT NOT NULL REFERENCES levels (id) ON DELETE CASCADE,"
          " user_id TEXT NOT NULL, kind TEXT NOT NULL, day BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL, PRIMARY KEY (level_id, user_id, kind))",
          "CREATE INDEX marks_by_player ON marks (user_id, kind, created_at)",
          "CREATE INDEX marks_by_day ON marks (day, kind)",
          "CREATE TABLE authors (user_id TEXT PRIMARY KEY, show_name INTEGER NOT NULL)",
          "CREATE TABLE daily_sets (kind TEXT NOT NULL, day BIGINT NOT NULL,"
          " top_id TEXT NOT NULL, level_ids TEXT NOT NULL, PRIMARY KEY (kind, day))",
          "CREATE TABLE challenge_results (id {ID}, result TEXT NOT NULL, name TEXT NOT NULL,"
          " email TEXT NOT NULL, created_at BIGINT NOT NULL)",
          "CREATE TABLE promotions (id {ID}, promo_id TEXT NOT NULL, fields TEXT NOT NULL,"
          " active INTEGER NOT NULL DEFAULT 1, created_at BIGINT NOT NULL)",
          "CREATE TABLE promotion_actions (id {ID}, action TEXT NOT NULL,"
          " created_at BIGINT NOT NULL)"},
         std::nullopt},
        // SQLite hands a deleted newest id out again unless the key is AUTOINCREMENT;
        // PostgreSQL's sequences never do. The marks follow a renamed table, so they are
        // rebuilt too, to point at the new one.
        {3,
         {"ALTER TABLE levels RENAME TO levels_before_3",
          "CREATE TABLE levels (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL,"
          " level_string TEXT NOT NULL, fullname TEXT NOT NULL,"
          " show_name INTEGER NOT NULL DEFAULT 1, liked BIGINT NOT NULL DEFAULT 0,"
          " played BIGINT NOT NULL DEFAULT 0, tile_count INTEGER NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "INSERT INTO levels (id, user_id, level_string, fullname, show_name, liked, played,"
          " tile_count, created_at) SELECT id, user_id, level_string, fullname, show_name, liked,"
          " played, tile_count, created_at FROM levels_before_3",
          "ALTER TABLE marks RENAME TO marks_before_3",
          "CREATE TABLE marks (level_id BIGINT NOT NULL REFERENCES levels (id) ON DELETE CASCADE,"
          " user_id TEXT NOT NULL, kind TEXT NOT NULL, day BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL, PRIMARY KEY (level_id, user_id, kind))",
          "INSERT INTO marks (level_id, user_id, kind, day, created_at)"
          " SELECT level_id, user_id, kind, day, created_at FROM marks_before_3",
          "DROP TABLE marks_before_3", "DROP TABLE levels_before_3",
          "CREATE INDEX levels_by_author ON levels (user_id, id)",
          "CREATE INDEX marks_by_player ON marks (user_id, kind, created_at)",
          "CREATE INDEX marks_by_day ON marks (day, kind)"},
         SqlDialect::SQLITE},
    };
    return all;
}

// The seed content is a step of its own so that it lands exactly once, on a fresh database.
constexpr int SEED_VERSION = 2;
// The loop in migrate stops here, so a new step runs only once this number is raised to it.
constexpr int LATEST_VERSION = 3;

// On PostgreSQL "id {ID}, result" becomes "id BIGSERIAL PRIMARY KEY, result". The search resumes
// at the replacement, which does not contain the key, so the loop ends.
std::string withDialect(std::string sql, SqlDialect dialect) {
    const std::string key = "{ID}";
    const std::string id =
        dialect == SqlDialect::SQLITE ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
    for (size_t at = sql.find(key); at != std::string::npos; at = sql.find(key, at)) {
        sql.replace(at, key.size(), id);
    }
    return sql;
}

int currentVersion(DatabaseSession& session) {
    const SqlRows rows = session.query("SELECT MAX(version) FROM schema_version");
    // MAX over an empty table still gives one row, holding NULL, so a fresh database counts as
    // version 0.
    return rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
}

} // namespace

int schemaVersion() {
    return LATEST_VERSION;
}

void migrate(Database& database, bool seed) {
    database.write([&](DatabaseSession& session) {
        if (database.dialect() == SqlDialect::POSTGRESQL) {
            // Servers starting together over one database migrate one after the other.
            session.query("SELECT pg_advisory_xact_lock(7275001)");
        }
        // Has to run before the version is read, as a fresh database has no such table yet.
        session.query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL,"
                      " applied_at BIGINT NOT NULL)");
        const int from = currentVersion(session);
        if (from > LATEST_VERSION) {
            throw DatabaseError("the database schema (version " + std::to_string(from) +
                                ") is newer than this server (version " +
                                std::to_string(LATEST_VERSION) + ")");
        }
        for (int version = from + 1; version <= LATEST_VERSION; ++version) {
            // Version 2 has no entry in the list. With seeding off its row is still written, so a
            // later start with seeding on adds nothing.
            if (version == SEED_VERSION && seed) {
                insertSeedContent(session);
            }
            for (const Step& step : steps()) {
                if (step.version != version || (step.only && *step.only != database.dialect())) {
                    continue;
                }
                for (const std::string& statement : step.statements) {
                    session.query(withDialect(statement, database.dialect()));
                }
            }
            // Written even when no step matched: version 3 runs no statement on PostgreSQL but is
            // recorded, which keeps the numbers equal across dialects.
            session.query("INSERT INTO schema_version (version, applied_at) VALUES ($1, 0)",
                          {std::int64_t{version}});
        }
    });
}

} // namespace lumora_server
