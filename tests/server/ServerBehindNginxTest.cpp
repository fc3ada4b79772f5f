// The scale-out deployment: nginx in front of two servers over one PostgreSQL database.
#include "ServerTestSupport.h"
#include "support/NginxProxy.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

using lumora_testing::LumoraServerProcess;
using lumora_testing::NginxProxy;
using Clock = std::chrono::steady_clock;

namespace {

// Also the upper bound on failures at the kill, since a client waits for one reply before it sends
// its next request.
constexpr int CLIENTS = 8;
// Clients pick level ids from 1 to this number, so the seed must have created that many; an update
// of an unknown level would count as a wrong answer.
constexpr int SEEDED_LEVELS = 40;

// The span of one request, held against the time of the kill to tell whether the request was under
// way then.
struct Outcome {
    Clock::time_point start;
    Clock::time_point end;
};

// What the clients saw, shared between them.
struct Ledger {
    // Guards the containers below while clients run. The test reads them without it once it has
    // joined the threads.
    std::mutex mutex;
    std::vector<std::string> published;                  // confirmed level ids
    // A set, because a client comes round to the same level again and one check for each pair is
    // enough.
    std::set<std::pair<std::string, std::string>> likes; // confirmed (player, level id)
    std::vector<Outcome> failures;                       // no answer, or 502/504
    std::vector<std::string> wrong;                      // any other unexpected answer
    std::vector<Clock::time_point> successes;
};

std::string publishBody(const std::string& player) {
    return "user_id=" + player + "&level_string=" + formValue(squareLevel()) +
           "&fullname=N&user_local_id=" + player;
}

// One client of the game's mix: random levels, likes and plays, lists, publishes, top five.
void play(int port, int index, const std::atomic<bool>& stop, Ledger& ledger) {
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    const std::string player = "n" + std::to_string(index);
    for (int i = 0; !stop; ++i) {
        const int pick = i % 10;
        // Steps through the seeded ids, shifted by client: client 0 takes level 8 at i = 1 and
        // level 36 at i = 5, client 1 takes 9 and 37.
        const std::string level = std::to_string(1 + (i * 7 + index) % SEEDED_LEVELS);
        std::string function;
        std::string body = "user_id=" + player + "&user_local_id=" + player;
        std::string expected = "\"levels\":[";
        // Ten turns make a round: 0 to 3 ask for a random level, 4 and 6 play, 5 and 7 like, 8
        // lists and 9 publishes.
        if (pick < 4) {
            function = "loop_get_random_level";
        } else if (pick < 8) {
            const char* mark = pick % 2 ? "liked" : "played";
            function = "loop_update_level";
            body += std::string("&") + mark + "=1&level_id=" + level;
            expected = std::string("\"") + mark + "\":1";
        } else if (pick == 8) {
            // Turns 8, 28, 48 ask for the top five and turns 18, 38, 58 for the authors' lists.
            function = i % 20 == 8 ? "loop_get_top_level" : "loop_get_levels";
            body += "&user_ids=lumora-fixture-1," + player;
        } else {
            function = "loop_publish_level";
            body = publishBody(player);
            expected = "\"level_id\":\"";
        }
        const Outcome outcome{Clock::now(), {}};
        const auto reply = client.Post(("/androidv2_" + function).c_str(), body,
                                       "application/x-www-form-urlencoded");
        const Outcome done{outcome.start, Clock::now()};
        // Taken after the reply has come, so the clients' requests overlap and they queue only to
        // record the result.
        std::lock_guard<std::mutex> lock(ledger.mutex);
        // nginx answers 502 or 504 when the server behind it breaks off or stays silent. Such a
        // write may have been stored or not, so it goes into neither list of confirmed writes.
        if (!reply || reply->status == 502 || reply->status == 504) {
            ledger.failures.push_back(done);
            continue;
        }
        if (reply->status != 200 || reply->body.find(expected) == std::string::npos ||
            reply->body.find("\"sucess\":1") == std::string::npos) {
            ledger.wrong.push_back(function + " " + std::to_string(reply->status) + " " +
                                   reply->body.substr(0, 200));
            continue;
        }
        ledger.successes.push_back(done.end);
        if (function == "loop_publish_level") {
            ledger.published.push_back(parseReply(reply->body)["level_id"].GetString());
        } else if (function == "loop_update_level" && pick % 2) {
            ledger.likes.emplace(player, level);
        }
    }
}

// Leaves seeding at its default, as the clients need the seeded levels.
LumoraServerProcess::Options on(const std::string& database) {
    LumoraServerProcess::Options options;
    options.database = database;
    return options;
}

} // namespace

