#pragma once

#include "ConnectionPool.h"
#include "Database.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lumora_server {

class SqliteConnection;

// One database file in WAL mode; readers run beside the one writer.
class SqliteDatabase : public Database {
public:
    SqliteDatabase(const std::string& path, size_t connections);
    ~SqliteDatabase() override;

    SqlDialect dialect() const override { return SqlDialect::SQLITE; }
    void write(const std::function<void(DatabaseSession&)>& work) override;
    void read(const std::function<void(DatabaseSession&)>& work) override;

private:
    struct WriteJob;

    void commitBatch(const std::vector<WriteJob*>& batch);
    void run(const char* begin, const std::function<void(DatabaseSession&)>& work);
    // Sets `broken` when a failed transaction could not be rolled back.
    static void inTransaction(SqliteConnection& connection, const char* begin,
                              const std::function<void(DatabaseSession&)>& work, bool& broken);

    std::string path_;
    ConnectionPool<SqliteConnection> pool_;    // readers
    std::unique_ptr<SqliteConnection> writer_; // used by the leading writer only
    std::mutex writeMutex_;
    std::condition_variable writersWoken_;
    std::vector<WriteJob*> waiting_;
    bool leading_ = false;
};

} // namespace lumora_server
