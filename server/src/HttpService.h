#pragma once

#include "GameApi.h"
#include "LevelStore.h"
#include "Promotions.h"
#include "ServerClock.h"
#include "WebFiles.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace lumora_server {

struct ServiceOptions {
    size_t threads = 96;
    bool logRequests = true;
    // Test-only: the "/test/" endpoints that set the clock, the drop rate and promotions.
    bool testControl = false;
    // Test-only: the fraction of requests answered 503 without being handled.
    double dropFraction = 0;
    // Served at "/" after every other route.
    std::optional<WebFiles> web;
};

// The HTTP face: the game's API, the promotion server, the invitation site and the
// profile picture stand-in, on one port.
class HttpService {
public:
    static constexpr size_t MAX_BODY = 1024 * 1024;

    HttpService(LevelStore& store, ServerClock& clock, const ServiceOptions& options);
    ~HttpService();

    // The bound port (the chosen one when `port` is 0), or -1.
    int bind(const std::string& host, int port);
    // Serves until `stop`; requests in flight finish first.
    void run();
    void stop();

private:
    void routeGameApi();
    void routeSite();
    void routeTestControl();
    bool dropped();

    LevelStore& store_;
    ServerClock& clock_;
    ServiceOptions options_;
    GameApi api_;
    PromotionApi promotions_;
    std::string invitationPicture_;
    std::atomic<double> dropFraction_;
    std::unique_ptr<httplib::Server> server_;
};

} // namespace lumora_server
