#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

// A loopback host that takes connections and never answers them; closing it resets the
// connections it holds. Port 0 picks a free port.
class SilentHost {
public:
    explicit SilentHost(int port = 0) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        // A stopped server leaves its port's connections waiting out their close.
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEPORT, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 64) == 0;
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentHost() { close(); }
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    bool isListening() const { return bound_ && socket_ >= 0; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Resets the connections waiting to be taken, then stops listening.
    void close() {
        if (socket_ < 0) {
            return;
        }
        ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
        for (int taken = ::accept(socket_, nullptr, nullptr); taken >= 0;
             taken = ::accept(socket_, nullptr, nullptr)) {
            const linger abort = {1, 0};
            ::setsockopt(taken, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            ::close(taken);
        }
        ::close(socket_);
        socket_ = -1;
    }

private:
    int socket_ = -1;
    int port_ = 0;
    bool bound_ = false;
};
