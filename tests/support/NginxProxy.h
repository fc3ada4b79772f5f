#pragma once

#include <string>
#include <vector>

namespace lumora_testing {

// nginx from the system (package nginx) in front of lumora-server processes on loopback,
// with the deployment's configuration (server/deploy/nginx.conf), in a temporary folder of
// its own, as an unprivileged master ("nobody" when run as root). Stopped and removed when
// destroyed; throws std::runtime_error when it does not come up.
class NginxProxy {
public:
    explicit NginxProxy(const std::vector<int>& serverPorts);
    ~NginxProxy();
    NginxProxy(const NginxProxy&) = delete;
    NginxProxy& operator=(const NginxProxy&) = delete;

    static bool available();

    int port() const { return port_; }
    // What nginx wrote to its error log.
    std::string errorLog() const;

private:
    void start(const std::vector<int>& serverPorts);
    bool answering() const;

    std::string folder_;
    int port_ = 0;
    int pid_ = 0;
};

} // namespace lumora_testing
