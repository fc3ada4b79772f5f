#pragma once

#include "GameApi.h"
#include "HttpExchange.h"
#include "HttpListener.h"
#include "LevelStore.h"
#include "Promotions.h"
#include "ServerClock.h"
#include "WebFiles.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace lumora_server {

struct ServiceOptions {
    size_t threads = 96;
    bool logRequests = true;
    HttpLimits limits;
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
    HttpService(LevelStore& store, ServerClock& clock, const ServiceOptions& options);
    ~HttpService();

    // The bound port (the chosen one when `port` is 0), or -1.
    int bind(const std::string& host, int port);
    // Serves until `stop`; requests in flight finish first.
    void run();
    void stop();

private:
    using Matches = std::smatch;
    struct Route {
        std::string method;
        std::string pattern; // what the log shows: never the request's own text
        std::regex path;
        std::function<HttpResponse(const HttpRequest&, const Matches&)> handle;
    };

    HttpResponse handle(const HttpRequest& request);
    void add(const char* method, const char* pattern, const char* path,
             std::function<HttpResponse(const HttpRequest&, const Matches&)> handle);
    void routeGameApi();
    void routeSite();
    void routeTestControl();
    bool dropped();
    bool takeDelay();

    LevelStore& store_;
    ServerClock& clock_;
    ServiceOptions options_;
    GameApi api_;
    PromotionApi promotions_;
    std::string invitationPicture_;
    std::atomic<double> dropFraction_;
    // The next game requests that wait before they are handled, and for how long.
    std::atomic<int> delayedRequests_{0};
    std::atomic<int> delayMs_{0};
    std::vector<Route> routes_;
    std::unique_ptr<HttpListener> listener_;
};

} // namespace lumora_server
