#pragma once

#include "ConnectionPool.h"
#include "Database.h"

#include <string>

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
    void run(const char* begin, const std::function<void(DatabaseSession&)>& work);

    std::string path_;
    ConnectionPool<SqliteConnection> pool_;
};

} // namespace lumora_server
