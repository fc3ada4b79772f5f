/*
 * Shared helpers for the server tests: databases in one PostgreSQL cluster, checks on JSON
 * replies, and blocking reads and writes on a raw socket. The cluster is a function-local static,
 * so it lives from the first call until normal process exit.
 */
#include "ServerTestSupport.h"

#include "engine/FormEncoding.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

lumora_testing::PostgresCluster& sharedPostgres() {
    static lumora_testing::PostgresCluster cluster;
    return cluster;
}

std::string freshPostgresDatabase() {
    // Counts up from 0, giving "lumora_0", "lumora_1" and so on; atomic, so threads asking at once
    // still get different names.
    static std::atomic<int> next{0};
    return sharedPostgres().createDatabase("lumora_" + std::to_string(next++));
}

rapidjson::Document parseReply(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.c_str(), body.size());
    if (document.HasParseError()) {
        document.SetNull();
    }
    return document;
}

bool succeeded(const lumora_testing::ServerReply& reply) {
    const rapidjson::Document document = parseReply(reply.body);
    // The order matters: HasMember needs an object, and operator[] needs the member to exist. The
    // key is spelled the way the server sends it.
    return reply.status == 200 && document.IsObject() && document.HasMember("sucess") &&
           document["sucess"].IsInt() && document["sucess"].GetInt() == 1;
}

std::string formValue(const std::string& text) {
    return engine::FormEncoding::component(text);
}

std::string squareLevel() {
    return R"({"data":[{"type":1,"row":0,"column":0,"lastRotation":0,"correctRotation":90},)"
           R"({"type":1,"row":0,"column":1,"lastRotation":0,"correctRotation":180},)"
           R"({"type":1,"row":1,"column":0,"lastRotation":0,"correctRotation":0},)"
           R"({"type":1,"row":1,"column":1,"lastRotation":0,"correctRotation":270}],)"
           R"("staticColor":4})";
}

bool sendAll(int sock, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string readUntilClosed(int sock, int timeoutMs, bool& closed) {
    std::string received;
    closed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Recomputed on each pass, so a peer that trickles bytes can't stretch the wait beyond the
        // one deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd poller{sock, POLLIN, 0};
        if (left <= 0 || ::poll(&poller, 1, static_cast<int>(left)) <= 0) {
            return received;
        }
        char buffer[65536];
        const ssize_t got = ::recv(sock, buffer, sizeof buffer, 0);
        // 0 is an orderly close. A receive error, such as a connection reset, is reported as
        // closed too.
        if (got <= 0) {
            closed = true;
            return received;
        }
        received.append(buffer, static_cast<size_t>(got));
    }
}
