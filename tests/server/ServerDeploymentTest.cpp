/*
 * Checks that confirmed writes outlive a SIGKILL, on SQLite and on PostgreSQL, and that two
 * servers over one PostgreSQL database act as one. The durability tests share a helper that loads
 * a server from four threads, kills it, starts it again and looks up what had been confirmed. A
 * write counts as confirmed once its successful reply has reached the client, so one whose reply
 * was lost may or may not be found later. The scale-out test sends writes to one server and reads
 * them from the other.
 */
#include "ServerTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using lumora_testing::LumoraServerProcess;
using lumora_testing::ServerReply;

namespace {

LumoraServerProcess::Options on(const std::string& database) {
    LumoraServerProcess::Options options;
    options.database = database;
    options.seed = false;
    return options;
}

// Gives an empty string for a refused or failed call, which callers take as not confirmed.
std::string levelIdOf(const ServerReply& reply) {
    const rapidjson::Document document = parseReply(reply.body);
    return succeeded(reply) && document["level_id"].IsString() ? document["level_id"].GetString()
                                                               : "";
}

rapidjson::Document specific(const LumoraServerProcess& server, const std::string& id,
                             const std::string& player) {
    return parseReply(
        server.call("loop_get_specific_level", "level_id=" + id + "&user_local_id=" + player).body);
}

std::string publishBody(const std::string& author) {
    return "user_id=" + author + "&level_string=" + formValue(squareLevel()) +
           "&fullname=A&user_local_id=9";
}

// Publishes and likes from several clients until enough writes are confirmed, kills the
// server with SIGKILL while requests are in flight, and checks every confirmed write.
void confirmedWritesSurviveAKill(LumoraServerProcess& server) {
    // The level that the likes go to, published before the load starts so that its id is known to
    // every client.
    const std::string seedId = levelIdOf(server.call("loop_publish_level", publishBody("seed")));
    ASSERT_FALSE(seedId.empty());
    std::mutex mutex;
    std::vector<std::string> published;
    std::vector<std::string> likers;
    std::atomic<int> confirmed{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c) {
        clients.emplace_back([&, c] {
            for (int i = 0; !killed; ++i) {
                // A name used once, such as p2x5 for client 2 at step 5. Every like thus comes
                // from a new player and must raise the count by one.
                const std::string player = "p" + std::to_string(c) + "x" + std::to_string(i);
                if (i % 2 == 0) {
                    const std::string id =
                        levelIdOf(server.call("loop_publish_level", publishBody(player)));
                    if (!id.empty()) {
                        std::lock_guard<std::mutex> lock(mutex);
                        published.push_back(id);
                        ++confirmed;
                    }
                } else if (succeeded(server.call("loop_update_level", "liked=1&user_id=" + player +
                                                                          "&level_id=" + seedId))) {
                    std::lock_guard<std::mutex> lock(mutex);
                    likers.push_back(player);
                    ++confirmed;
                }
            }
        });
    }
    // Waits until enough writes are confirmed for the check after the restart to mean something.
    while (confirmed < 60) {
        std::this_thread::yield();
    }
    server.kill();
    // Set after the kill, so the clients are still sending when the process dies.
    killed = true;
    // Joined before the restart, so the lists are final and can be read without the lock.
    for (std::thread& client : clients) {
        client.join();
    }
    server.start();
    for (const std::string& id : published) {
        EXPECT_TRUE(succeeded(server.call("loop_get_specific_level", "level_id=" + id))) << id;
    }
    for (const std::string& player : likers) {
        EXPECT_EQ(specific(server, seedId, player)["levels"][0]["is_liked"].GetInt(), 1) << player;
    }
    // At least, not exactly: a like can be stored just before the kill while its reply is lost,
    // and then it is counted but not among the likers.
    EXPECT_GE(specific(server, seedId, "nobody")["levels"][0]["liked"].GetInt(),
              static_cast<int>(likers.size()));
}

} // namespace

TEST(ServerDurability, KillLosesNoConfirmedWriteOnSqlite) {
    LumoraServerProcess server(on(""));
    confirmedWritesSurviveAKill(server);
}

TEST(ServerDurabilityPostgres, KillLosesNoConfirmedWrite) {
    LumoraServerProcess server(on(freshPostgresDatabase()));
    confirmedWritesSurviveAKill(server);
}

TEST(ServerScaleOutPostgres, TwoServersServeOneDatabase) {
    const std::string database = freshPostgresDatabase();
    LumoraServerProcess first(on(database));
    LumoraServerProcess second(on(database));
    const std::string id = levelIdOf(first.call("loop_publish_level", publishBody("a")));
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(succeeded(second.call("loop_get_specific_level", "level_id=" + id)));
    EXPECT_TRUE(succeeded(second.call("loop_update_level", "liked=1&user_id=p&level_id=" + id)));
    EXPECT_TRUE(succeeded(first.call("loop_update_level", "liked=1&user_id=q&level_id=" + id)));
    // p has already liked the level through the other server, so this repeat must not count: p and
    // q make 2.
    EXPECT_TRUE(succeeded(first.call("loop_update_level", "liked=1&user_id=p&level_id=" + id)));
    EXPECT_EQ(specific(first, id, "p")["levels"][0]["liked"].GetInt(), 2);
    EXPECT_EQ(specific(second, id, "p")["levels"][0]["is_liked"].GetInt(), 1);
    // Both hand out the one top five that the first of them chose.
    const std::string topFirst = first.call("loop_get_top_level", "user_id=p").body;
    const std::string topSecond = second.call("loop_get_top_level", "user_id=p").body;
    EXPECT_EQ(topFirst, topSecond);
    EXPECT_TRUE(succeeded(second.call("loop_delete_level", "user_id=a&level_id=" + id)));
    // The delete went through the second server, so the first must not answer from a copy of its
    // own.
    EXPECT_EQ(first.call("loop_get_specific_level", "level_id=" + id).status, 404);
}
