#pragma once

#include <string>

namespace lumora_testing {

// A throwaway PostgreSQL cluster in a temporary folder, reached by a socket in that folder
// only (no TCP port). Run as the current user, or as "nobody" when that is root, because
// PostgreSQL refuses to run as root. Removed when destroyed.
class PostgresCluster {
public:
    // `durable` false turns fsync off, for speed in tests.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Whether the PostgreSQL programs are installed.
    static bool available();

    // Creates a database (name of lower-case letters, digits and '_') and gives its
    // address for `--database`.
    std::string createDatabase(const std::string& name);
    std::string url(const std::string& name) const;

private:
    int run(const std::string& program, const std::string& arguments) const;

    std::string folder_;
    bool started_ = false;
};

} // namespace lumora_testing
