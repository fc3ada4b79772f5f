// Load on lumora-server: 64 clients with keep-alive connections for 20 s (LUMORA_LOAD_SECONDS)
// on the mix 40% random level, 40% update, 10% get levels, 5% publish, 5% top five; on
// SQLite, on PostgreSQL, through nginx to two servers over PostgreSQL, and on SQLite beside
// 200 slow clients and 2,000 idle sockets. Then random levels alone at 40 and 100,000 levels.
#include "support/LoopbackSocket.h"
#include "support/LumoraServerProcess.h"
#include "support/NginxProxy.h"
#include "support/PostgresCluster.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <pqxx/pqxx>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using lumora_testing::LumoraServerProcess;

namespace {

constexpr int CLIENTS = 64;
const char* LEVEL = "%7B%22data%22%3A%5B%7B%22type%22%3A1%2C%22row%22%3A0%2C%22column%22%3A0%2C"
                    "%22lastRotation%22%3A0%2C%22correctRotation%22%3A90%7D%5D%2C"
                    "%22staticColor%22%3A4%7D";

enum class Mix { GAME, RANDOM_LEVEL };

struct ClientResult {
    std::vector<double> latenciesMs;
    long errors = 0;
};

double seconds() {
    const char* text = std::getenv("LUMORA_LOAD_SECONDS");
    return text ? std::atof(text) : 20.0;
}

// The path and body of the client's next request.
std::pair<std::string, std::string> nextRequest(Mix mix, const std::string& player, long i,
                                                std::mt19937& random) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> level(1, 40); // the seeded levels
    const int pick = mix == Mix::RANDOM_LEVEL ? 0 : percent(random);
    const std::string ids = "user_id=" + player + "&user_local_id=" + player;
    if (pick < 40) {
        return {"/androidv2_loop_get_random_level", ids};
    }
    if (pick < 80) {
        return {"/androidv2_loop_update_level",
                std::string(i % 2 ? "liked=" : "played=") + (i % 3 ? "1" : "0") +
                    "&level_id=" + std::to_string(level(random)) + "&" + ids};
    }
    if (pick < 90) {
        return {"/androidv2_loop_get_levels",
                ids + "&user_ids=lumora-fixture-1,lumora-fixture-2," + player};
    }
    if (pick < 95) {
        return {"/androidv2_loop_publish_level", ids + "&level_string=" + LEVEL + "&fullname=Load"};
    }
    return {"/androidv2_loop_get_top_level", ids};
}

void runClient(int port, int index, Mix mix, std::chrono::steady_clock::time_point end,
               ClientResult& result) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::mt19937 random(static_cast<unsigned>(index));
    const std::string player = "load" + std::to_string(index);
    for (long i = 0; std::chrono::steady_clock::now() < end; ++i) {
        const auto [path, body] = nextRequest(mix, player, i, random);
        const auto start = std::chrono::steady_clock::now();
        const auto reply = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        const auto took = std::chrono::steady_clock::now() - start;
        result.latenciesMs.push_back(std::chrono::duration<double, std::milli>(took).count());
        if (!reply || reply->status != 200 ||
            reply->body.find("\"sucess\":1") == std::string::npos) {
            if (result.errors++ == 0) {
                std::fprintf(stderr, "client %d, first error at %ld: %s %d %s\n", index, i,
                             path.c_str(), reply ? reply->status : -static_cast<int>(reply.error()),
                             reply ? reply->body.c_str() : "");
            }
        }
    }
}

// Runs the clients against the port for `duration` seconds and sets the figures.
void measure(benchmark::State& state, int port, Mix mix, double duration) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(duration * 1000));
    std::vector<ClientResult> results(CLIENTS);
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back(runClient, port, c, mix, end, std::ref(results[c]));
    }
    for (std::thread& client : clients) {
        client.join();
    }
    std::vector<double> all;
    long errors = 0;
    for (const ClientResult& result : results) {
        all.insert(all.end(), result.latenciesMs.begin(), result.latenciesMs.end());
        errors += result.errors;
    }
    std::sort(all.begin(), all.end());
    auto quantile = [&](double q) {
        return all.empty() ? 0.0 : all[static_cast<size_t>(q * (all.size() - 1))];
    };
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / duration;
    state.counters["p50_ms"] = quantile(0.50);
    state.counters["p99_ms"] = quantile(0.99);
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// PostgreSQL answers each query over a socket, so it keeps more connections busy than
// SQLite's readers do.
LumoraServerProcess::Options loadOptions(const std::string& database) {
    LumoraServerProcess::Options options;
    options.database = database;
    options.extraArguments = {"--threads", "96", "--connections", database.empty() ? "16" : "32",
                              "--quiet"};
    return options;
}

void runLoad(benchmark::State& state, const std::string& database) {
    LumoraServerProcess server(loadOptions(database));
    for (auto _ : state) {
        measure(state, server.port(), Mix::GAME, seconds());
    }
}

void BM_ServerLoadSqlite(benchmark::State& state) {
    runLoad(state, "");
}

