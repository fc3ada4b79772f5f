/*
 * Runs one nginx child between tests and a set of local server ports. The constructor makes a
 * folder and calls start(), which picks a port, fills in the configuration template, forks nginx
 * and polls /health until it answers 200. pid_ stays 0 until that happens, so the constructor
 * reads it to tell success from a failed try. The destructor stops the child before it deletes the
 * folder holding its configuration and log.
 */
#include "support/NginxProxy.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumora_testing {

namespace {

const char* NGINX = "/usr/sbin/nginx";

// Null means nginx keeps the current user; both the folder's ownership and the child's identity
// follow this answer, so they agree.
const passwd* unprivilegedUser() {
    return getuid() == 0 ? getpwnam("nobody") : nullptr;
}

// A loopback port that was free a moment ago.
int freePort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the kernel to choose one; getsockname
    // then reads the choice back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(sock);
        throw std::runtime_error("no free loopback port");
    }
    ::close(sock);
    return ntohs(address.sin_port);
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        text.replace(at, key.size(), value);
        // Continuing after the inserted value keeps a value that contains the key from being
        // replaced again without end: key "a" and value "aa" turn "ab" into "aab", and the search
        // resumes at index 2. The key must not be empty.
        at += value.size();
    }
}

} // namespace

bool NginxProxy::available() {
    return access(NGINX, X_OK) == 0;
}

NginxProxy::NginxProxy(const std::vector<int>& serverPorts) {
    if (!available()) {
        throw std::runtime_error("nginx is not installed (package nginx)");
    }
    std::string pattern = "/tmp/lumora-nginx-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    folder_ = pattern;
    // mkdtemp makes a folder only its owner can enter, so it has to belong to the user nginx will
    // run as.
    if (const passwd* user = unprivilegedUser()) {
        if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand the nginx folder to nobody");
        }
    }
    // A port taken between the look and nginx's bind gets another try.
    for (int attempt = 0; attempt < 3 && pid_ == 0; ++attempt) {
        start(serverPorts);
    }
    if (pid_ == 0) {
        // The log is read before its folder goes. The removal happens here because a constructor
        // that throws gets no destructor call.
        const std::string log = errorLog();
        std::filesystem::remove_all(folder_);
        throw std::runtime_error("nginx did not start: " + log);
    }
}

NginxProxy::~NginxProxy() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child and ensures the master has exited before its folder is deleted.
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Makes one attempt on a newly chosen port and reports failure only by leaving pid_ at 0. An
// attempt lasts about 10 seconds at most, so three take about 30.
void NginxProxy::start(const std::vector<int>& serverPorts) {
    port_ = freePort();
    std::string upstreams;
    for (int port : serverPorts) {
        // One failed attempt takes a server out of rotation for two seconds.
        upstreams += "server 127.0.0.1:" + std::to_string(port) + " max_fails=1 fail_timeout=2s;\n";
    }
    std::string config = readFile(LUMORA_NGINX_CONFIG);
    replaceAll(config, "@PREFIX@", folder_);
    replaceAll(config, "@LISTEN@", "127.0.0.1:" + std::to_string(port_));
    replaceAll(config, "@UPSTREAMS@", upstreams);
    const std::string configPath = folder_ + "/nginx.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // fork.
    std::ofstream(configPath) << config;
    const std::string errorPath = folder_ + "/error.log";
    const pid_t pid = fork();
    if (pid == 0) {
        if (const passwd* user = unprivilegedUser()) {
            // The group changes first, because a process that has given up root may no longer
            // change it.
            if (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0) {
                _exit(126);
            }
        }
        // Without "daemon off;" nginx would detach and the forked pid would end, leaving nothing
        // to signal or wait for.
        execl(NGINX, NGINX, "-p", folder_.c_str(), "-c", configPath.c_str(), "-e",
              errorPath.c_str(), "-g", "daemon off;", static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns 0 while the child runs; a match means it has exited and is already
        // reaped.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return; // it exited: the port was taken or the configuration refused
        }
        if (answering()) {
            pid_ = pid;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool NginxProxy::answering() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(1);
    client.set_read_timeout(2);
    const auto result = client.Get("/health");
    return result && result->status == 200;
}

std::string NginxProxy::errorLog() const {
    return readFile(folder_ + "/error.log");
}

} // namespace lumora_testing
