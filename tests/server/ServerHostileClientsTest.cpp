// Clients that send slowly, idly, too much or more than one request in one: each costs the
// server a socket for a bounded time, never the service of others.
#include "ServerTestSupport.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using lumora_testing::LumoraServerProcess;

namespace {

LumoraServerProcess::Options withArguments(std::vector<std::string> arguments) {
    LumoraServerProcess::Options options;
    options.seed = false;
    options.extraArguments = std::move(arguments);
    return options;
}

// A request answered within three seconds, or status 0.
int statusWithin3s(const LumoraServerProcess& server, const std::string& path,
                   const std::string& body = "") {
    httplib::Client client("127.0.0.1", server.port());
    client.set_connection_timeout(3);
    client.set_read_timeout(3);
    const auto result = body.empty()
                            ? client.Get(path.c_str())
                            : client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    return result ? result->status : 0;
}

struct Sockets {
    std::vector<int> fds;
    ~Sockets() {
        for (int fd : fds) {
            ::close(fd);
        }
    }
};

const std::string SLOW_HEAD = "POST /androidv2_loop_get_top_level_info HTTP/1.1\r\nHost: a\r\n"
                              "X-Slow: ";

// Every "status line" in what came back.
std::vector<std::string> statusLines(const std::string& replies) {
    std::vector<std::string> lines;
    for (size_t at = replies.find("HTTP/1.1 "); at != std::string::npos;
         at = replies.find("HTTP/1.1 ", at + 1)) {
        lines.push_back(replies.substr(at, 12));
    }
    return lines;
}

} // namespace