// SIGKILL one server mid-load and start it again: the other carries the load meanwhile,
// only the requests the killed one had in hand fail, and no confirmed write is lost.
TEST(ServerBehindNginx, AKilledServerLosesNoConfirmedWriteAndTheLoadGoesOn) {
    ASSERT_TRUE(NginxProxy::available()) << "nginx is not installed (scripts/bootstrap)";
    lumora_testing::PostgresCluster cluster;
    const std::string database = cluster.createDatabase("behind_nginx");
    LumoraServerProcess victim(on(database));
    LumoraServerProcess survivor(on(database));
    NginxProxy proxy({victim.port(), survivor.port()});

    Ledger ledger;
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        // A thread copies its arguments, so stop and the ledger go in by reference; neither can be
        // copied, and the clients must share them.
        clients.emplace_back(play, proxy.port(), c, std::cref(stop), std::ref(ledger));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Read before the kill, so a request broken by it cannot end earlier than this time.
    const auto killedAt = Clock::now();
    victim.kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    const auto restartedAt = Clock::now();
    victim.start();
    // Taken once start() has returned, so lines logged before that do not count as requests served
    // after the restart.
    const size_t logBefore = victim.log().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    stop = true;
    for (std::thread& client : clients) {
        client.join();
    }

    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(ledger.wrong.empty())
        << ledger.wrong.size() << " wrong, first: " << ledger.wrong.front();
    // One request in flight per client at most, each one under way at the kill.
    std::cout << ledger.successes.size() << " answered, " << ledger.failures.size()
              << " failed (in flight at the kill)\n";
    EXPECT_LE(ledger.failures.size(), static_cast<size_t>(CLIENTS));
    for (const Outcome& failure : ledger.failures) {
        // Allows 200 ms after the kill for requests sent while the process was going down. One
        // that starts later and fails means that the proxy did not turn to the survivor.
        EXPECT_LE(failure.start, killedAt + std::chrono::milliseconds(200));
        EXPECT_GE(failure.end, killedAt);
    }
    // Counts answers that arrived strictly between the kill and the restart, when the survivor was
    // the one server running.
    const auto during =
        std::count_if(ledger.successes.begin(), ledger.successes.end(),
                      [&](Clock::time_point t) { return t > killedAt && t < restartedAt; });
    EXPECT_GT(during, 100) << "the survivor did not carry the load";
    EXPECT_GT(victim.log().size(), logBefore) << "the restarted server got no requests";
    // Without this the loop over published levels could pass by having nothing to check.
    EXPECT_FALSE(ledger.published.empty());

    httplib::Client check("127.0.0.1", proxy.port());
    check.set_keep_alive(true);
    // Reads go through the proxy, so either server may answer; both must see every confirmed write
    // in the shared database.
    for (const std::string& id : ledger.published) {
        const auto reply = check.Post("/androidv2_loop_get_specific_level", "level_id=" + id,
                                      "application/x-www-form-urlencoded");
        EXPECT_TRUE(reply && reply->status == 200) << "published level " << id << " lost";
    }
    for (const auto& [player, level] : ledger.likes) {
        const auto reply = check.Post("/androidv2_loop_get_specific_level",
                                      "level_id=" + level + "&user_id=" + player,
                                      "application/x-www-form-urlencoded");
        // Stops the test here, because the next check dereferences the reply.
        ASSERT_TRUE(reply && reply->status == 200) << level;
        EXPECT_NE(reply->body.find("\"is_liked\":1"), std::string::npos)
            << player << "'s like of " << level << " lost";
    }
}
