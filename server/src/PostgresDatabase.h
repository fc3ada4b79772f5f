/*
 * Declares the PostgreSQL form of the database interface, where reads and writes share one private
 * function and a connection pool.
 */
#pragma once

#include "ConnectionPool.h"
#include "Database.h"

#include <string>

namespace lumora_server {

// Only declared here, so that files including this header do not need the libpqxx headers.
struct PostgresConnection;

// A PostgreSQL database shared by any number of server processes.
class PostgresDatabase : public Database {
public:
    PostgresDatabase(const std::string& url, size_t connections);
    ~PostgresDatabase() override;

    SqlDialect dialect() const override { return SqlDialect::POSTGRESQL; }
    void write(const std::function<void(DatabaseSession&)>& work) override;
    void read(const std::function<void(DatabaseSession&)>& work) override;

private:
    void run(bool writing, const std::function<void(DatabaseSession&)>& work);

    ConnectionPool<PostgresConnection> pool_;
};

} // namespace lumora_server
