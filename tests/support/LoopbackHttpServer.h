/*
 * A background thread accepts loopback connections, gathers each client's bytes until a whole
 * request is there, records it and replies from tables the test fills. The test and the thread
 * share the tables, the recorded requests and the count of dropped hanging connections under one
 * mutex, while the serving thread works on the client list without it. A condition variable wakes
 * tests that wait for requests or dropped connections. Routes should be set before the client
 * asks, because the reply is chosen when the request is complete.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for client tests. Each route answers with a fixed
// status and body, or with raw bytes as they stand (a broken or cut-off reply); "/hang" and
// the paths given to `hang` never answer and keep the connection open until the client
// closes it or the server stops.
class LoopbackHttpServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string head;
        std::string body;
    };

    LoopbackHttpServer() {
        // Close-on-exec keeps the listening socket out of programs a test starts while this server
        // lives.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        // The address left the port at 0, so the system picked a free one; it is read back here
        // for url().
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The read end is in the poll set of serve(), so a byte from the destructor wakes a thread
        // that waits without a timeout.
        if (::pipe(wake_) != 0) {
            wake_[0] = wake_[1] = -1;
        }
        // Started in the body, when the members declared after thread_, such as the mutex, are
        // constructed too.
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        // The value of the byte does not matter, as serve() returns on any event at the pipe.
        // After a successful write the join comes before the sockets are closed, so the thread no
        // longer polls them.
        char stop = 's';
        if (::write(wake_[1], &stop, 1) == 1) {
            thread_.join();
        } else {
            thread_.detach();
        }
        for (auto& client : clients_) {
            ::close(client.fd);
        }
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }

    // A second call for the same path replaces the first reply; raw bytes set for the path win
    // over it.
    void route(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = {status, body};
    }

    // Sends these bytes, whatever they are, then closes the connection.
    void routeRaw(const std::string& path, const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        rawRoutes_[path] = bytes;
    }

    void hang(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        hanging_.push_back(path);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Hands out a copy, so the caller can read it while the thread goes on recording.
    std::vector<Received> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    // Waits (bounded) until `count` requests have arrived in full.
    bool waitForRequests(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is tested before the first wait, so earlier requests count too; false
        // means ten seconds passed without enough of them.
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return received_.size() >= count; });
    }

    // Waits (bounded) until `count` hanging connections were closed by the client.
    bool waitForAbandoned(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return abandoned_ >= count; });
    }

private:
    struct Client {
        // Becomes -1 once the connection is closed, which marks the client for removal in serve().
        int fd;
        std::string data;
        bool hanging = false;
    };

    void serve() {
        for (;;) {
            // Built anew each round: slot 0 is the wake pipe, slot 1 the listener, and the clients
            // follow from slot 2.
            std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const auto& client : clients_) {
                watched.push_back({client.fd, POLLIN, 0});
            }
            if (::poll(watched.data(), watched.size(), -1) < 0 || watched[0].revents != 0) {
                return;
            }
            if (watched[1].revents & POLLIN) {
                int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    clients_.push_back({fd, "", false});
                }
            }
            // Goes over the polled entries, not clients_, because a client accepted just above has
            // no poll result yet. Accepting first also means that a descriptor number freed in
            // this loop cannot be reused before the closed client is erased.
            for (size_t i = 2; i < watched.size(); ++i) {
                if (watched[i].revents != 0) {
                    readFrom(watched[i].fd);
                }
            }
            std::erase_if(clients_, [](const Client& client) { return client.fd < 0; });
        }
    }

    void readFrom(int fd) {
        auto client = std::find_if(clients_.begin(), clients_.end(),
                                   [&](const Client& candidate) { return candidate.fd == fd; });
        char buffer[65536];
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        // Zero means the client closed its side, a negative count an error; both end the
        // connection, but only a hanging one counts as abandoned.
        if (count <= 0) {
            if (client->hanging) {
                std::lock_guard<std::mutex> lock(mutex_);
                ++abandoned_;
                changed_.notify_all();
            }
            ::close(fd);
            client->fd = -1;
            return;
        }
        // Further bytes of a hanging client are read and dropped, so poll does not keep reporting
        // them and no second request is recorded.
        if (client->hanging) {
            return;
        }
        client->data.append(buffer, static_cast<size_t>(count));
        Received request;
        // A request can arrive in pieces, so everything received so far is examined again after
        // each read.
        if (complete(client->data, request)) {
            answer(*client, request);
        }
    }

    static bool complete(const std::string& data, Received& request) {
        size_t headEnd = data.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            return false;
        }
        request.head = data.substr(0, headEnd);
        // Without this field the body counts as empty. The number starts 16 characters after the
        // start of the field name, and stoul stops at the line end.
        size_t length = 0;
        size_t field = request.head.find("Content-Length: ");
        if (field != std::string::npos) {
            length = std::stoul(request.head.substr(field + 16));
        }
        if (data.size() < headEnd + 4 + length) {
            return false;
        }
        request.body = data.substr(headEnd + 4, length);
        // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters
        // "/a?b=1". The query stays part of it and must be in the route to match.
        size_t space = request.head.find(' ');
        request.method = request.head.substr(0, space);
        request.path =
            request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
        return true;
    }

    void answer(Client& client, const Received& request) {
        std::pair<int, std::string> reply{404, "not found"};
        std::string text;
        bool hangs = request.path == "/hang";
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the reply goes out, so a client that has its answer finds the
            // request in received(). Hanging requests are recorded as well.
            received_.push_back(request);
            changed_.notify_all();
            if (routes_.count(request.path) != 0) {
                reply = routes_[request.path];
            }
            if (rawRoutes_.count(request.path) != 0) {
                text = rawRoutes_[request.path];
            }
            hangs = hangs || std::find(hanging_.begin(), hanging_.end(), request.path) !=
                                 hanging_.end();
        }
        if (hangs) {
            client.hanging = true;
            return;
        }
        if (text.empty()) {
            // The length counts the body alone: the default "not found" gives 9.
            text = "HTTP/1.1 " + std::to_string(reply.first) +
                   " Status\r\nContent-Length: " + std::to_string(reply.second.size()) +
                   "\r\nConnection: close\r\n\r\n" + reply.second;
        }
        // One send may take only part of the text, so the rest is sent in further rounds.
        // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE that could end
        // the test process.
        for (size_t sent = 0; sent < text.size();) {
            ssize_t count = ::send(client.fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                break;
            }
            sent += static_cast<size_t>(count);
        }
        ::close(client.fd);
        client.fd = -1;
    }

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    unsigned short port_ = 0;
    std::thread thread_;
    std::vector<Client> clients_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::pair<int, std::string>> routes_;
    std::map<std::string, std::string> rawRoutes_;
    std::vector<std::string> hanging_;
    std::vector<Received> received_;
    size_t abandoned_ = 0;
};
