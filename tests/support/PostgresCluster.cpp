/*
 * Sets up a private PostgreSQL server by running its own command line tools. The constructor makes
 * a folder, runs initdb and then pg_ctl through run(), and createDatabase() later connects over
 * the socket in that folder. The folder holds the data, the socket and the logs, so deleting it
 * after the stop leaves nothing behind.
 */
#include "support/PostgresCluster.h"

#include <cstdlib>
#include <filesystem>
#include <pqxx/pqxx>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace lumora_testing {

namespace {

// The environment variable wins and is returned as it stands. Otherwise the newest listed version
// with an initdb is taken: with 14 and 16 present, 16. An empty result means not installed.
std::string binaryFolder() {
    if (const char* folder = std::getenv("LUMORA_POSTGRES_BIN")) {
        return folder;
    }
    for (const char* version : {"17", "16", "15", "14", "13"}) {
        const std::string folder = std::string("/usr/lib/postgresql/") + version + "/bin";
        if (std::filesystem::exists(folder + "/initdb")) {
            return folder;
        }
    }
    return "";
}

const passwd* clusterUser() {
    return getuid() == 0 ? getpwnam("nobody") : nullptr;
}

} // namespace

bool PostgresCluster::available() {
    return !binaryFolder().empty();
}

PostgresCluster::PostgresCluster(bool durable) {
    if (!available()) {
        throw std::runtime_error("PostgreSQL is not installed (package postgresql)");
    }
    std::string pattern = "/tmp/lumora-pg-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    folder_ = pattern;
    if (const passwd* user = clusterUser()) {
        if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand the cluster folder to nobody");
        }
    }
    // The superuser name must match the one in url(), and trust authentication is why that address
    // carries no password.
    if (run("initdb", "-D " + folder_ + "/data -U lumora -A trust --no-sync --no-locale -E UTF8") !=
        0) {
        throw std::runtime_error("initdb failed");
    }
    // An empty listen_addresses turns TCP off, and -k puts the socket where url() looks for it.
    const std::string settings = std::string("-k ") + folder_ +
                                 " -c listen_addresses= -c max_connections=200" +
                                 (durable ? "" : " -c fsync=off -c full_page_writes=off");
    // -w holds pg_ctl until the server accepts connections, so the constructor returns with a
    // usable cluster. The single quotes pass all the settings as one -o argument.
    if (run("pg_ctl", "-D " + folder_ + "/data -l " + folder_ + "/postgres.log -w -s -o '" +
                          settings + "' start") != 0) {
        throw std::runtime_error("the PostgreSQL cluster did not start");
    }
    started_ = true;
}

PostgresCluster::~PostgresCluster() {
    if (started_) {
        // An immediate stop skips the final checkpoint, which costs nothing because the data is
        // deleted next.
        run("pg_ctl", "-D " + folder_ + "/data -m immediate -s -w stop");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Returns the tool's exit code, 126 if the user could not be changed, 127 if the shell could not
// be started, or -1 if a signal ended it. Output is appended to tools.log in the cluster folder.
int PostgresCluster::run(const std::string& program, const std::string& arguments) const {
    const std::string command =
        binaryFolder() + "/" + program + " " + arguments + " >>" + folder_ + "/tools.log 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        if (const passwd* user = clusterUser()) {
            if (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0) {
                _exit(126);
            }
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PostgresCluster::url(const std::string& name) const {
    // A host that begins with a slash is taken by libpq as a socket folder, not a machine name.
    return "postgresql:///" + name + "?host=" + folder_ + "&user=lumora";
}

std::string PostgresCluster::createDatabase(const std::string& name) {
    // The name is pasted into the SQL text below, so only these characters may pass: "test_1" is
    // accepted, while "Test" and "" throw.
    if (name.empty() ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
        throw std::invalid_argument("database names are lower-case letters, digits and _");
    }
    pqxx::connection admin(url("postgres"));
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
    pqxx::nontransaction work(admin);
    work.exec("CREATE DATABASE " + name);
    return url(name);
}

} // namespace lumora_testing
