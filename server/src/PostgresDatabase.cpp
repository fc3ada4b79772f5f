/*
 * Runs database work on PostgreSQL through pooled libpqxx connections. Both public entry points go
 * through one function, which borrows a connection, opens a transaction of the right kind, gives
 * the callback a session bound to it and commits once the callback returns. An exception from the
 * callback skips the commit, and the transaction is rolled back. Failures reported by libpqxx come
 * out as DatabaseError.
 */
#include "PostgresDatabase.h"

#include <map>
#include <pqxx/pqxx>

namespace lumora_server {

struct PostgresConnection {
    explicit PostgresConnection(const std::string& url) : connection(url) {}
    pqxx::connection connection;
    // Each statement text is parsed and planned once per connection, then only bound.
    std::map<std::string, std::string> prepared;
};

namespace {

// Lives only as long as one transaction, whose references it holds, so a callback must not keep
// it.
class PostgresSession : public DatabaseSession {
public:
    PostgresSession(PostgresConnection& connection, pqxx::transaction_base& transaction)
        : connection_(connection), transaction_(transaction) {}

    SqlRows query(const std::string& sql, const std::vector<SqlValue>& params) override {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        // Parameters travel as text, numbers in decimal; the server converts them to the types the
        // statement expects.
        for (const SqlValue& value : params) {
            if (const auto* number = std::get_if<std::int64_t>(&value)) {
                texts.push_back(std::to_string(*number));
            } else {
                texts.push_back(std::get<std::string>(value));
            }
        }
        const pqxx::result result =
            transaction_.exec_prepared(statement(sql), pqxx::prepare::make_dynamic_params(texts));
        changes_ = result.affected_rows();
        SqlRows rows;
        rows.reserve(result.size());
        for (const auto& record : result) {
            SqlRow row;
            for (const auto& field : record) {
                // Every column comes back as text whatever its SQL type, and NULL as an empty
                // optional, which keeps it distinct from an empty string.
                row.push_back(field.is_null() ? std::nullopt
                                              : std::optional<std::string>(field.c_str()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    std::int64_t changes() override { return changes_; }

private:
    const std::string& statement(const std::string& sql) {
        const auto found = connection_.prepared.find(sql);
        if (found != connection_.prepared.end()) {
            return found->second;
        }
        // Entries are never removed, so the map's size gives a name not yet used on this
        // connection: s0, s1 and so on.
        const std::string name = "s" + std::to_string(connection_.prepared.size());
        // Prepared before it is remembered: if the server rejects the text, the map gains no name
        // for it.
        connection_.connection.prepare(name, sql);
        return connection_.prepared.emplace(sql, name).first->second;
    }

    PostgresConnection& connection_;
    pqxx::transaction_base& transaction_;
    std::int64_t changes_ = 0;
};

} // namespace

// The factory copies `url` because the pool may call it long after the constructor has returned.
PostgresDatabase::PostgresDatabase(const std::string& url, size_t connections)
    : pool_(
          [url] {
              try {
                  return std::make_unique<PostgresConnection>(url);
              } catch (const std::exception& error) {
                  throw DatabaseError(std::string("cannot connect to PostgreSQL: ") + error.what());
              }
          },
          connections) {
    pool_.acquire(); // fails here, not at the first request, when the server is unreachable
}

// Defined here, where PostgresConnection is a complete type and can be destroyed.
PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::write(const std::function<void(DatabaseSession&)>& work) {
    run(true, work);
}

void PostgresDatabase::read(const std::function<void(DatabaseSession&)>& work) {
    run(false, work);
}

// `work` can run a second time on a new connection when the first one breaks, so its effects
// outside the database must bear repeating.
void PostgresDatabase::run(bool writing, const std::function<void(DatabaseSession&)>& work) {
    // A connection that broke while idle in the pool is replaced once.
    for (int attempt = 0;; ++attempt) {
        // Outside the try block, so a failure to connect goes straight to the caller without a
        // retry.
        auto connection = pool_.acquire();
        try {
            if (writing) {
                pqxx::work transaction(connection->connection);
                PostgresSession session(*connection, transaction);
                work(session);
                transaction.commit();
            } else {
                pqxx::read_transaction transaction(connection->connection);
                PostgresSession session(*connection, transaction);
                work(session);
                transaction.commit();
            }
            return;
        } catch (const pqxx::broken_connection& error) {
            connection.discard();
            if (attempt > 0) {
                throw DatabaseError(std::string("PostgreSQL connection lost: ") + error.what());
            }
        } catch (const pqxx::in_doubt_error& error) {
            // Not retried: the commit may have reached the server, and running the work again
            // could apply it twice.
            connection.discard();
            throw DatabaseError(std::string("PostgreSQL commit in doubt: ") + error.what());
        } catch (const pqxx::sql_error& error) {
            throw DatabaseError(std::string("PostgreSQL: ") + error.what());
        }
    }
}

} // namespace lumora_server
