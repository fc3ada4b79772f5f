/*
 * Runs units of work as SQLite transactions on connections that cache their prepared statements.
 * Reads borrow a pooled connection for a transaction each. Writes queue as jobs: one of the
 * calling threads becomes leader and commits the whole queue on the single writer connection while
 * the others sleep. Both paths meet in inTransaction, which commits, or rolls back and rethrows. A
 * connection whose rollback fails is not used again. The queue and the leader flag are touched
 * only under the write mutex.
 */
#include "SqliteDatabase.h"

#include <exception>
#include <map>
#include <sqlite3.h>

namespace lumora_server {

// For one thread at a time: it is opened without SQLite's own mutex, and the statement cache and
// change count have no lock either.
class SqliteConnection : public DatabaseSession {
public:
    explicit SqliteConnection(const std::string& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // A failed open usually still leaves a handle, and the destructor does not run when
            // the constructor throws, so it is closed here. The message belongs to the handle and
            // is copied first.
            sqlite3_close(db_);
            throw DatabaseError("cannot open the SQLite database: " + message);
        }
        sqlite3_busy_timeout(db_, 10000);
        // WAL keeps every committed transaction across a killed process; NORMAL syncs at
        // checkpoints only, so a power loss may drop the last commits.
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=NORMAL");
        execute("PRAGMA foreign_keys=ON");
    }

    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, statement] : statements_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db_);
    }

    void execute(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw DatabaseError("SQLite: " + message);
        }
    }

    SqlRows query(const std::string& sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = prepared(sql);
        // A cached statement may hold state from its last use. Binding needs a reset one, and
        // clearing makes a parameter left out of `params` NULL instead of the previous call's
        // value.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < params.size(); ++i) {
            bind(statement, static_cast<int>(i + 1), params[i]);
        }
        SqlRows rows;
        const int columns = sqlite3_column_count(statement);
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) {
                break;
            }
            if (step != SQLITE_ROW) {
                const std::string message = sqlite3_errmsg(db_);
                sqlite3_reset(statement);
                throw DatabaseError("SQLite: " + message);
            }
            SqlRow row;
            for (int c = 0; c < columns; ++c) {
                // The pointer dies with the next step or reset, so the text is copied. Numbers
                // arrive as text too; SQL NULL becomes an empty optional.
                const auto* text = sqlite3_column_text(statement, c);
                row.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text))
                                   : std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        // SQLite counts the rows of the last INSERT, UPDATE or DELETE here, so a SELECT leaves the
        // earlier number standing.
        changes_ = sqlite3_changes64(db_);
        sqlite3_reset(statement);
        return rows;
    }

    std::int64_t changes() override { return changes_; }

private:
    // The key is the exact SQL text and entries stay until the connection closes, so values belong
    // in parameters: pasted into the SQL, each would add a statement.
    sqlite3_stmt* prepared(const std::string& sql) {
        const auto found = statements_.find(sql);
        if (found != statements_.end()) {
            return found->second;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw DatabaseError(std::string("SQLite: ") + sqlite3_errmsg(db_));
        }
        statements_.emplace(sql, statement);
        return statement;
    }

    static void bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::int64_t changes_ = 0;
};

SqliteDatabase::SqliteDatabase(const std::string& path, size_t connections)
    : path_(path), pool_([path] { return std::make_unique<SqliteConnection>(path); }, connections),
      writer_(std::make_unique<SqliteConnection>(path)) {}

SqliteDatabase::~SqliteDatabase() = default;

// Lives on the stack of its write call. The queue may point to it because that call does not
// return before `done` is set.
struct SqliteDatabase::WriteJob {
    const std::function<void(DatabaseSession&)>* work;
    std::exception_ptr error;
    bool done = false;
};

void SqliteDatabase::write(const std::function<void(DatabaseSession&)>& work) {
    // Group commit: the writers of this process hand their work to one leader, which runs
    // all that is waiting in one transaction, each piece in a savepoint of its own, and
    // wakes them after the commit. A reply is sent only after its commit either way.
    WriteJob job{&work, nullptr, false};
    std::unique_lock<std::mutex> lock(writeMutex_);
    waiting_.push_back(&job);
    // Woken with the job done, or with the lead free to take. Say A commits alone while B and C
    // queue up: when A ends, B or C leads a batch of both, and the other sleeps on until its job
    // is done.
    writersWoken_.wait(lock, [&] { return job.done || !leading_; });
    if (!job.done) {
        leading_ = true;
        std::vector<WriteJob*> batch;
        batch.swap(waiting_);
        // Others can queue for the next batch during the commit; `leading_` keeps them off the
        // writer connection meanwhile.
        lock.unlock();
        commitBatch(batch);
        lock.lock();
        for (WriteJob* done : batch) {
            done->done = true;
        }
        leading_ = false;
        writersWoken_.notify_all();
    }
    if (job.error) {
        std::rethrow_exception(job.error);
    }
}

void SqliteDatabase::commitBatch(const std::vector<WriteJob*>& batch) {
    bool broken = false;
    try {
        // The file lock is taken at the start, so writers of two processes never deadlock
        // on an upgrade.
        inTransaction(
            *writer_, "BEGIN IMMEDIATE",
            [&](DatabaseSession& session) {
                auto& connection = static_cast<SqliteConnection&>(session);
                for (WriteJob* job : batch) {
                    connection.execute("SAVEPOINT job");
                    // A job that throws is undone alone: if the second of three fails, the first
                    // and third still commit. ROLLBACK TO leaves the savepoint in place, hence the
                    // RELEASE after it.
                    try {
                        (*job->work)(session);
                        connection.execute("RELEASE job");
                    } catch (...) {
                        job->error = std::current_exception();
                        connection.execute("ROLLBACK TO job");
                        connection.execute("RELEASE job");
                    }
                }
            },
            broken);
    } catch (...) {
        // When the transaction itself fails, at BEGIN or COMMIT for example, every job gets the
        // error, even one whose own work succeeded, since its changes are gone too.
        for (WriteJob* job : batch) {
            job->error = std::current_exception();
        }
    }
    if (broken) {
        writer_ = std::make_unique<SqliteConnection>(path_);
    }
}

void SqliteDatabase::read(const std::function<void(DatabaseSession&)>& work) {
    run("BEGIN", work);
}

void SqliteDatabase::run(const char* begin, const std::function<void(DatabaseSession&)>& work) {
    auto connection = pool_.acquire();
    bool broken = false;
    try {
        inTransaction(*connection, begin, work, broken);
    } catch (...) {
        if (broken) {
            connection.discard();
        }
        throw;
    }
}

void SqliteDatabase::inTransaction(SqliteConnection& connection, const char* begin,
                                   const std::function<void(DatabaseSession&)>& work,
                                   bool& broken) {
    // Outside the try: when BEGIN fails there is no transaction to roll back.
    connection.execute(begin);
    try {
        work(connection);
        connection.execute("COMMIT");
    } catch (...) {
        // A failed COMMIT also ends up here. The caller gets the first error, not that of the
        // ROLLBACK.
        try {
            connection.execute("ROLLBACK");
        } catch (const DatabaseError&) {
            broken = true;
        }
        throw;
    }
}

} // namespace lumora_server