void BM_ServerLoadPostgres(benchmark::State& state) {
    lumora_testing::PostgresCluster cluster(true);
    runLoad(state, cluster.createDatabase("load"));
}

void BM_ServerLoadNginxTwoServers(benchmark::State& state) {
    lumora_testing::PostgresCluster cluster(true);
    const std::string database = cluster.createDatabase("load");
    LumoraServerProcess first(loadOptions(database));
    LumoraServerProcess second(loadOptions(database));
    lumora_testing::NginxProxy proxy({first.port(), second.port()});
    for (auto _ : state) {
        measure(state, proxy.port(), Mix::GAME, seconds());
    }
}

// Megabytes of the process's resident memory: now, and at most so far.
std::pair<double, double> residentMb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    double now = 0;
    double peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            now = std::atof(line.c_str() + 6) / 1024;
        } else if (line.rfind("VmHWM:", 0) == 0) {
            peak = std::atof(line.c_str() + 6) / 1024;
        }
    }
    return {now, peak};
}

// Slow clients, each sending one byte of a request header a second, and idle sockets that
// send nothing; any the server closes is opened again at once.
class HostileCrowd {
public:
    HostileCrowd(int port, int slow, int idle) : port_(port), slow_(slow, -1), idle_(idle, -1) {
        thread_ = std::thread([this] { run(); });
    }
    ~HostileCrowd() {
        stop_ = true;
        thread_.join();
        for (int fd : slow_) {
            ::close(fd);
        }
        for (int fd : idle_) {
            ::close(fd);
        }
    }

private:
    static constexpr const char* HEAD = "POST /androidv2_loop_get_top_level HTTP/1.1\r\n"
                                        "Host: a\r\nX-Slow: ";

    void run() {
        while (!stop_) {
            for (int& fd : slow_) {
                if (fd < 0 || closedByPeer(fd) || ::send(fd, "a", 1, MSG_NOSIGNAL) != 1) {
                    reopen(fd, HEAD);
                }
            }
            for (int& fd : idle_) {
                if (fd < 0 || closedByPeer(fd)) {
                    reopen(fd, "");
                }
            }
            for (int i = 0; i < 10 && !stop_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
    }
    static bool closedByPeer(int fd) {
        pollfd poller{fd, POLLIN, 0};
        return ::poll(&poller, 1, 0) > 0;
    }
    void reopen(int& fd, const char* head) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = lumora_testing::connectToLoopback(port_);
        if (fd >= 0 && *head != '\0') {
            ::send(fd, head, std::char_traits<char>::length(head), MSG_NOSIGNAL);
        }
    }

    int port_;
    std::vector<int> slow_;
    std::vector<int> idle_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_ServerLoadSqliteHostile(benchmark::State& state) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    LumoraServerProcess server(loadOptions(""));
    for (auto _ : state) {
        HostileCrowd crowd(server.port(), 200, 2000);
        std::this_thread::sleep_for(std::chrono::seconds(1)); // every socket is open
        measure(state, server.port(), Mix::GAME, seconds());
        const auto [now, peak] = residentMb(server.pid());
        state.counters["server_rss_mb"] = now;
        state.counters["server_peak_rss_mb"] = peak;
    }
}

// Adds levels straight into the database: a copy of a seeded one under many authors.
void addLevels(const std::string& database, int count) {
    const std::string insert =
        "INSERT INTO levels (user_id, level_string, fullname, tile_count, created_at)"
        " SELECT 'bulk-' || (x % 500), (SELECT level_string FROM levels ORDER BY id LIMIT 1),"
        " 'Bulk', 4, 0 FROM ";
    if (database.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(database.substr(7).c_str(), &db);
        sqlite3_busy_timeout(db, 10000);
        const std::string sql = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n"
                                " WHERE x < " +
                                std::to_string(count) + ") " + insert + "n";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return;
    }
    pqxx::connection connection(database);
    pqxx::work work(connection);
    work.exec(insert + "generate_series(1, " + std::to_string(count) + ") AS n(x)");
    work.commit();
}

void runRandomLevels(benchmark::State& state, const std::string& database) {
    LumoraServerProcess server(loadOptions(database));
    const int levels = static_cast<int>(state.range(0));
    if (levels > 40) {
        addLevels(server.databaseUrl(), levels - 40);
    }
    for (auto _ : state) {
        measure(state, server.port(), Mix::RANDOM_LEVEL, seconds() / 4);
        state.counters["levels"] = levels;
    }
}

void BM_RandomLevelSqlite(benchmark::State& state) {
    runRandomLevels(state, "");
}

void BM_RandomLevelPostgres(benchmark::State& state) {
    lumora_testing::PostgresCluster cluster(true);
    runRandomLevels(state, cluster.createDatabase("random"));
}

} // namespace

BENCHMARK(BM_ServerLoadSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ServerLoadPostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ServerLoadNginxTwoServers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ServerLoadSqliteHostile)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RandomLevelSqlite)
    ->Arg(40)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_RandomLevelPostgres)
    ->Arg(40)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
