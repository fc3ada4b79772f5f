/*
 * Decides whether a host is reachable by opening a TCP connection and closing it at once, without
 * sending data. `connects` resolves the name and hands each address to `connectsTo` until one
 * succeeds. The time limit applies per address, so two silent ones can take four seconds, plus the
 * name lookup.
 */
#include "ConnectivityProbe.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP connect to the host: the desktop's probe.
namespace {

bool connectsTo(const addrinfo* address) {
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address->ai_protocol);
    if (fd < 0) {
        return false;
    }
    bool connected = ::connect(fd, address->ai_addr, address->ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        // Zero means the time ran out and -1 an error; both leave the result false.
        if (::poll(&waiting, 1, ConnectivityProbe::CONNECT_TIMEOUT_MS) == 1) {
            int error = 0;
            socklen_t length = sizeof(error);
            // A refused connection also ends the wait, so the socket's own error tells success
            // from failure.
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(fd);
    return connected;
}

} // namespace

bool ConnectivityProbe::connects(const std::string& host, const std::string& port) {
    if (host.empty()) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) {
        return false;
    }
    bool connected = false;
    for (const addrinfo* address = found; address != nullptr && !connected;
         address = address->ai_next) {
        connected = connectsTo(address);
    }
    ::freeaddrinfo(found);
    return connected;
}