// A server of 4 threads beside 64 connections that send a byte every 100 ms and 300 that
// send nothing: none of them holds a thread, so others are answered all the same.
TEST(ServerHostileClients, SlowAndIdleConnectionsLeaveRequestThreadsFree) {
    LumoraServerProcess server(withArguments({"--threads", "4"}));
    Sockets slow;
    Sockets idle;
    for (int i = 0; i < 64; ++i) {
        slow.fds.push_back(lumora_testing::connectToLoopback(server.port()));
        ASSERT_GE(slow.fds.back(), 0);
        ASSERT_TRUE(sendAll(slow.fds.back(), SLOW_HEAD));
    }
    for (int i = 0; i < 300; ++i) {
        idle.fds.push_back(lumora_testing::connectToLoopback(server.port()));
        ASSERT_GE(idle.fds.back(), 0);
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (int step = 0; step < 60 && !done; ++step) {
            for (int fd : slow.fds) {
                sendAll(fd, "a");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let every byte arrive
    EXPECT_EQ(statusWithin3s(server, "/health"), 200);
    EXPECT_EQ(statusWithin3s(server, "/androidv2_loop_get_top_level_info", "user_id=p"), 200);
    done = true;
    trickle.join();
}

// The time a request may take counts from its first byte to its last, however steadily
// the bytes come; an idle connection closes after its own wait.
TEST(ServerHostileClients, ARequestAndAnIdleConnectionHaveDeadlines) {
    LumoraServerProcess server(withArguments({"--request-timeout", "1", "--idle-timeout", "1"}));
    const int trickling = lumora_testing::connectToLoopback(server.port());
    const int idle = lumora_testing::connectToLoopback(server.port());
    ASSERT_GE(trickling, 0);
    ASSERT_GE(idle, 0);
    ASSERT_TRUE(sendAll(trickling, SLOW_HEAD));
    bool cut = false;
    for (int step = 0; step < 60 && !cut; ++step) {
        cut = !sendAll(trickling, "a");
        bool closed = false;
        readUntilClosed(trickling, 100, closed);
        cut = cut || closed;
    }
    EXPECT_TRUE(cut) << "a request trickling for 6 s was not cut at 1 s";
    bool closed = false;
    EXPECT_EQ(readUntilClosed(idle, 6000, closed), "");
    EXPECT_TRUE(closed) << "an idle connection was kept for 6 s";
    ::close(trickling);
    ::close(idle);
    EXPECT_EQ(statusWithin3s(server, "/health"), 200);
}

// Header fields past 16 KB in all or past 100 in number are refused with 431 and the
// connection is closed, rather than read on.
TEST(ServerHostileClients, OversizedHeadersAreRefusedAndClosed) {
    struct Case {
        const char* what;
        std::string field;
        int count;
    };
    const Case cases[] = {
        {"2 MB of 8 KB fields", "X-Fill: " + std::string(8192, 'f') + "\r\n", 256},
        {"500 small fields", "X-F: 1\r\n", 500},
    };
    LumoraServerProcess server(withArguments({}));
    for (const Case& c : cases) {
        const int sock = lumora_testing::connectToLoopback(server.port());
        ASSERT_GE(sock, 0);
        std::thread sender([&] {
            if (!sendAll(sock, "GET /health HTTP/1.1\r\nHost: a\r\n")) {
                return;
            }
            for (int i = 0; i < c.count; ++i) {
                if (!sendAll(sock, c.field)) {
                    return;
                }
            }
            sendAll(sock, "\r\n");
        });
        bool closed = false;
        const std::string replies = readUntilClosed(sock, 10000, closed);
        ::shutdown(sock, SHUT_RDWR);
        sender.join();
        ::close(sock);
        EXPECT_EQ(statusLines(replies), std::vector<std::string>{"HTTP/1.1 431"}) << c.what;
        EXPECT_TRUE(closed) << c.what;
    }
    EXPECT_EQ(statusWithin3s(server, "/health"), 200);
}

// A refused body ends the connection, and so does a body of two lengths: a request hidden
// behind it in the same stream is never read.
TEST(ServerHostileClients, NoRequestIsReadBehindARefusedBody) {
    LumoraServerProcess server(withArguments({}));
    const std::string smuggled =
        "user_id=smuggler&fullname=S&level_string=" + formValue(squareLevel());
    const std::string hidden = "POST /androidv2_loop_publish_level HTTP/1.1\r\nHost: a\r\n"
                               "Content-Type: application/x-www-form-urlencoded\r\n"
                               "Content-Length: " +
                               std::to_string(smuggled.size()) + "\r\n\r\n" + smuggled;
    const std::string head = "POST /androidv2_loop_get_top_level_info HTTP/1.1\r\nHost: a\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", hidden.size());
    const std::string lastChunk = "0\r\n\r\n";
    struct Case {
        const char* what;
        std::string stream;
        std::string status;
    };
    const Case cases[] = {
        {"in the last chunk past 1 MB",
         head + "Transfer-Encoding: chunked\r\n\r\n100000\r\n" + std::string(1024 * 1024, 'a') +
             "\r\n" + size + hidden + "\r\n" + lastChunk,
         "HTTP/1.1 413"},
        {"behind a length over 1 MB",
         head + "Content-Length: 1048577\r\n\r\n" + std::string(1048577, 'a') + hidden,
         "HTTP/1.1 413"},
        {"in a body both chunked and of a length",
         head + "Content-Length: " + std::to_string(lastChunk.size() + hidden.size()) +
             "\r\nTransfer-Encoding: chunked\r\n\r\n" + lastChunk + hidden,
         "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        const int sock = lumora_testing::connectToLoopback(server.port());
        ASSERT_GE(sock, 0);
        std::thread sender([&] { sendAll(sock, c.stream); });
        bool closed = false;
        const std::string replies = readUntilClosed(sock, 10000, closed);
        ::shutdown(sock, SHUT_RDWR);
        sender.join();
        ::close(sock);
        EXPECT_EQ(statusLines(replies), std::vector<std::string>{c.status}) << c.what;
        EXPECT_TRUE(closed) << c.what;
    }
    const auto levels = server.call("loop_get_levels", "user_id=p&user_ids=smuggler");
    EXPECT_EQ(parseReply(levels.body)["levels"].Size(), 0u) << levels.body;
}

// The log names a request by its route, so neither an id in the path nor escapes decoded
// from it reach the log.
TEST(ServerHostileClients, TheLogShowsRoutesNotPaths) {
    LumoraServerProcess server(withArguments({}));
    server.get("/secret-player-42/picture?height=20");
    server.get("/view/index.php%0aGET%20/forged%20200%201.0ms");
    server.get("/%1b%5b31mred/x");
    server.post("/androidv2_loop_no_such_function%0d%0aPOST%20/forged", "user_id=p");
    server.stop();
    const std::string log = server.log();
    EXPECT_NE(log.find("GET /{id}/picture 200"), std::string::npos) << log;
    EXPECT_NE(log.find("GET (no route) 404"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-player-42"), std::string::npos) << log;
    EXPECT_EQ(log.find("/forged"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
    EXPECT_EQ(log.find('\r'), std::string::npos) << log;
}

// The test-only controls refuse what they cannot apply instead of failing inside.
TEST(ServerHostileClients, TestControlsRefuseBadValues) {
    LumoraServerProcess server(withArguments({}));
    struct Case {
        const char* query;
        int status;
    };
    for (const Case& c :
         {Case{"/test/clock?offset=9223372036854775807", 400},
          Case{"/test/clock?offset=-9223372036854775808", 400},
          Case{"/test/clock?offset=soon", 400}, Case{"/test/clock?offset=", 400},
          Case{"/test/clock", 400}, Case{"/test/clock?offset=1e3", 400},
          Case{"/test/drop?fraction=half", 400}, Case{"/test/drop?fraction=2", 400},
          Case{"/test/drop?fraction=nan", 400}, Case{"/test/clock?offset=86400", 200},
          Case{"/test/drop?fraction=0", 200}}) {
        const auto reply = server.post(c.query, "");
        EXPECT_EQ(reply.status, c.status) << c.query << ": " << reply.body;
        EXPECT_TRUE(parseReply(reply.body).IsObject()) << c.query;
    }
    const auto day = server.call("loop_get_top_level_info", "user_id=p");
    EXPECT_TRUE(succeeded(day)) << day.body;
}
