#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace lumora_server {

// A value bound to a statement parameter. Statements use $1, $2... in order of first
// appearance, which both backends understand.
using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One connection inside a transaction.
class DatabaseSession {
public:
    virtual ~DatabaseSession() = default;
    virtual SqlRows query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Rows changed by the last statement.
    virtual std::int64_t changes() = 0;
};

enum class SqlDialect { SQLITE, POSTGRESQL };

// The storage backends: a pool of connections, each piece of work in its own transaction.
// A transaction that throws is rolled back; the exception goes on to the caller.
class Database {
public:
    virtual ~Database() = default;
    virtual SqlDialect dialect() const = 0;
    virtual void write(const std::function<void(DatabaseSession&)>& work) = 0;
    virtual void read(const std::function<void(DatabaseSession&)>& work) = 0;
};

} // namespace lumora_server
