// Load on lumora-server: 64 clients with keep-alive connections for 20 s (LUMORA_LOAD_SECONDS)
// on the mix 40% random level, 40% update, 10% get levels, 5% publish, 5% top five.
#include "testing/LumoraServerProcess.h"
#include "testing/PostgresCluster.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <random>
#include <thread>

using lumora_testing::LumoraServerProcess;

namespace {

constexpr int CLIENTS = 64;
const char* LEVEL = "%7B%22data%22%3A%5B%7B%22type%22%3A1%2C%22row%22%3A0%2C%22column%22%3A0%2C"
                    "%22lastRotation%22%3A0%2C%22correctRotation%22%3A90%7D%5D%2C"
                    "%22staticColor%22%3A4%7D";

struct ClientResult {
    std::vector<double> latenciesMs;
    long errors = 0;
};

double seconds() {
    const char* text = std::getenv("LUMORA_LOAD_SECONDS");
    return text ? std::atof(text) : 20.0;
}

void runClient(int port, int index, std::chrono::steady_clock::time_point end,
               ClientResult& result) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::mt19937 random(static_cast<unsigned>(index));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> level(1, 40); // the seeded levels
    const std::string player = "load" + std::to_string(index);
    for (long i = 0; std::chrono::steady_clock::now() < end; ++i) {
        const int pick = percent(random);
        std::string path;
        std::string body;
        if (pick < 40) {
            path = "/androidv2_loop_get_random_level";
            body = "user_id=" + player + "&user_local_id=" + player;
        } else if (pick < 80) {
            path = "/androidv2_loop_update_level";
            body = std::string(i % 2 ? "liked=" : "played=") + (i % 3 ? "1" : "0") +
                   "&user_id=" + player + "&level_id=" + std::to_string(level(random)) +
                   "&user_local_id=" + player;
        } else if (pick < 90) {
            path = "/androidv2_loop_get_levels";
            body = "user_id=" + player + "&user_ids=lumora-fixture-1,lumora-fixture-2," + player;
        } else if (pick < 95) {
            path = "/androidv2_loop_publish_level";
            body = "user_id=" + player + "&level_string=" + LEVEL +
                   "&fullname=Load&user_local_id=" + player;
        } else {
            path = "/androidv2_loop_get_top_level";
            body = "user_id=" + player + "&user_local_id=" + player;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto reply = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
        const auto took = std::chrono::steady_clock::now() - start;
        result.latenciesMs.push_back(std::chrono::duration<double, std::milli>(took).count());
        if (!reply || reply->status != 200 ||
            reply->body.find("\"sucess\":1") == std::string::npos) {
            if (result.errors++ == 0) {
                std::fprintf(stderr, "client %d, first error after %.0f ms at %ld: %s %d %s\n", index, result.latenciesMs.back(), i, path.c_str(),
                             reply ? reply->status : -static_cast<int>(reply.error()),
                             reply ? reply->body.c_str() : "");
            }
        }
    }
}

void runLoad(benchmark::State& state, const std::string& database) {
    LumoraServerProcess::Options options;
    options.database = database;
    options.extraArguments = {"--threads", "96", "--connections", "16", "--quiet"};
    LumoraServerProcess server(options);
    for (auto _ : state) {
        const double duration = seconds();
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<long>(duration * 1000));
        std::vector<ClientResult> results(CLIENTS);
        std::vector<std::thread> clients;
        for (int c = 0; c < CLIENTS; ++c) {
            clients.emplace_back(runClient, server.port(), c, end, std::ref(results[c]));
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
        if (errors > 0) {
            const std::string log = server.log();
            std::fprintf(stderr, "server log: %s\n",
                         log.substr(log.size() > 2000 ? log.size() - 2000 : 0).c_str());
        }
        state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    }
}

void BM_ServerLoadSqlite(benchmark::State& state) {
    runLoad(state, "");
}

void BM_ServerLoadPostgres(benchmark::State& state) {
    lumora_testing::PostgresCluster cluster(true);
    runLoad(state, cluster.createDatabase("load"));
}

} // namespace

BENCHMARK(BM_ServerLoadSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ServerLoadPostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
