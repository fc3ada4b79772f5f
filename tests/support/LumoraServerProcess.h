#pragma once

#include <string>
#include <vector>

namespace lumora_testing {

struct ServerReply {
    int status = 0; // 0 when no reply came
    std::string body;
};

// The built lumora-server as a child process for tests: a free loopback port, a fresh
// SQLite file in a temporary folder (or a given database), test-only controls switched on.
// Stops the server and removes the folder when destroyed. Throws std::runtime_error when
// the server does not come up.
class LumoraServerProcess {
public:
    struct Options {
        std::string database; // empty: sqlite in the temporary folder
        bool seed = true;     // fixture puzzles in a fresh database
        long long clockOffset = 0;
        double dropFraction = 0; // fraction of requests answered 503 unhandled
        std::vector<std::string> extraArguments;
    };

    LumoraServerProcess();
    explicit LumoraServerProcess(Options options);
    ~LumoraServerProcess();
    LumoraServerProcess(const LumoraServerProcess&) = delete;
    LumoraServerProcess& operator=(const LumoraServerProcess&) = delete;

    int port() const { return port_; }
    // The process id while it runs, else 0.
    int pid() const { return pid_; }
    // "http://127.0.0.1:PORT/": the API base; requests go to apiBase() + "androidv2_" + name.
    std::string apiBase() const;
    // "http://127.0.0.1:PORT": promotion server, invitation site and picture host.
    std::string promotionBase() const;
    std::string siteBase() const;
    std::string graphBase() const;
    std::string databaseUrl() const { return database_; }
    const std::string& folder() const { return folder_; }
    // What the server wrote to its standard error (the request log).
    std::string log() const;

    // Graceful stop (SIGTERM), a crash (SIGKILL), and a start on the same port and database.
    void stop();
    void kill();
    void start();
    void restart();
    bool running() const { return pid_ > 0; }

    void setClockOffset(long long seconds);
    void setDropFraction(double fraction);
    // The next `count` game requests wait `ms` milliseconds before they are handled.
    void delayRequests(int ms, int count);
    // A promotion as a JSON object of strings, "promo_id" required (see docs/server.md).
    void addPromotion(const std::string& json);

    ServerReply post(const std::string& path, const std::string& body) const;
    ServerReply get(const std::string& pathAndQuery) const;
    // POST to "/androidv2_" + function.
    ServerReply call(const std::string& function, const std::string& body) const;

private:
    void control(const std::string& pathAndQuery, const std::string& body = "");
    void waitUntilAnswering();

    Options options_;
    std::string folder_;
    std::string database_;
    int port_ = 0;
    int pid_ = 0;
};

} // namespace lumora_testing
