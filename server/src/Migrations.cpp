#include "Migrations.h"

#include "SeedContent.h"

#include <string>
#include <vector>

namespace lumora_server {

namespace {

struct Step {
    int version;
    std::vector<std::string> statements;
};

// "{ID}" stands for the dialect's auto-numbered key column.
const std::vector<Step>& steps() {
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
          " created_at BIGINT NOT NULL)"}},
    };
    return all;
}

// The seed content is a step of its own so that it lands exactly once, on a fresh database.
constexpr int SEED_VERSION = 2;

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
    return rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
}

} // namespace

int schemaVersion() {
    return SEED_VERSION;
}

void migrate(Database& database, bool seed) {
    database.write([&](DatabaseSession& session) {
        if (database.dialect() == SqlDialect::POSTGRESQL) {
            // Servers starting together over one database migrate one after the other.
            session.query("SELECT pg_advisory_xact_lock(7275001)");
        }
        session.query("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL,"
                      " applied_at BIGINT NOT NULL)");
        const int from = currentVersion(session);
        if (from > SEED_VERSION) {
            throw DatabaseError("the database schema (version " + std::to_string(from) +
                                ") is newer than this server (version " +
                                std::to_string(SEED_VERSION) + ")");
        }
        for (const Step& step : steps()) {
            if (step.version <= from) {
                continue;
            }
            for (const std::string& statement : step.statements) {
                session.query(withDialect(statement, database.dialect()));
            }
            session.query("INSERT INTO schema_version (version, applied_at) VALUES ($1, 0)",
                          {std::int64_t{step.version}});
        }
        if (from < SEED_VERSION) {
            if (seed) {
                insertSeedContent(session);
            }
            session.query("INSERT INTO schema_version (version, applied_at) VALUES ($1, 0)",
                          {std::int64_t{SEED_VERSION}});
        }
    });
}

} // namespace lumora_server
